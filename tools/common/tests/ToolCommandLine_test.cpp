// What the developer tools say on a wrong command line: an unknown option named as it was
// typed, in the same words in every tool, and status 2; and how they take file names.
#include "tools/common/ToolCommandLine.h"
#include "tools/common/ToolFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ToolCommandLine, AnUnknownOptionIsNamedAsTyped)
{
    const struct
    {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"file", "--bogus=3"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"-qx"}, "unknown option -qx"}, // Qt takes the letters as options of their own
        {{"--cycles", "-x.kdw", "-x"}, "unknown option -x"}, // the value only looks like an option
        {{"--cycles=-x.kdw", "-x"}, "unknown option -x"},
        {{"--cycles"}, "Missing value after '--cycles'."},
    };
    for (const auto& c : cases) {
        QCommandLineParser parser;
        parser.addOption(QCommandLineOption(QStringLiteral("cycles"), QStringLiteral("N cycles"), QStringLiteral("N")));
        parser.addOption(QCommandLineOption(QStringLiteral("q"), QStringLiteral("quiet")));
        ASSERT_FALSE(parser.parse(QStringList {QStringLiteral("tool")} + c.arguments));
        EXPECT_EQ(toolcommandline::parseError(parser, c.arguments), c.error) << c.arguments.join(' ').toStdString();
    }
}

TEST(ToolCommandLine, TheHelpNamesTheTool)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a file"));
    EXPECT_TRUE(toolcommandline::helpText(parser, QStringLiteral("tool")).startsWith(QStringLiteral("Usage: tool ")));
}

// A file name is kept as typed and made absolute against the current folder, alike by the tools
// with Qt and those without; an empty one names no file.
TEST(ToolCommandLine, AFileNameIsMadeAbsoluteAgainstTheCurrentFolder)
{
    const QString here = QDir::currentPath();
    const struct
    {
        QString typed;
        QString absolute;
    } cases[] = {
        {"frame.jpg", here + "/frame.jpg"},
        {"../charts/c.kdw", here + "/../charts/c.kdw"},
        {"/tmp/out.kdw", "/tmp/out.kdw"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const toolcommandline::FileArgument file = toolcommandline::fileArgument(c.typed);
        EXPECT_EQ(file.typed, c.typed);
        EXPECT_EQ(file.absolute, c.absolute);
        EXPECT_EQ(toolfiles::absoluteName(c.typed.toStdString()), c.absolute.toStdString());
    }
}

// Each tool with arguments it would otherwise take (kelmaris-sim ends before it listens).
TEST(ToolCommandLine, EveryToolNamesAnUnknownOptionTheSameWay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char* name;
        const char* path;
        QStringList arguments;
    } tools[] = {
        {"kdwrun", KDWRUN_PATH, {folder.filePath(QStringLiteral("p.kdw"))}},
        {"helpgen", HELPGEN_PATH, {folder.filePath(QStringLiteral("pages"))}},
        {"jpegcheck", JPEGCHECK_PATH, {folder.filePath(QStringLiteral("frame.jpg"))}},
        {"kelmaris-sim", KELMARIS_SIM_PATH, {QStringLiteral("--port"), QStringLiteral("4000")}},
    };
    for (const auto& tool : tools) {
        for (const QString& typed : {QStringLiteral("--bogus"), QStringLiteral("-x")}) {
            SCOPED_TRACE(std::string(tool.name) + " " + typed.toStdString());
            QProcess process;
            process.start(QString::fromLatin1(tool.path), tool.arguments + QStringList {typed});
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 2);
            const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'));
            const QString said = QStringLiteral("%1: unknown option %2").arg(QLatin1String(tool.name), typed);
            EXPECT_TRUE(lines.contains(said)) << lines.join('\n').toStdString();
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        }
    }
}

} // namespace
