#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: a workspace file, an automatic start, a robot address;
// or only the help or the version. The program's own forms "/autostart" and "/ip:ADDRESS"
// stand beside the options, Qt's own options (-platform NAME, -style NAME, …) pass to Qt,
// and any other option, or a misspelt form such as "/autostrat", is a usage error.
struct CommandLine
{
    QString workspaceFile; // absolute; empty when none was given or the file is missing
    bool autostart = false;
    QString robotAddress;
    bool help = false;
    bool version = false;
    QStringList missingFiles; // workspace files named that do not exist, as written
    QString error; // what is wrong with the command line; empty when nothing is

    // Examines every argument after the program name on its own, in order.
    static CommandLine parse(const QStringList& arguments);
    // What --help prints.
    static QString helpText();
    // What --version prints.
    static QString versionText();
    // What a usage error prints on standard error: the error and the usage line.
    static QString usageErrorText(const QString& error);
    // The warning on standard error for a workspace file that does not exist.
    static QString missingFileText(const QString& file);
};
