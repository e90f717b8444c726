#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: a workspace file, an automatic start, a robot address;
// or only the help or the version. The program's own forms "/autostart" and "/ip:ADDRESS"
// stand beside the options, and Qt's own options (-platform NAME, -style NAME, …) pass to
// Qt. Any other argument is named on standard error and left out: a launcher or a script
// that passes a word more still starts the program.
struct CommandLine
{
    QString workspaceFile; // absolute; empty when none was given or the file is missing
    bool autostart = false;
    QString robotAddress;
    bool help = false;
    bool version = false;
    QStringList missingFiles; // workspace files named that do not exist, as written
    QStringList unknownArguments; // arguments neither the program nor Qt takes, as written

    // Examines every argument after the program name on its own, in order.
    static CommandLine parse(const QStringList& arguments);
    // What --help prints.
    static QString helpText();
    // What --version prints.
    static QString versionText();
    // The warning on standard error for an argument that is left out.
    static QString unknownArgumentText(const QString& argument);
    // The warning on standard error for a workspace file that does not exist.
    static QString missingFileText(const QString& file);
};
