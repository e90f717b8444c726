// drasvel and the simulated robot as two processes, as a user runs them: the program named
// on the command line starts once the connection to the address given stands, an ordinary
// user is told once why its cycle has no real-time scheduling, and a termination request
// closes drasvel as the user would.
#include "kelmariscom/tests/link_helper.h"
#include "platform/tests/scheduling_helper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Waits until the file holds the text; false after the limit.
bool waitForText(const QString& path, const QString& text, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!fileText(path).contains(text)) {
        if (waited.elapsed() > limitMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The simulated robot, copying its scripted input 0 to output 1 once a program runs, and
// drasvel started against it on the example that does so, its program started once connected.
class ExampleSession
{
public:
    ExampleSession()
    {
        writeFile(m_folder.filePath(QStringLiteral("script.txt")), "DI0 1\n");
        m_simulator.start(QStringLiteral(KELMARIS_SIM_PATH),
                          {QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--script"),
                           m_folder.filePath(QStringLiteral("script.txt")), QStringLiteral("--log"), log()});
        m_simulator.waitForReadyRead(5000);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    }
    ~ExampleSession()
    {
        m_simulator.terminate();
        m_simulator.waitForFinished(5000);
    }
    ExampleSession(const ExampleSession&) = delete;
    ExampleSession& operator=(const ExampleSession&) = delete;

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString log() const { return path(QStringLiteral("exchanges.txt")); }
    unsigned short port() const { return m_port; }
    QProcessEnvironment& environment() { return m_environment; }
    bool simulatorEnded() { return m_simulator.state() == QProcess::NotRunning || m_simulator.waitForFinished(5000); }
    void stopSimulator() { m_simulator.terminate(); }

    void startDrasvel(QProcess& drasvel)
    {
        drasvel.setProcessEnvironment(m_environment);
        drasvel.start(QStringLiteral(DRASVEL_BINARY),
                      {QStringLiteral("/ip:127.0.0.1:%1").arg(m_port),
                       QStringLiteral(DRASVEL_EXAMPLES_DIR "/input-to-output.kdw"), QStringLiteral("/autostart")});
    }
    // Only a running program sets DO1 from the scripted input.
    bool programRan() const { return waitForText(log(), QStringLiteral("DO1=1"), 30000); }

private:
    QTemporaryDir m_folder;
    unsigned short m_port = freeLoopbackPort();
    QProcess m_simulator;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// Asks drasvel to end as a desktop does; false when it does not.
bool terminate(QProcess& drasvel)
{
    drasvel.terminate();
    if (drasvel.waitForFinished(15000))
        return true;
    drasvel.kill();
    drasvel.waitForFinished(5000);
    return false;
}

TEST(RobotSession, CommandLineProgramStartsOnConnectAndTerminationClosesCleanly)
{
    ExampleSession session;
    QProcess drasvel;
    session.startDrasvel(drasvel);
    ASSERT_TRUE(drasvel.waitForStarted(5000));

    const bool programRan = session.programRan();
    const bool drasvelEnded = terminate(drasvel);
    session.stopSimulator();
    EXPECT_TRUE(session.simulatorEnded());

    EXPECT_TRUE(programRan) << fileText(session.log()).toStdString() << drasvel.readAllStandardError().toStdString();
    ASSERT_TRUE(drasvelEnded);
    EXPECT_EQ(drasvel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(drasvel.exitCode(), 0);
    // Closed as the user would: the settings keep the address it connected to.
    EXPECT_TRUE(fileText(session.path(QStringLiteral("config/KelmarisView/drasvel.ini")))
                    .contains(QStringLiteral("127.0.0.1:%1").arg(session.port())));
}

// An ordinary user on a German desktop without rtkit: neither a raised process priority nor
// real-time scheduling is granted. The program runs all the same, and standard error says
// once, in one line, that the cycle runs without real-time scheduling, why, and where to read
// how to grant it; the refused process priority is not what the user is told.
TEST(RobotSession, anOrdinaryUserIsToldOnceThatTheCycleRunsWithoutRealTimeScheduling)
{
    ExampleSession session;
    session.environment().insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    session.environment().insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    session.environment().remove(QStringLiteral("LANGUAGE"));
    // A system bus where there is none, so that no real rtkit answers.
    session.environment().insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                 QStringLiteral("unix:path=") + session.path(QStringLiteral("no-bus")));
    QProcess drasvel;
    drasvel.setChildProcessModifier(dropSchedulingRights);
    session.startDrasvel(drasvel);
    ASSERT_TRUE(drasvel.waitForStarted(5000));
    const bool programRan = session.programRan();
    EXPECT_TRUE(terminate(drasvel));
    EXPECT_TRUE(programRan) << fileText(session.log()).toStdString();

    const QStringList lines = QString::fromUtf8(drasvel.readAllStandardError()).split(QLatin1Char('\n'));
    const QStringList told = lines.filter(QStringLiteral("Echtzeit"));
    ASSERT_EQ(told.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    for (const char* part : {"Der 20-ms-Zyklus läuft ohne Echtzeit-Scheduling", "keine Verbindung zum Nachrichtenbus",
                             "no-bus", "README.md"})
        EXPECT_TRUE(told.first().contains(QString::fromUtf8(part))) << part << " in " << told.first().toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("priority"), Qt::CaseInsensitive).isEmpty())
        << lines.join(QLatin1Char('\n')).toStdString();
}

// The same user connected to the robot, a program open but not started, closes drasvel again: no
// cycle ran, so nothing is said about its scheduling, not even as the engine stops at the end.
TEST(RobotSession, aUserWhoRunsNoProgramIsToldNothingAboutRealTimeScheduling)
{
    ExampleSession session;
    session.environment().insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                 QStringLiteral("unix:path=") + session.path(QStringLiteral("no-bus")));
    QProcess drasvel;
    drasvel.setChildProcessModifier(dropSchedulingRights);
    drasvel.setProcessEnvironment(session.environment());
    drasvel.start(QStringLiteral(DRASVEL_BINARY),
                  {QStringLiteral("/ip:127.0.0.1:%1").arg(session.port()),
                   QStringLiteral(DRASVEL_EXAMPLES_DIR "/input-to-output.kdw")});
    ASSERT_TRUE(drasvel.waitForStarted(5000));
    // The link's own exchange while no program runs writes a line of the robot's log.
    const bool connected = waitForText(session.log(), QStringLiteral("\n"), 30000);
    EXPECT_TRUE(terminate(drasvel));
    EXPECT_TRUE(connected) << fileText(session.log()).toStdString();

    const QString errors = QString::fromUtf8(drasvel.readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("real-time")) || errors.contains(QStringLiteral("Echtzeit")))
        << errors.toStdString();
}

// Starts drasvel `count` times at once and asks process i to terminate `delayMs(i)` after the
// start. Every process must end; returns how many ended through drasvel's own handling of the
// request rather than dying of the signal while still loading its libraries.
template <typename Delay>
int terminateDuringStart(const QProcessEnvironment& environment, int count, Delay delayMs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(environment);
        processes.back()->start(QStringLiteral(DRASVEL_BINARY), QStringList());
    }
    QElapsedTimer started;
    started.start();
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(processes[i]->waitForStarted(5000));
        while (started.elapsed() < delayMs(i))
            QThread::msleep(5);
        processes[i]->terminate();
    }
    int caught = 0;
    for (int i = 0; i < count; ++i) {
        QProcess& drasvel = *processes[i];
        const bool ended = drasvel.waitForFinished(15000);
        if (!ended)
            drasvel.kill();
        EXPECT_TRUE(ended) << "terminated after " << delayMs(i) << " ms";
        if (drasvel.exitStatus() == QProcess::CrashExit && drasvel.exitCode() == SIGTERM)
            continue;
        ++caught;
        EXPECT_EQ(drasvel.exitStatus(), QProcess::NormalExit) << "terminated after " << delayMs(i) << " ms";
        EXPECT_EQ(drasvel.exitCode(), 0) << "terminated after " << delayMs(i) << " ms";
    }
    return caught;
}

// A termination request ends drasvel whenever it comes: during the splash screen, while the
// splash screen waits for the window, or once the window is up. Many at once, so some land
// in each of these moments. How long the libraries take to load depends on the machine and
// its load, so when too few requests reached drasvel's own code the round is repeated with
// the requests spread over a longer start.
TEST(RobotSession, TerminationAtAnyMomentOfTheStartEndsDrasvel)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    constexpr int processCount = 16;
    int caught = 0;
    for (int stretch = 1; stretch <= 8 && caught < processCount / 2 && !HasFailure(); stretch *= 2)
        caught +=
            terminateDuringStart(environment, processCount, [stretch](int i) { return stretch * (300 + i * 80); });
    EXPECT_GE(caught, processCount / 2);
}

} // namespace
