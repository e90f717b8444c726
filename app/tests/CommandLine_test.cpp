/*
 * Checks the program's argument handling in two ways. One is a table of argument lists fed to
 * CommandLine::parse and compared field by field. The other runs the built binary through QProcess
 * and reads its exit status, standard output and standard error. runDrasvel serves the help and
 * version runs, which end on their own. The warning test starts the program on an offscreen
 * platform and stops it itself once enough lines are read.
 */
#include "app/core/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// Each argument on its own: the last file or address named wins, Qt's own options pass, and
// any other argument is left out, named as written, while the rest of the line is taken.
TEST(CommandLine, formsOfTheArguments)
{
    // Real files are made here because the table expects an existing name as the workspace file.
    // missing.kdw is never created, so it lands in missing instead.
    QTemporaryDir folder;
    // C.KDW is created too, so its row shows that the upper-case extension is refused for a file
    // that does exist, not one that is merely absent.
    for (const char* name : {"a.kdw", "b.kdw", "C.KDW"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    const QString a = folder.filePath("a.kdw");
    const QString b = folder.filePath("b.kdw");
    // The trailing members default to empty lists and false, so the short rows give only the
    // arguments, file, autostart flag and address.
    const struct
    {
        QStringList arguments;
        QString file;
        bool autostart;
        QString address;
        QStringList unknown = {};
        QStringList missing = {};
        bool help = false;
        bool version = false;
    } cases[] = {
        {{"drasvel"}, "", false, ""},
        {{"drasvel", a}, a, false, ""},
        {{"drasvel", a, b}, b, false, ""}, // the last one wins
        {{"drasvel", folder.filePath("missing.kdw")}, "", false, "", {}, {folder.filePath("missing.kdw")}},
        {{"drasvel", folder.filePath("C.KDW")}, "", false, "", {folder.filePath("C.KDW")}}, // capitals are not taken
        {{"drasvel", "x.KDW"}, "", false, "", {"x.KDW"}},
        {{"drasvel", "/autostart", "/ip:10.0.0.7", a}, a, true, "10.0.0.7"},
        {{"drasvel", "/ip:", a}, a, false, ""},
        {{"drasvel", "/ip:1", "/ip:2"}, "", false, "2"},
        {{"drasvel", "-platform", "offscreen", "/autostart", a}, a, true, ""}, // Qt's own options pass
        {{"drasvel", "-style", "fusion", "-stylesheet=s.qss", "-reverse", "--platform", "xcb", "-display", ":1", a},
         a,
         false,
         ""},
        {{"drasvel", "--bogus"}, "", false, "", {"--bogus"}},
        {{"drasvel", a, "-x", "/autostart"}, a, true, "", {"-x"}},
        {{"drasvel", "/autostrat", a}, a, false, "", {"/autostrat"}},
        {{"drasvel", "/AUTOSTART", "/IP:10.0.0.7", a}, a, false, "", {"/AUTOSTART", "/IP:10.0.0.7"}},
        {{"drasvel", "/notes", "notes.txt", "-", "--", "--later"},
         "",
         false,
         "",
         {"/notes", "notes.txt", "-", "--", "--later"}},
        {{"drasvel", "-fontengine", "freetype", a}, a, false, "", {"-fontengine", "freetype"}},
        {{"drasvel", "-reverse=1", a, "-platform"}, a, false, "", {"-reverse=1", "-platform"}},
        {{"drasvel", "--help", a}, a, false, "", {}, {}, true, false},
        {{"drasvel", "-h"}, "", false, "", {}, {}, true, false},
        {{"drasvel", "--help", "--bogus"}, "", false, "", {"--bogus"}, {}, true, false},
        {{"drasvel", "--version"}, "", false, "", {}, {}, false, true},
        {{"drasvel", "-v", "gone.kdw"}, "", false, "", {}, {"gone.kdw"}, false, true},
    };
    // Every field is checked for every row, and each failure is tagged with the joined argument
    // list so the row at fault can be found.
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.workspaceFile, c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.autostart, c.autostart) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.robotAddress, c.address) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.unknownArguments, c.unknown) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.missingFiles, c.missing) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.help, c.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.version, c.version) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, aRelativeFileIsKeptAbsolute)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("p.kdw"));
    file.open(QIODevice::WriteOnly);
    const QString old = QDir::currentPath();
    // The current folder is switched so that the bare name p.kdw resolves inside the temporary
    // folder. It is restored straight after parse, before any check, so later tests run in the old
    // folder whatever the outcome.
    QDir::setCurrent(folder.path());
    const CommandLine line = CommandLine::parse({"drasvel", "p.kdw"});
    QDir::setCurrent(old);
    EXPECT_TRUE(QDir::isAbsolutePath(line.workspaceFile));
    // Both sides go through canonicalFilePath, so a temporary folder reached through a symbolic
    // link still compares equal.
    EXPECT_EQ(QFileInfo(line.workspaceFile).canonicalFilePath(),
              QFileInfo(folder.filePath("p.kdw")).canonicalFilePath());
}

namespace {
struct Finished
{
    // Stays -1 when the run timed out or did not end normally, so a crash never passes as exit
    // status 0.
    int status = -1;
    QString out;
    QString err;
};

Finished runDrasvel(const QStringList& arguments)
{
    QProcess drasvel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all: help and version must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    drasvel.setProcessEnvironment(environment);
    drasvel.start(QStringLiteral(DRASVEL_BINARY), arguments);
    Finished run;
    // Thirty seconds is the limit. On a timeout the process is killed and waited for, and run
    // comes back with status -1 and empty output.
    if (!drasvel.waitForFinished(30000)) {
        drasvel.kill();
        drasvel.waitForFinished();
        return run;
    }
    // exitCode is read only after a normal exit; a crashed run counts as -1.
    run.status = drasvel.exitStatus() == QProcess::NormalExit ? drasvel.exitCode() : -1;
    run.out = QString::fromLocal8Bit(drasvel.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(drasvel.readAllStandardError());
    return run;
}
} // namespace

// Both spellings of each option are run. Help must exit 0, start with the usage line, name each
// command-line form and write nothing on standard error. Version must print exactly one line.
TEST(ProgramCommandLine, helpListsTheProgramsOwnFormsAndVersionIsTheReleases)
{
    for (const char* option : {"--help", "-h"}) {
        const Finished help = runDrasvel({QString::fromLatin1(option)});
        EXPECT_EQ(help.status, 0) << option;
        EXPECT_TRUE(help.out.startsWith("Usage: drasvel ")) << help.out.toStdString();
        for (const char* form : {"FILE.kdw", "/autostart", "/ip:ADDRESS", "--version"})
            EXPECT_TRUE(help.out.contains(QLatin1String(form))) << form;
        EXPECT_EQ(help.err, QString()) << option;
    }
    for (const char* option : {"--version", "-v"}) {
        const Finished version = runDrasvel({QString::fromLatin1(option)});
        EXPECT_EQ(version.status, 0) << option;
        EXPECT_EQ(version.out, QStringLiteral("drasvel 1.6.90\n")); // the about box's "Version 1.6 Build 90"
    }
}

// As a user meets it: an argument drasvel does not take is named on standard error as
// written, and drasvel answers --help and --version all the same, before it asks for a display.
TEST(ProgramCommandLine, anUnknownArgumentIsNamedBeforeTheHelpOrVersion)
{
    // Each row pairs a version request with an unknown argument, with Qt's own options, or with a
    // -platform that lacks its value. Standard error and standard output are each compared
    // exactly, and the status must be 0.
    const struct
    {
        QStringList arguments;
        QString errors;
        QString out;
    } cases[] = {
        {{"--bogus", "--version"}, "drasvel: --bogus: unknown argument, ignored\n", "drasvel 1.6.90\n"},
        {{"-platform", "offscreen", "-style", "fusion", "--version"}, "", "drasvel 1.6.90\n"},
        {{"-v", "-platform"}, "drasvel: -platform: unknown argument, ignored\n", "drasvel 1.6.90\n"},
    };
    for (const auto& c : cases) {
        const Finished run = runDrasvel(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.errors) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
    }
}

// A file that is not there, or an argument drasvel does not take, is said on standard error;
// drasvel starts all the same.
TEST(ProgramCommandLine, whatIsLeftOutIsWarnedAboutAndDrasvelStarts)
{
    // Each row starts the real program. The expected warnings are its first lines on standard
    // error, one per left-out argument, in the order given.
    const struct
    {
        QStringList arguments;
        QStringList warnings;
    } cases[] = {
        {{"nowhere/gone.kdw"}, {"drasvel: nowhere/gone.kdw: no such file; starting without it"}},
        {{"--bogus", "/IP:10.0.0.7", "/notes", "-fontengine", "freetype", "x.KDW"},
         {"drasvel: --bogus: unknown argument, ignored", "drasvel: /IP:10.0.0.7: unknown argument, ignored",
          "drasvel: /notes: unknown argument, ignored", "drasvel: -fontengine: unknown argument, ignored",
          "drasvel: freetype: unknown argument, ignored", "drasvel: x.KDW: unknown argument, ignored"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets it start without a display, and XDG_CONFIG_HOME inside the
        // temporary folder keeps its settings out of the user's own configuration.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        QProcess drasvel;
        drasvel.setProcessEnvironment(environment);
        // The working folder is the empty temporary one, so the relative nowhere/gone.kdw cannot
        // exist.
        drasvel.setWorkingDirectory(folder.path());
        drasvel.start(QStringLiteral(DRASVEL_BINARY), c.arguments);
        ASSERT_TRUE(drasvel.waitForStarted(10000));
        QString errors;
        QElapsedTimer waited;
        waited.start();
        // Reads standard error in slices of 100 ms until the text holds as many newlines as
        // expected warnings, the program ends, or 30 seconds pass. A program that quits early
        // leaves the loop and then fails the running check.
        while (errors.count(QLatin1Char('\n')) < c.warnings.size() && drasvel.state() == QProcess::Running
               && waited.elapsed() < 30000) {
            drasvel.waitForReadyRead(100);
            errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
        }
        // Still running once it has said all: it started rather than ending on the warnings.
        const bool running = drasvel.state() == QProcess::Running;
        // After terminate, 15 seconds are allowed before kill, so no process outlives its row.
        drasvel.terminate();
        if (!drasvel.waitForFinished(15000))
            drasvel.kill();
        EXPECT_TRUE(running) << c.arguments.join(' ').toStdString();
        // Only the first warnings.size() lines are compared, so anything written after them is
        // ignored.
        EXPECT_EQ(errors.split(QLatin1Char('\n')).mid(0, c.warnings.size()), c.warnings) << errors.toStdString();
    }
}
