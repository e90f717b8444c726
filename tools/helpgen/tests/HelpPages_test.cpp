/*
 * Runs the built helpgen binary as a child process in an empty temporary working folder and checks
 * its exit code, standard output and standard error. The first test walks a table of command lines
 * that must all end before writing anything. The second checks that a plain run writes the
 * contents page and a block page.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    // Stays -1 when the run times out or crashes, so it never matches an expected code.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs helpgen in folder, which starts empty.
Outcome helpgen(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    // Relative output names such as "pages" or "out" resolve inside the temporary folder, which
    // lets the test see any stray writes.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(HELPGEN_PATH), arguments);
    Outcome run;
    // Waits up to 60000 ms. On a timeout the outcome keeps code -1 and empty output.
    if (!process.waitForFinished(60000))
        return run;
    // A crash is reported as -1 rather than as whatever exit code Qt reports for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(HelpgenCommandLine, OptionsAreNeverTakenForTheOutputFolder)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* stdoutStart; // standard output begins so; empty: standard output stays empty
        const char* stderrLine; // a line of standard error; empty: no message
    };
    const Case cases[] = {
        // Started by its whole path, it names itself by its name.
        {{"--help"}, 0, "Usage: helpgen [options] OUTPUT_FOLDER\n", ""},
        {{"-h"}, 0, "Usage: helpgen [options] OUTPUT_FOLDER\n", ""},
        {{"--version"}, 0, "helpgen 1.6.90\n", ""}, // the about box's "Version 1.6 Build 90"
        {{"--bogus"}, 2, "", "helpgen: unknown option --bogus"},
        {{"--texts"}, 2, "", "helpgen: Missing value after '--texts'."},
        {{}, 2, "", "helpgen: no output folder given"},
        {{"one", "two"}, 2, "", "helpgen: more than one output folder given"},
        {{"--translation", "missing.qm", "out"}, 1, "", "helpgen: cannot load missing.qm"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const Outcome run = helpgen(c.arguments, folder.path());
        // Used only to label failures; the empty argument list gives an empty label.
        const QString name = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(run.exitCode, c.exitCode) << name.toStdString();
        const QLatin1String start(c.stdoutStart);
        // An empty stdoutStart means standard output must stay empty.
        EXPECT_TRUE(start.isEmpty() ? run.out.isEmpty() : run.out.startsWith(start))
            << name.toStdString() << ": " << run.out.toStdString();
        const QLatin1String line(c.stderrLine);
        // The expected message must be a whole line of standard error after splitting on newlines.
        EXPECT_TRUE(line.isEmpty() || run.err.split(QLatin1Char('\n')).contains(line))
            << name.toStdString() << ": " << run.err.toStdString();
        // A usage error shows the usage, naming the program.
        EXPECT_EQ(run.err.contains(QLatin1String("\nUsage: helpgen [options] OUTPUT_FOLDER\n")), c.exitCode == 2)
            << name.toStdString() << ": " << run.err.toStdString();
        // Even runs that fail after naming "out" must create nothing in the working folder.
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << name.toStdString() << " wrote into the working folder";
    }
}

TEST(HelpgenCommandLine, WritesTheContentsAndTheBlockPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Outcome run = helpgen({QStringLiteral("pages")}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir pages(folder.filePath(QStringLiteral("pages")));
    EXPECT_TRUE(pages.exists(QStringLiteral("index.html")));
    EXPECT_TRUE(pages.exists(QStringLiteral("100060.html"))); // the constant block
}

} // namespace
