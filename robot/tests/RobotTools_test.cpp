// The two programs without hardware: kdwrun --robot against the in-process simulated
// robot, and kelmaris-sim as a process with a script and a log driven by kdwrun.
#include "robot/tests/robot_helper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// kdwrun's exit code, or -1 when it did not finish in time.
int runKdwrun(const QStringList& arguments, QString* errors = nullptr)
{
    QProcess process;
    process.start(QStringLiteral(KDWRUN_PATH), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
}

TEST(RobotTools, KdwrunExchangesWithTheRobotAfterEveryCycle)
{
    SimRobot robot;
    ASSERT_TRUE(robot.start());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("relay.kdw"));
    ASSERT_TRUE(writeFile(file, oneBlockWorkspace(44, {{"output", "2"}}, {1.0f})));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(robot.port());
    EXPECT_EQ(runKdwrun({file, QStringLiteral("--cycles"), QStringLiteral("5"), QStringLiteral("--image-port"),
                         QStringLiteral("0"), QStringLiteral("--robot"), address}),
              0);
    std::vector<std::string> engineLines;
    for (const std::string& line : robot.commandLog())
        if (!line.empty())
            engineLines.push_back(line);
    EXPECT_EQ(engineLines, std::vector<std::string>(5, "R1=1"));
    EXPECT_TRUE(robot.relay(1));
}

TEST(RobotTools, KdwrunReportsAnUnreachableRobot)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("relay.kdw"));
    ASSERT_TRUE(writeFile(file, oneBlockWorkspace(44, {{"output", "2"}}, {1.0f})));
    QString errors;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
    EXPECT_EQ(runKdwrun({file, QStringLiteral("--robot"), address}, &errors), 2);
    EXPECT_TRUE(errors.contains(QStringLiteral("Connection refused."))) << errors.toStdString();
    EXPECT_EQ(runKdwrun({file, QStringLiteral("--robot")}, &errors), 2);
}

TEST(RobotTools, SimulatorScriptAndLogAsAProgram)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("script.txt"));
    const QString log = folder.filePath(QStringLiteral("log.txt"));
    // A digital input feeding a digital output: DI0 is copied to DO1 every cycle.
    const QString file = QStringLiteral(DRASVEL_EXAMPLES_DIR "/input-to-output.kdw");
    ASSERT_TRUE(writeFile(script, QStringLiteral("# the first input is on from the start\nDI0 1\n@3 DI0 0\n")));
    const unsigned short port = freeLoopbackPort();
    QProcess simulator;
    simulator.start(QStringLiteral(KELMARIS_SIM_PATH),
                    {QStringLiteral("--port"), QString::number(port), QStringLiteral("--script"), script,
                     QStringLiteral("--log"), log});
    ASSERT_TRUE(simulator.waitForReadyRead(30000));
    EXPECT_TRUE(simulator.readAllStandardOutput().contains("listening"));
    EXPECT_EQ(runKdwrun({file, QStringLiteral("--cycles"), QStringLiteral("6"), QStringLiteral("--image-port"),
                         QStringLiteral("0"), QStringLiteral("--robot"), QStringLiteral("127.0.0.1:%1").arg(port)}),
              0);
    simulator.terminate();
    ASSERT_TRUE(simulator.waitForFinished(5000));
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The run's exchanges: its first cycle reads what the start's exchange brought. The link may
    // exchange once on its own between connecting and the start, so the input goes off after the
    // run's second or third exchange (or, with two such exchanges, its first).
    ASSERT_GE(lines.size(), 6);
    lines = lines.mid(lines.size() - 6);
    const qsizetype on = lines.lastIndexOf(QStringLiteral("DO1=1")) + 1;
    EXPECT_TRUE(on >= 1 && on <= 3) << lines.join('|').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i), i < on ? QStringLiteral("DO1=1") : QStringLiteral("DO1=0")) << i;
}

// kelmaris-sim as a process on a free port; false when it does not say it listens.
bool startSimulator(QProcess& simulator, unsigned short port)
{
    simulator.start(QStringLiteral(KELMARIS_SIM_PATH), {QStringLiteral("--port"), QString::number(port)});
    return simulator.waitForReadyRead(30000) && simulator.readAllStandardOutput().contains("listening");
}

// Reads the process's standard output until a line starts with the text; false after the time.
bool waitForLine(QProcess& process, const QByteArray& start, int timeoutMs)
{
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        seen += process.readAllStandardOutput();
        if (seen.startsWith(start) || seen.contains("\n" + start))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

TEST(RobotTools, KdwrunReportsARobotLinkLostMidRun)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("relay.kdw"));
    ASSERT_TRUE(writeFile(file, oneBlockWorkspace(44, {{"output", "2"}}, {1.0f})));
    const struct
    {
        const char* what;
        int signal;
        const char* reason; // empty: any reason
    } cases[] = {
        {"simulator stopped", SIGSTOP, "Kelmaris has not been sending anything for more than 2000 milliseconds."},
        {"simulator killed", SIGKILL, ""},
    };
    for (const auto& c : cases) {
        QProcess simulator;
        const unsigned short port = freeLoopbackPort();
        ASSERT_TRUE(startSimulator(simulator, port)) << c.what;
        QProcess kdwrun;
        // Paced, a million cycles would run for hours: only the lost link can end the run.
        kdwrun.start(QStringLiteral(KDWRUN_PATH),
                     {file, QStringLiteral("--paced"), QStringLiteral("--cycles"), QStringLiteral("1000000"),
                      QStringLiteral("--image-port"), QStringLiteral("0"), QStringLiteral("--robot"),
                      QStringLiteral("127.0.0.1:%1").arg(port)});
        EXPECT_TRUE(waitForLine(kdwrun, "cycle 3 ", 20000)) << c.what << kdwrun.readAllStandardError().constData();
        ::kill(static_cast<pid_t>(simulator.processId()), c.signal);
        const bool ended = kdwrun.waitForFinished(20000);
        if (!ended)
            kdwrun.kill();
        kdwrun.waitForFinished();
        ::kill(static_cast<pid_t>(simulator.processId()), SIGKILL);
        simulator.waitForFinished();
        const QString errors = QString::fromUtf8(kdwrun.readAllStandardError());
        ASSERT_TRUE(ended) << c.what;
        EXPECT_EQ(kdwrun.exitCode(), 2) << c.what;
        // The last line; the toolkit may say something of its own before.
        const QString lastLine = errors.trimmed().section(QLatin1Char('\n'), -1);
        EXPECT_TRUE(lastLine.startsWith(QStringLiteral("kdwrun: robot link lost: ") + QLatin1String(c.reason)))
            << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(errors.endsWith(QLatin1Char('\n'))) << c.what;
    }
}

TEST(RobotTools, SimulatorRefusesBadArguments)
{
    const QStringList bad[] = {{},
                               {QStringLiteral("--port"), QStringLiteral("0")},
                               {QStringLiteral("--port"), QStringLiteral("4000"), QStringLiteral("--script"),
                                QStringLiteral("/nonexistent/script")},
                               {QStringLiteral("--bogus")}};
    for (const QStringList& arguments : bad) {
        QProcess simulator;
        simulator.start(QStringLiteral(KELMARIS_SIM_PATH), arguments);
        ASSERT_TRUE(simulator.waitForFinished(5000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(simulator.exitCode(), 2) << arguments.join(' ').toStdString();
    }
    QProcess help;
    help.start(QStringLiteral(KELMARIS_SIM_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(5000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("[@N] NAME VALUE"));
}

} // namespace
