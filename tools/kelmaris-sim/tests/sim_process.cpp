/*
 * Starts programs as child processes for the tests. runProgram runs one to its end and collects
 * what it printed, and SimProcess keeps kelmaris-sim listening on a free loopback port until the
 * object is destroyed.
 */
#include "tools/kelmaris-sim/tests/sim_process.h"

#include "kelmariscom/tests/link_helper.h"

namespace {
constexpr int waitMs = 60000;
}

Finished runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Finished result;
    // On timeout the process is killed and status stays -1; what it printed so far is still read.
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished();
    } else {
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

SimProcess::SimProcess(const QStringList& extraArguments) : port(freeLoopbackPort())
{
    sim.start(QStringLiteral(KELMARIS_SIM_PATH),
              QStringList {QStringLiteral("--port"), QString::number(port)} + extraArguments);
    QByteArray said;
    // Reads until "listening" appears, or until a minute passes with no output, which leaves ready
    // false.
    while (!ready && sim.waitForReadyRead(waitMs)) {
        said += sim.readAllStandardOutput();
        ready = said.contains("listening");
    }
}

SimProcess::~SimProcess()
{
    if (sim.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets main stop the robot cleanly; kill follows only when that takes over a minute.
    sim.terminate();
    if (!sim.waitForFinished(waitMs))
        sim.kill();
    sim.waitForFinished();
}

QString SimProcess::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}
