#pragma once

#include "programs/engine/ShellServices.h"

#include <QString>

class KeyFilter;
class MainWindow;

// Process-wide values fixed at start-up.
extern QString applicationDir; // the working folder at start
extern QString programDir; // the folder of the program file, known before the application object
extern QString settingsPath; // full path of the settings file; empty when unknown
extern QString translationsDir; // findDataFolder("translations", ...), else applicationDir + "/../translations"
extern QString installedDataDir; // <prefix>/share/drasvel, searched after the start-relative folders
extern QString applicationTitle; // caption of the main window and the shell's boxes
// The language the interface runs in, fixed at start-up ("de_DE", "de", or "en" when no catalogue
// is loaded); the help follows it, not the setting, which takes effect at the next start.
extern QString interfaceLanguage;
extern KeyFilter* keyFilter;
extern MainWindow* mainWindow;

// The help context that F1 opens; 0 is the contents page.
inline int& helpContextId = currentHelpContext;

// Notes the working folder and the program file's folder.
void initApplicationDir();
// The title with the registered sign.
QString defaultApplicationTitle();
// Where the program's data (translations, doc/<language>, examples) is looked up, in order:
// <working folder at start>/../<sub>, <program folder>/../<sub> (a build tree),
// <program folder>/../share/drasvel/<sub> (an installation, wherever it was moved),
// <configured prefix>/share/drasvel/<sub>.
QStringList dataFolderCandidates(const QString& sub);
// The first candidate that holds the entry; empty when none does.
QString findDataFolder(const QString& sub, const QString& entry);
