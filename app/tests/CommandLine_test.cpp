#include "app/core/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

TEST(CommandLine, formsOfTheArguments)
{
    QTemporaryDir folder;
    for (const char* name : {"a.kdw", "b.kdw", "C.KDW"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    const QString a = folder.filePath("a.kdw");
    const QString b = folder.filePath("b.kdw");
    const struct
    {
        QStringList arguments;
        QString file;
        bool autostart;
        QString address;
        QStringList missing = {};
        bool help = false;
        bool version = false;
    } cases[] = {
        {{"drasvel"}, "", false, ""},
        {{"drasvel", a}, a, false, ""},
        {{"drasvel", a, b}, b, false, ""}, // the last one wins
        {{"drasvel", folder.filePath("missing.kdw")}, "", false, "", {folder.filePath("missing.kdw")}},
        {{"drasvel", folder.filePath("C.KDW")}, "", false, ""}, // capitals are not recognised
        {{"drasvel", "/autostart", "/ip:10.0.0.7", a}, a, true, "10.0.0.7"},
        {{"drasvel", "/ip:", a}, a, false, ""},
        {{"drasvel", "notes.txt", "-", "--", "--later"}, "", false, ""}, // other words are no options
        {{"drasvel", "/ip:1", "/ip:2"}, "", false, "2"},
        {{"drasvel", "-platform", "offscreen", "/autostart", a}, a, true, ""}, // Qt's own options pass
        {{"drasvel", "-style", "fusion", "-stylesheet=s.qss", "-reverse", "--platform", "xcb", "-display", ":1", a},
         a,
         false,
         ""},
        {{"drasvel", "--help", a}, a, false, "", {}, true, false},
        {{"drasvel", "-h"}, "", false, "", {}, true, false},
        {{"drasvel", "--version"}, "", false, "", {}, false, true},
        {{"drasvel", "-v", "gone.kdw"}, "", false, "", {"gone.kdw"}, false, true},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.workspaceFile, c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.autostart, c.autostart) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.robotAddress, c.address) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.missingFiles, c.missing) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.help, c.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.version, c.version) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.error, QString()) << c.arguments.join(' ').toStdString();
    }
}

// An option neither the program nor Qt knows, or a misspelt form of the program's own, is a
// usage error, named as written; nothing else of the line is taken.
TEST(CommandLine, unknownOptionsAndMisspeltFormsAreRefused)
{
    QTemporaryDir folder;
    const QString a = folder.filePath("a.kdw");
    QFile(a).open(QIODevice::WriteOnly);
    const struct
    {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"drasvel", "--bogus"}, "Unknown option 'bogus'."},
        {{"drasvel", a, "-x", "/autostart"}, "Unknown option 'x'."},
        {{"drasvel", "/autostrat", a}, "Unknown option '/autostrat'."},
        {{"drasvel", "/AUTOSTART", a}, "Unknown option '/AUTOSTART'."},
        {{"drasvel", "/IP:10.0.0.7", a}, "Unknown option '/IP:10.0.0.7'."},
        {{"drasvel", "--help", "--bogus"}, "Unknown option 'bogus'."},
        {{"drasvel", a, "-platform"}, "Missing value after '-platform'."},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.error, c.error) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.workspaceFile, QString()) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(line.autostart || line.help) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, aRelativeFileIsKeptAbsolute)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("p.kdw"));
    file.open(QIODevice::WriteOnly);
    const QString old = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const CommandLine line = CommandLine::parse({"drasvel", "p.kdw"});
    QDir::setCurrent(old);
    EXPECT_TRUE(QDir::isAbsolutePath(line.workspaceFile));
    EXPECT_EQ(QFileInfo(line.workspaceFile).canonicalFilePath(),
              QFileInfo(folder.filePath("p.kdw")).canonicalFilePath());
}

namespace {
struct Finished
{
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
    if (!drasvel.waitForFinished(30000)) {
        drasvel.kill();
        drasvel.waitForFinished();
        return run;
    }
    run.status = drasvel.exitStatus() == QProcess::NormalExit ? drasvel.exitCode() : -1;
    run.out = QString::fromLocal8Bit(drasvel.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(drasvel.readAllStandardError());
    return run;
}
} // namespace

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

// As a user meets it: an unknown option or a misspelt form ends drasvel with status 2 before
// it asks for a display, naming the option and the usage; Qt's own options pass.
TEST(ProgramCommandLine, anUnknownOptionIsAUsageError)
{
    const struct
    {
        QStringList arguments;
        int status;
        QString errors;
    } cases[] = {
        {{"--bogus"}, 2, "drasvel: Unknown option 'bogus'.\n"},
        {{"/autostrat", "examples/running-sum.kdw"}, 2, "drasvel: Unknown option '/autostrat'.\n"},
        {{"-platform"}, 2, "drasvel: Missing value after '-platform'.\n"},
        {{"-platform", "offscreen", "-style", "fusion", "--version"}, 0, ""},
    };
    for (const auto& c : cases) {
        const Finished run = runDrasvel(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err,
                  c.status == 0 ? QString()
                                : c.errors + "Usage: drasvel [options] [FILE.kdw] [/autostart] [/ip:ADDRESS]\n")
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out.isEmpty(), c.status != 0) << c.arguments.join(' ').toStdString();
    }
}

// A file that is not there is said on standard error; drasvel starts all the same.
TEST(ProgramCommandLine, aMissingWorkspaceFileIsWarnedAbout)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    QProcess drasvel;
    drasvel.setProcessEnvironment(environment);
    drasvel.setWorkingDirectory(folder.path());
    drasvel.start(QStringLiteral(DRASVEL_BINARY), {QStringLiteral("nowhere/gone.kdw")});
    ASSERT_TRUE(drasvel.waitForStarted(10000));
    QString errors;
    QElapsedTimer waited;
    waited.start();
    while (!errors.contains(QLatin1Char('\n')) && drasvel.state() == QProcess::Running && waited.elapsed() < 30000) {
        drasvel.waitForReadyRead(100);
        errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    }
    const bool running = drasvel.state() == QProcess::Running;
    drasvel.terminate();
    if (!drasvel.waitForFinished(15000))
        drasvel.kill();
    EXPECT_TRUE(running);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("drasvel: nowhere/gone.kdw: no such file"))) << errors.toStdString();
}
