// What the developer tools say on a wrong command line: an unknown option named as it was
// typed, in the same words in every tool, and status 2; and how they take and name file names.
#include "tools/common/ToolCommandLine.h"
#include "tools/common/ToolFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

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

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << fileName.toStdString();
}

// Each tool started in one folder on files named relative to it through "..", as a user types
// them: it reads and writes them under their absolute names, but its messages name them as typed
// (kelmaris-sim ends before it listens).
TEST(ToolCommandLine, EveryToolNamesItsFilesAsTyped)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    for (const char* made : {"start", "texts", "no-texts", "pages/a.css"})
        ASSERT_TRUE(root.mkpath(QLatin1String(made))) << made;
    ASSERT_NO_FATAL_FAILURE(writeFile(root.filePath(QStringLiteral("texts/a.css")), "p {}\n"));
    ASSERT_NO_FATAL_FAILURE(writeFile(root.filePath(QStringLiteral("bad.txt")), "DI0 one\n"));
    ASSERT_NO_FATAL_FAILURE(writeFile(root.filePath(QStringLiteral("plain")), "x"));
    const struct
    {
        const char* path;
        QStringList arguments;
        int status;
        QString line; // the start of a line of standard error
    } cases[] = {
        {KDWRUN_PATH, {"../missing.kdw"}, 1, "../missing.kdw: No such file or directory"},
        {KELMARIS_SIM_PATH,
         {"--port", "4000", "--script", "../missing.txt"},
         2,
         "kelmaris-sim: cannot read ../missing.txt: No such file or directory"},
        {KELMARIS_SIM_PATH,
         {"--port", "4000", "--script", "../bad.txt"},
         2,
         "kelmaris-sim: ../bad.txt, line 1: expected \"[@N] NAME VALUE\""},
        {JPEGCHECK_PATH, {"../missing.jpg"}, 1, "jpegcheck: ../missing.jpg: cannot read: No such file or directory"},
        {HELPGEN_PATH, {"../plain/pages"}, 1, "helpgen: cannot create ../plain/pages"},
        // The texts' file is copied first, onto a folder of its name.
        {HELPGEN_PATH, {"--texts", "../texts", "../pages"}, 1, "helpgen: cannot write ../pages/a.css"},
        {HELPGEN_PATH, {"--texts", "../no-texts", "../out"}, 0, "helpgen: ../no-texts: no text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QFileInfo(QString::fromLatin1(c.path)).fileName().toStdString() + " "
                     + c.arguments.join(' ').toStdString());
        QProcess process;
        process.setWorkingDirectory(root.filePath(QStringLiteral("start")));
        process.start(QString::fromLatin1(c.path), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(c.line);
        })) << lines.join('\n').toStdString();
    }
}

} // namespace
