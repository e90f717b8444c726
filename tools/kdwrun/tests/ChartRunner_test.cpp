// kdwrun on sequence charts: in-process through the workspace runner and as the
// program, with the real constant and exit blocks.

#include "tools/kdwrun/WorkspaceRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// An inverter fed by its own output into an exit block: the exit sees true in the
// program's second cycle and ends it through exit A, B or C (exit 0, 1, 2).
QByteArray exitingProgram(int exit)
{
    // The exit argument fills the second node's subtype, so it picks the exit. SetUp writes p.kdw
    // with 1 and q.kdw with 0, so p ends through its second exit and q through its first.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<model type=\"state\"><info/>"
               "<node id=\"1\" maintype=\"40\" subtype=\"0\" identifier=\"\" active=\"1\"><name>n</name>"
               "<workspace><position x=\"60\" y=\"60\"/></workspace></node>"
               "<node id=\"2\" maintype=\"8\" subtype=\"%1\" identifier=\"\" active=\"1\"><name>e</name>"
               "<workspace><position x=\"180\" y=\"60\"/></workspace></node>"
               "<net id=\"1\"><slot nodeid=\"2\" channel=\"0\" position=\"1\" id=\"1\"/>"
               "<slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"2\"/><line startid=\"2\" endid=\"1\"/></net>"
               "<net id=\"2\"><slot nodeid=\"1\" channel=\"0\" position=\"1\" id=\"1\"/>"
               "<slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"2\"/><line startid=\"2\" endid=\"1\"/></net>"
               "</model>\n")
        .arg(exit)
        .toUtf8();
}

// Each chained arg call fills the lowest marker still left, so the calls must stay in marker
// order: tag, id, maintype, then name and params together for %4 and %5, and x last for %6.
// Subtype is always 0 and y always 60. Params are raw XML placed right after the name.
QString element(const char* tag, unsigned id, int maintype, int x, const QString& name,
                const QString& params = QString())
{
    return QStringLiteral("<%1 id=\"%2\" maintype=\"%3\" subtype=\"0\"><name>%4</name>%5"
                          "<workspace><position x=\"%6\" y=\"60\"/></workspace></%1>")
        .arg(QLatin1String(tag))
        .arg(id)
        .arg(maintype)
        .arg(name, params)
        .arg(x);
}

// A program block carries both an absolute and a relative path, so the tests can give a real
// absolute path, a path that does not exist, or none, and watch where the file is found.
QString programElement(unsigned id, int x, const QString& absolute, const QString& relative)
{
    return element(
        "stateblock", id, 1, x, QStringLiteral("x"),
        QStringLiteral("<param name=\"abs\">%1</param><param name=\"relative\">%2</param>").arg(absolute, relative));
}

// The text uses %4 before %2, but arg fills markers by number, not by where they sit. Example:
// transition(2, 2, 1, 3) wires block 2's output channel 1 (position 2) to block 3's channel 0
// (position 1).
QString transition(unsigned id, unsigned from, int output, unsigned to)
{
    return QStringLiteral("<net id=\"%1\"><slot nodeid=\"%4\" channel=\"0\" position=\"1\" id=\"1\"/>"
                          "<slot nodeid=\"%2\" channel=\"%3\" position=\"2\" id=\"2\"/>"
                          "<line startid=\"2\" endid=\"1\"/></net>")
        .arg(id)
        .arg(from)
        .arg(output)
        .arg(to);
}

QByteArray chart(const QString& body)
{
    // Unlike exitingProgram, the model has no info element, only the body between the model tags.
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<model type=\"statechart\">") + body
            + QStringLiteral("</model>\n"))
        .toUtf8();
}

class ChartRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loading a chart changes the current folder, so it is recorded here and restored in
        // TearDown for the tests that follow.
        startFolder = QDir::currentPath();
        ASSERT_TRUE(folder.isValid());
        file(QStringLiteral("p.kdw"), exitingProgram(1));
        file(QStringLiteral("q.kdw"), exitingProgram(0));
    }
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Returns the path inside the temporary folder. A failed open only marks the test failed; the
    // path is still returned. QFile closes on destruction, so the content is on disk before a
    // runner reads it.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString fileName = folder.filePath(name);
        QFile output(fileName);
        EXPECT_TRUE(output.open(QIODevice::WriteOnly));
        output.write(content);
        return fileName;
    }

    // Start -> p; p's exit B -> q; q's exit A leads nowhere.
    QString startPThenQ()
    {
        // q's absolute path does not exist. The expected output still runs q, which shows that
        // loading falls back to the relative name next to the chart.
        return file(QStringLiteral("c.kdw"),
                    chart(element("node", 1, 0, 30, QStringLiteral("S"))
                          + programElement(2, 120, folder.filePath(QStringLiteral("p.kdw")), QStringLiteral("p.kdw"))
                          + programElement(3, 240, QStringLiteral("/moved/q.kdw"), QStringLiteral("q.kdw"))
                          + transition(1, 1, 0, 2) + transition(2, 2, 1, 3)));
    }

    // Fresh buffers on each call let every run be compared on its own. The streams flush when they
    // are destroyed here, so output and errors are complete on return.
    int run(const QStringList& arguments)
    {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        WorkspaceRunner runner(out, err);
        return runner.run(arguments);
    }

    QString startFolder;
    QTemporaryDir folder;
    QString output;
    QString errors;
};

// After q's exit A leads nowhere, three cycles name no program before the stop line. The same text
// is expected with a count of 50 and with no count, so the chart's stop ends these runs, not the
// count.
const QString startPThenQOutput = QStringLiteral("cycle 1 running p\ncycle 2 running q\ncycle 3 running \n"
                                                 "cycle 4 running \ncycle 5 running \nchart stopped after 1 ticks\n");

TEST_F(ChartRunnerTest, RunsTheChartUntilItStops)
{
    const QString chartFile = startPThenQ();
    EXPECT_EQ(run({chartFile, QStringLiteral("--cycles"), QStringLiteral("50")}), 0) << errors.toStdString();
    EXPECT_EQ(output.toStdString(), startPThenQOutput.toStdString());
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

    EXPECT_EQ(run({chartFile}), 0) << "without a count the chart runs until it stops";
    EXPECT_EQ(output.toStdString(), startPThenQOutput.toStdString());

    // A count of 2 ends the run before the chart stops, so no stop line is printed.
    EXPECT_EQ(run({chartFile, QStringLiteral("--cycles"), QStringLiteral("2")}), 0);
    EXPECT_EQ(output.toStdString(), "cycle 1 running p\ncycle 2 running q\n");
}

TEST_F(ChartRunnerTest, TheProgramRunsACharts)
{
    const QString chartFile = startPThenQ();
    QProcess process;
    // KDWRUN_PATH is the built program's path, set by the build. The 60 s bound turns a hang into
    // a failure.
    process.start(QStringLiteral(KDWRUN_PATH), {chartFile, QStringLiteral("--cycles"), QStringLiteral("50")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), startPThenQOutput.toStdString());
}

TEST_F(ChartRunnerTest, AProgramLeadingBackToItselfRunsOn)
{
    // With no absolute path, only the relative p.kdw finds the program. The second transition
    // leads p's exit B back to p, so each of the 12 cycles runs p and no stop line appears.
    const QString chartFile = file(QStringLiteral("loop.kdw"),
                                   chart(element("node", 1, 0, 30, QStringLiteral("S"))
                                         + programElement(2, 120, QString(), QStringLiteral("p.kdw"))
                                         + transition(1, 1, 0, 2) + transition(2, 2, 1, 2)));
    EXPECT_EQ(run({chartFile, QStringLiteral("--cycles"), QStringLiteral("12")}), 0);
    QString expected;
    for (int n = 1; n <= 12; ++n)
        expected += QStringLiteral("cycle %1 running p\n").arg(n);
    EXPECT_EQ(output.toStdString(), expected.toStdString());
}

TEST_F(ChartRunnerTest, AChartThatDoesNotLoadPrintsTheMessages)
{
    const QString chartFile = file(QStringLiteral("c.kdw"),
                                   chart(element("node", 1, 0, 30, QStringLiteral("S"))
                                         + programElement(2, 120, QString(), QStringLiteral("gone.kdw"))));
    // Exit status 1 is LoadFailed. The loader's message is printed first and the runner's own line
    // after it. The missing relative name is reported as resolved against the chart's folder.
    EXPECT_EQ(run({chartFile, QStringLiteral("--cycles"), QStringLiteral("5")}), 1);
    EXPECT_EQ(errors,
              QStringLiteral("kdwrun: %1: Error loading c.\n"
                             "The program file %2 could not be read: No such file or directory\n"
                             "kdwrun: %1: The file %1 could not be loaded.\n")
                  .arg(chartFile, folder.filePath(QStringLiteral("gone.kdw"))));
    EXPECT_TRUE(output.isEmpty());

    // Here only the start of the message is checked, and it names the absolute path.
    const QString missing =
        file(QStringLiteral("m.kdw"),
             chart(programElement(1, 120, QStringLiteral("/nowhere/p.kdw"), QStringLiteral("gone.kdw"))));
    EXPECT_EQ(run({missing}), 1);
    EXPECT_TRUE(
        errors.startsWith(QStringLiteral("kdwrun: %1: Error on loading the state /nowhere/p.kdw:\n").arg(missing)))
        << errors.toStdString();
}

TEST_F(ChartRunnerTest, SavesTheLoadedChart)
{
    const QString copy = folder.filePath(QStringLiteral("copy.kdw"));
    // The copy goes into the same folder, so its relative names p.kdw and q.kdw still resolve when
    // the copy is run again below.
    EXPECT_EQ(run({startPThenQ(), QStringLiteral("--save"), copy, QStringLiteral("--cycles"), QStringLiteral("1")}), 0);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("<param name=\"relative\">q.kdw</param>")) << text.constData();
    EXPECT_TRUE(text.contains("<model type=\"statechart\""));
    EXPECT_EQ(run({copy}), 0);
    EXPECT_EQ(output.toStdString(), startPThenQOutput.toStdString());
}

} // namespace
