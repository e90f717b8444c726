#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool writeScript(const QString& path, const QByteArray& body)
{
    // Creates the parent folder: everything before the last slash.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return false;
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Ended, or a zombie that nobody has reaped yet.
bool hasEnded(qint64 pid)
{
    // A missing /proc entry counts as ended. The state letter follows ") ", and lastIndexOf is
    // used because the command name in parentheses may itself contain ')'; "1234 (sh) Z ..."
    // counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

bool endsSoon(qint64 pid)
{
    // Polls for up to about 10 s, then checks one last time.
    for (int i = 0; i < 1000 && !hasEnded(pid); ++i)
        QThread::msleep(10);
    return hasEnded(pid);
}

struct ScriptRun
{
    // Stays -1 when setting up the tree fails or the script does not finish within 60 s.
    int exitCode = -1;
    QStringList lines;
};

// run.sh in a tree of its own, beside stand-ins for the package check, cmake, the simulator
// (whose body is given) and drasvel (which prints its arguments and ends with status 3).
ScriptRun runScript(const QTemporaryDir& tree, const QByteArray& simulator)
{
    ScriptRun run;
    const QString root = tree.path();
    if (!QDir(root).mkpath(QStringLiteral("scripts"))
        || !QFile::copy(QStringLiteral(RUN_SCRIPT), root + QStringLiteral("/scripts/run.sh"))
        || !writeScript(root + QStringLiteral("/scripts/install-deps.sh"), "exit 0\n")
        || !writeScript(root + QStringLiteral("/stand-ins/cmake"), "exit 0\n")
        || !writeScript(root + QStringLiteral("/build/run/app/drasvel"), "echo \"drasvel $*\"\nexit 3\n")
        || !writeScript(root + QStringLiteral("/build/run/tools/kelmaris-sim/kelmaris-sim"),
                        "echo $$ > \"" + root.toUtf8() + "/simulator.pid\"\n" + simulator))
        return run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       root + QStringLiteral("/stand-ins:") + environment.value(QStringLiteral("PATH")));
    process.setProcessEnvironment(environment);
    // Merged channels put the simulator's stderr refusal among the lines that are checked.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {root + QStringLiteral("/scripts/run.sh"), QStringLiteral("one.kdw")});
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.lines = QString::fromUtf8(process.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

TEST(RunScript, SaysWhenItsSimulatorCannotStartAndStartsDrasvelAllTheSame)
{
    struct Case
    {
        const char* name;
        QByteArray simulator;
        QStringList expectedLines; // in this order, among others
        bool startFailure; // run.sh says its simulator could not start
    };
    const QString refusal = QStringLiteral("kelmaris-sim: cannot listen on 127.0.0.1:4510: Address already in use");
    const Case cases[] = {
        // A second run.sh beside the first: the port is taken.
        {"port taken",
         "echo '" + refusal.toUtf8() + "' >&2\nexit 1\n",
         {QStringLiteral("run.sh: the simulated robot could not start (%1).").arg(refusal),
          QStringLiteral("drasvel one.kdw")},
         true},
        {"listening",
         "echo 'kelmaris-sim listening on 127.0.0.1:4510'\nexec sleep infinity\n",
         {QStringLiteral("kelmaris-sim listening on 127.0.0.1:4510"), QStringLiteral("drasvel one.kdw")},
         false},
    };
    for (const Case& c : cases) {
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const ScriptRun run = runScript(tree, c.simulator);
        const std::string output = run.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(run.exitCode, 3) << c.name << ": drasvel's status\n" << output;
        // Each expected line is looked for after the previous match. indexOf gives -1 when the
        // line is absent, which fails EXPECT_GE; a match at 4 moves from to 5.
        qsizetype from = 0;
        for (const QString& line : c.expectedLines) {
            const qsizetype at = run.lines.indexOf(line, from);
            EXPECT_GE(at, from) << c.name << ": lacks \"" << line.toStdString() << "\"\n" << output;
            from = at + 1;
        }
        EXPECT_EQ(run.lines.filter(QStringLiteral("could not start")).size(), c.startFailure ? 1 : 0) << c.name << "\n"
                                                                                                      << output;
        // The simulator ends with drasvel.
        QFile pidFile(tree.filePath(QStringLiteral("simulator.pid")));
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(endsSoon(pidFile.readAll().trimmed().toLongLong())) << c.name;
    }
}

} // namespace
