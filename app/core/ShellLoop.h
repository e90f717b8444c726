#pragma once

#include <QObject>

class QEvent;
class TerminationRequest;

// Runs the shell's event loop until the main window has closed, whenever that happens, and
// turns a termination request (a signal) into a close of the main window as the user's:
// unsaved documents are asked for and the settings are written.
class ShellLoop : public QObject
{
public:
    // Answers the requests from now on; one made before the loop runs waits for it.
    explicit ShellLoop(TerminationRequest& termination);

    // Runs the event loop with the shell up and its window shown; returns its exit code.
    int exec();
    // Whether the loop ended on a termination request, which nothing may keep waiting.
    bool terminationRequested() const { return m_terminationRequested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answerRequest();
    void closeOnRequest();

    bool m_running = false;
    bool m_pending = false;
    bool m_terminationRequested = false;
};
