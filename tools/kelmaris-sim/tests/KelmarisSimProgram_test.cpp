// kelmaris-sim's command line: the version, the reasons it gives when it cannot start, and
// its end when its client switches the robot off.
#include "DrasvelVersion.h"
#include "kelmariscom/KelmarisCom.h"
#include "kelmariscom/sim/SimRobot.h"
#include "kelmariscom/tests/link_helper.h"
#include "tools/kelmaris-sim/tests/sim_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Upper bound for each wait on the connection and on the process in the switch-off test.
constexpr int waitMs = 10000;

TEST(KelmarisSimProgram, PrintsTheVersion)
{
    const Finished run = runProgram(QStringLiteral(KELMARIS_SIM_PATH), {QStringLiteral("--version")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, QStringLiteral("kelmaris-sim " DRASVEL_VERSION "\n"));
}

TEST(KelmarisSimProgram, SaysWhyItCannotStart)
{
    SimRobot holder; // a robot on a port, so that nobody else can listen there
    // Started without arguments; its port() is then the one it got, and is busy for the "Address
    // already in use" case.
    ASSERT_TRUE(holder.start());
    const QString taken = QString::number(holder.port());
    // A port for the cases that must fail for reasons other than the port.
    const QString port = QString::number(freeLoopbackPort());
    QTemporaryDir folder;
    // Each case gives arguments, the expected exit status and the exact standard error text.
    // Listening failures give 1, usage and file errors give 2.
    const struct
    {
        QStringList arguments;
        int status;
        QString message;
    } cases[] = {
        {{"--port", port, "--address", "bogus"},
         1,
         "kelmaris-sim: cannot listen on bogus:" + port + ": not an IPv4 address such as 127.0.0.1\n"},
        {{"--port", taken}, 1, "kelmaris-sim: cannot listen on 127.0.0.1:" + taken + ": Address already in use\n"},
        {{"--port", port, "--address", "192.0.2.1"},
         1,
         "kelmaris-sim: cannot listen on 192.0.2.1:" + port + ": Cannot assign requested address\n"},
        {{"--port", port, "--script", "/nonexistent/script"},
         2,
         "kelmaris-sim: cannot read /nonexistent/script: No such file or directory\n"},
        {{"--port", port, "--script", folder.path()},
         2,
         "kelmaris-sim: cannot read " + folder.path() + ": Is a directory\n"},
        {{"--port", port, "--log", "/nonexistent/log"},
         2,
         "kelmaris-sim: cannot write /nonexistent/log: No such file or directory\n"},
        {{"--port", port, "--pose", "1,2"}, 2, "kelmaris-sim: not a pose X,Y,PHI: 1,2\n"},
        {{"--port", port, "--pose", "1,2,x"}, 2, "kelmaris-sim: not a pose X,Y,PHI: 1,2,x\n"},
        // Usage errors, the program named by its name.
        {{"--port", port, "--bogus"}, 2, "kelmaris-sim: unknown option --bogus\nTry kelmaris-sim --help.\n"},
        {{"--port"}, 2, "kelmaris-sim: --port takes a value\nTry kelmaris-sim --help.\n"},
        {{"--port", port, "extra"}, 2, "kelmaris-sim: unexpected argument extra\nTry kelmaris-sim --help.\n"},
        {{}, 2, "kelmaris-sim: --port P is required. Try kelmaris-sim --help.\n"},
    };
    // Every case runs even when an earlier one fails, and each failure names its arguments.
    for (const auto& c : cases) {
        const Finished run = runProgram(QStringLiteral(KELMARIS_SIM_PATH), c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.errors, c.message) << c.arguments.join(' ').toStdString();
    }
}

// A robot told to switch off closes the connection and is gone: the program ends.
TEST(KelmarisSimProgram, EndsWhenTheClientSwitchesTheRobotOff)
{
    // Starts kelmaris-sim on a free loopback port and waits until it says it is listening.
    SimProcess sim;
    ASSERT_TRUE(sim.listening());
    KelmarisCom link;
    link.setImagePort(freeLoopbackPort());
    CallbackRecorder recorder(link);
    // Declared after the recorder, so it is destroyed first. The link is closed before the
    // recorder goes, whether the test ends normally or at a failed assertion.
    struct Closer
    {
        KelmarisCom& link;
        ~Closer() { link.close(); } // before the recorder goes
    } closer {link};
    link.connectToHost(sim.address().toStdString());
    ASSERT_TRUE(recorder.waitFor("connected", waitMs));
    // The simulated robot then closes the connection, and main's wait loop ends through
    // waitForShutdown.
    link.setShutdown();
    EXPECT_TRUE(recorder.waitFor("closed", waitMs));
    // Exit code 0 and the "switched off" line come from main's shutdownRequested branch.
    ASSERT_TRUE(sim.process().waitForFinished(waitMs));
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
    EXPECT_TRUE(sim.process().readAllStandardOutput().contains("switched off"));
}

} // namespace
