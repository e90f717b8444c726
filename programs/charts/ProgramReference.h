#pragma once

#include "platform/XmlForward.h"

#include <QCoreApplication>
#include <QString>

class State;
class StateChart;
class QWidget;

// Finds the program a chart's StateBlock refers to: an open document under the stored
// relative path, then under it resolved against the chart's folder, then the files of
// both paths, asking the user for another file whenever one fails. The chart messages
// and the question go through the shell services.
class ProgramReference
{
    Q_DECLARE_TR_FUNCTIONS(StateBlock)

public:
    ProgramReference(StateChart* chart, const QString& absoluteFile, const QString& relativeFile);
    ~ProgramReference();
    ProgramReference(const ProgramReference&) = delete;
    ProgramReference& operator=(const ProgramReference&) = delete;

    // The bound program, or null when the reference fails or the user cancels.
    State* resolve();

private:
    enum class Parse { Document, Missing, Faulty, NoRoot };
    enum class Open { NotOpen, Bound, Chart };

    // An open document of exactly that name: a program binds, a chart is refused with
    // its message.
    Open useOpenProgram(const QString& name);
    QString askAlternative(const QString& name, const QString& reason);
    Parse parse(const QString& name);
    // One parsed file: a program bound, or the reason to ask for another file.
    bool loadParsed(const QString& name, QString& reason);
    QString chartFolder() const;
    // How the messages name a file: a name read from the chart may be of any length, so it
    // is shown only as far as a real path goes.
    static QString shownName(const QString& name);
    // The questions and messages are shown over the main window.
    static QWidget* mainWindow();
    void showLoadError(const QString& text) const;
    // The chart's message when the stored program file cannot be read and no other is
    // stored: the file and why, or that the element names none.
    QString unreadableText(const QString& name) const;

    StateChart* m_chart;
    QString m_absoluteFile;
    QString m_relativeFile;
    State* m_program = nullptr;
    xmlParserCtxt* m_parser;
    xmlDoc* m_document = nullptr;
    QString m_parseError;
    // Why the last file asked for gave no document: it could not be read, or was empty.
    QString m_readError;
};
