#include "app/core/ShellLoop.h"

#include "app/core/AppGlobals.h"
#include "app/window/MainWindow.h"
#include "platform/TerminationRequest.h"

#include <QApplication>
#include <QTimer>

namespace {
// Answers the boxes and dialogs that wait for the user as their close button would (a
// message box with its escape button), innermost first, so that a termination request
// never waits behind one; true when there was one. A box that cannot be closed so (no
// escape button) stays.
bool closeModalWindows()
{
    bool closed = false;
    QWidget* refused = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == refused)
            break;
        refused = modal->close() ? nullptr : modal;
        closed = closed || refused == nullptr;
    }
    return closed;
}
} // namespace

ShellLoop::ShellLoop(TerminationRequest& termination)
{
    connect(&termination, &TerminationRequest::requested, this, &ShellLoop::answerRequest);
}

// Qt ends the loop on its own only when the last window closes while the loop runs: not on
// a close while the splash screen finishes, nor while another window (the game) stays open.
int ShellLoop::exec()
{
    m_running = true;
    mainWindow->installEventFilter(this);
    if (m_pending)
        QTimer::singleShot(0, this, &ShellLoop::closeOnRequest);
    else if (!mainWindow->isVisible())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

bool ShellLoop::eventFilter(QObject* watched, QEvent* event)
{
    // Only a close hides the main window; a minimized one stays visible.
    if (watched == mainWindow && event->type() == QEvent::Hide && !mainWindow->isVisible())
        QCoreApplication::quit();
    return false;
}

// A box waiting for an answer is closed first: during the start-up (a warning about the
// file named on the command line) it would hold the start, and the request with it, for
// ever. The window closes once the code that showed the box has gone on. A request during
// the splash screen (its wait for the window included) waits: closing the window then would
// leave the splash screen as the last window, and no loop would be running to end.
void ShellLoop::answerRequest()
{
    const bool boxClosed = closeModalWindows();
    if (!m_running)
        m_pending = true;
    else if (boxClosed)
        QTimer::singleShot(0, this, &ShellLoop::closeOnRequest);
    else
        closeOnRequest();
}

// A close the user refused (cancelled at a save question) is no termination. With no window
// left, nothing else ends the loop.
void ShellLoop::closeOnRequest()
{
    if (!mainWindow->isVisible())
        QCoreApplication::quit();
    else if (!mainWindow->close())
        return;
    m_terminationRequested = true;
}
