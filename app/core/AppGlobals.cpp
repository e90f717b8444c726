#include "app/core/AppGlobals.h"

#include <QDir>
#include <QFileInfo>

#ifndef DRASVEL_DATA_DIR
#define DRASVEL_DATA_DIR "/usr/local/share/drasvel"
#endif

QString applicationDir;
QString programDir;
QString settingsPath;
QString translationsDir;
QString installedDataDir = QStringLiteral(DRASVEL_DATA_DIR);
QString interfaceLanguage;
// applicationTitle itself is defined with the shell services, which programs and blocks use.
KeyFilter* keyFilter = nullptr;
MainWindow* mainWindow = nullptr;

void initApplicationDir()
{
    applicationDir = QDir::currentPath();
    // The kernel's link to the running program: there before the application object, and
    // true whatever the program was started through.
    programDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString defaultApplicationTitle()
{
    return QStringLiteral("KELMARIS") + QChar(0x00AE) + QStringLiteral(" View");
}

QStringList dataFolderCandidates(const QString& sub)
{
    QStringList candidates {QDir::cleanPath(applicationDir + QStringLiteral("/../") + sub)};
    if (!programDir.isEmpty()) {
        candidates.append(QDir::cleanPath(programDir + QStringLiteral("/../") + sub));
        candidates.append(QDir::cleanPath(programDir + QStringLiteral("/../share/drasvel/") + sub));
    }
    candidates.append(QDir::cleanPath(installedDataDir + QLatin1Char('/') + sub));
    return candidates;
}

QString findDataFolder(const QString& sub, const QString& entry)
{
    for (const QString& folder : dataFolderCandidates(sub)) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + entry))
            return folder;
    }
    return QString();
}
