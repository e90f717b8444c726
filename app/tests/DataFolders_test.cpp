// Where drasvel finds its translations and help: the folder rules in their order, and an
// installation moved to another folder and started from a third, in German.
#include "app/core/AppGlobals.h"
#include "app/core/ShellStartup.h"
#include "app/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

namespace {
// Puts the look-up's globals back after a test that pointed them elsewhere.
class SavedFolders
{
public:
    // Copies the three globals when constructed and writes them back in the destructor. A test
    // that redirects them therefore leaves later tests unaffected, even when an ASSERT returns
    // early.
    SavedFolders() : m_start(applicationDir), m_program(programDir), m_installed(installedDataDir) { }
    ~SavedFolders()
    {
        applicationDir = m_start;
        programDir = m_program;
        installedDataDir = m_installed;
    }
    SavedFolders(const SavedFolders&) = delete;
    SavedFolders& operator=(const SavedFolders&) = delete;

private:
    QString m_start;
    QString m_program;
    QString m_installed;
};

// Creates the folder, then an empty file named entry inside it; returns false if either step
// fails.
bool makeEntry(const QString& folder, const QString& entry)
{
    QFile file(folder + QLatin1Char('/') + entry);
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly);
}
} // namespace

TEST(DataFolders, theWorkingFolderThenTheProgramFileThenItsShareFolderThenThePrefix)
{
    const SavedFolders saved;
    QTemporaryDir root;
    // The three globals point into the temporary root, so every candidate folder can be predicted
    // from them.
    applicationDir = root.filePath("work/start");
    programDir = root.filePath("moved/bin");
    installedDataDir = root.filePath("prefix/share/drasvel");
    // The expected order, derived from these settings, is: the working folder's parent, the
    // program folder's parent, that parent's share/drasvel, then the installed data folder, each
    // with translations appended.
    const QStringList expected {root.filePath("work/translations"), root.filePath("moved/translations"),
                                root.filePath("moved/share/drasvel/translations"),
                                root.filePath("prefix/share/drasvel/translations")};
    ASSERT_EQ(dataFolderCandidates("translations"), expected);
    for (const QString& folder : expected)
        ASSERT_TRUE(makeEntry(folder, "languages.qm"));
    // Each folder wins while it holds the entry; without one in any, nothing is found.
    for (const QString& folder : expected) {
        // The first folder that still holds languages.qm is returned. Removing that copy each
        // round exposes the next folder, so every position in the order is checked.
        EXPECT_EQ(findDataFolder("translations", "languages.qm"), folder);
        ASSERT_TRUE(QFile::remove(folder + "/languages.qm"));
    }
    // Once all four copies are gone, the result is an empty string.
    EXPECT_EQ(findDataFolder("translations", "languages.qm"), QString());
}

TEST(DataFolders, theProgramFolderIsKnownBeforeTheApplicationObject)
{
    const SavedFolders saved;
    // programDir is cleared first, so the check shows that initApplicationDir itself sets it to
    // the executable's folder.
    programDir.clear();
    initApplicationDir();
    EXPECT_EQ(programDir, QCoreApplication::applicationDirPath());
}

// The help of a locale ("de_DE") is its language's ("de"); Qt's own German comes with ours.
TEST(DataFolders, aGermanLocaleGetsGermanHelpAndQtsGermanButtons)
{
    const SavedFolders saved;
    applicationDir = QStringLiteral(DRASVEL_BUILT_HELP "/../app");
    EXPECT_EQ(HelpWindow::pageFor(0, "de_DE"), QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/de/index.html")));
    // A topic number names its own page, here 100060.html, while topic 0 gets index.html; de_AT
    // also maps to de.
    EXPECT_EQ(HelpWindow::pageFor(100060, "de_AT"),
              QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/de/100060.html")));
    QTranslator qt;
    ASSERT_TRUE(ShellStartup::loadQtCatalogue("de_DE", qt));
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QTranslator none;
    // An empty locale loads no catalogue and returns false.
    EXPECT_FALSE(ShellStartup::loadQtCatalogue(QString(), none));
}

namespace {
QString fileText(const QString& path)
{
    QFile file(path);
    // An unreadable or absent file yields an empty string, so the contains check in the caller
    // simply fails.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Starts drasvel, waits for its start-up's report of the folders it found, then asks it to
// end as a desktop does; returns what it wrote on standard error.
QString startAndEnd(const QString& program, const QString& workingFolder, const QProcessEnvironment& environment)
{
    QProcess drasvel;
    drasvel.setProcessEnvironment(environment);
    drasvel.setWorkingDirectory(workingFolder);
    drasvel.start(program, QStringList());
    if (!drasvel.waitForStarted(10000))
        return QStringLiteral("not started: ") + drasvel.errorString();
    QString errors;
    QElapsedTimer waited;
    waited.start();
    // Reads standard error until the start-up report containing " help " appears, the program
    // ends, or 60 seconds pass.
    while (!errors.contains(QLatin1String(" help ")) && drasvel.state() == QProcess::Running
           && waited.elapsed() < 60000) {
        drasvel.waitForReadyRead(100);
        errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    }
    drasvel.terminate();
    // The program gets 15 seconds after terminate; after that it is killed and the note "(did not
    // end)" is appended, which the caller checks for.
    if (!drasvel.waitForFinished(15000)) {
        drasvel.kill();
        drasvel.waitForFinished(5000);
        errors += QStringLiteral("\n(did not end)");
    }
    errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    // A crash or a non-zero code appends a note with the code, and the caller fails on that note.
    if (drasvel.exitStatus() != QProcess::NormalExit || drasvel.exitCode() != 0)
        errors += QStringLiteral("\n(ended with status %1)").arg(drasvel.exitCode());
    return errors;
}
} // namespace

TEST(InstalledProgram, movedAndStartedFromAnotherFolderFindsItsGermanAndItsHelp)
{
    QTemporaryDir root;
    const QString first = root.filePath("first");
    QProcess install;
    // cmake --install copies the build into the first folder. That tree is renamed below, so the
    // program runs from a folder other than its install prefix.
    install.start(QStringLiteral(DRASVEL_CMAKE_COMMAND),
                  {"--install", QStringLiteral(DRASVEL_BUILD_DIR), "--prefix", first});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString moved = root.filePath("elsewhere/drasvel");
    ASSERT_TRUE(QDir().mkpath(root.filePath("elsewhere")));
    ASSERT_TRUE(QDir().rename(first, moved));
    const QString work = root.filePath("work/deeper");
    ASSERT_TRUE(QDir().mkpath(work));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    environment.insert("QT_LOGGING_RULES", "drasvel.shell.debug=true");
    // LANGUAGE is removed so that LANG and LC_ALL alone set the locale in each round.
    environment.remove("LANGUAGE");
    // A German desktop first; then the language its settings kept, on a desktop without one.
    for (const char* locale : {"de_DE.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        environment.insert("LANG", locale);
        environment.insert("LC_ALL", locale);
        const QString errors = startAndEnd(moved + "/bin/drasvel", work, environment);
        // Both rounds must find translations and German help under the moved folder and load Qt's
        // German catalogue. The C round passes only if the language saved in the settings file by
        // the first round is used.
        EXPECT_TRUE(errors.contains('"' + moved + "/share/drasvel/translations\"")) << errors.toStdString();
        EXPECT_TRUE(errors.contains('"' + moved + "/share/drasvel/doc/de/index.html\"")) << errors.toStdString();
        EXPECT_TRUE(errors.contains("qtbase_de.qm")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("(did not end)") || errors.contains("(ended with")) << errors.toStdString();
        EXPECT_TRUE(fileText(root.filePath("config/KelmarisView/drasvel.ini")).contains("<Language>de"));
    }
}
