// The workspace files of the block tests run through the kdwrun program as a separate
// process: each must load there and give the rows it gives in the block tests.
#include "blocks/tests/ProgramRun_helper.h"
#include "blocks/tests/WorkspaceCases_helper.h"

#include "programs/documents/State.h"
#include "programs/model/Node.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs kdwrun in the folder; a run that does not end counts as a failure of the caller.
struct RunnerResult
{
    // Stays false unless the process ended normally within the bound. A crash or a hang counts the
    // same.
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;
};

RunnerResult runRunner(const QStringList& arguments, const QString& folder = QString())
{
    QProcess process;
    // An empty folder leaves the child in the test's own working directory.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(KDWRUN_PATH), arguments);
    RunnerResult result;
    // exitCode is read even when finished is false, so callers must check finished first, as every
    // test here does.
    result.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

class WorkspaceBlocksThroughTheRunner : public testing::TestWithParam<WorkspaceCase>
{ };

TEST_P(WorkspaceBlocksThroughTheRunner, GiveTheRowsOfTheBlockTests)
{
    const WorkspaceCase& c = GetParam();
    ProgramRun scratch(QString::fromLatin1(c.file));
    scratch.writeInput(c.input);
    // The workspace is read from the data path, but kdwrun runs in the scratch folder where the
    // input was just written, the same folder whose output expectRows then reads.
    const RunnerResult result = runRunner(
        {ProgramRun::dataPath(QString::fromLatin1(c.file)), QStringLiteral("--cycles"), QString::number(c.cycles)},
        scratch.scratchPath(QString()));
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(result.exitCode, 0) << "the runner did not load " << c.file << ": " << result.errors.toStdString();
    expectRows(scratch.output(), c);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkspaceBlocksThroughTheRunner, testing::ValuesIn(workspaceCases()),
                         [](const testing::TestParamInfo<WorkspaceCase>& info) {
                             // Names come from the case and its index, so each instance is told
                             // apart in the test report.
                             return workspaceCaseName(info.param, info.index);
                         });

TEST(WorkspaceRunnerSave, BlocksAreSavedWithTheirParametersAndNewMaintypes)
{
    for (const char* file : {"allkinds.kdw", "logic.kdw", "transfer.kdw", "vectorconst.kdw"}) {
        SCOPED_TRACE(file);
        // Each file is loaded in-process, saved by kdwrun and loaded again. Cycle blocks are then
        // compared by index, so the save must keep their order as well as their maintypes and
        // parameters.
        ProgramRun original(QString::fromLatin1(file));
        ASSERT_TRUE(original.loaded());
        const QString saved = original.scratchPath(QStringLiteral("saved.kdw"));
        const RunnerResult result =
            runRunner({ProgramRun::dataPath(QString::fromLatin1(file)), QStringLiteral("--save"), saved});
        ASSERT_TRUE(result.finished);
        ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();

        ProgramRun reloaded(saved);
        ASSERT_TRUE(reloaded.loaded());
        ASSERT_EQ(reloaded.state().cycleBlocks().size(), original.state().cycleBlocks().size());
        for (int i = 0; i < original.state().cycleBlocks().size(); ++i) {
            const Node* before = original.state().cycleBlocks()[i];
            const Node* after = reloaded.state().cycleBlocks()[i];
            EXPECT_EQ(after->type()->maintype(), before->type()->maintype());
            EXPECT_EQ(after->parameters(), before->parameters()) << "block " << i;
        }
        QFile text(saved);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        // The saved text itself is checked, not only what a reload makes of it.
        EXPECT_FALSE(text.readAll().contains("maintype=\"39\""));
    }
}

TEST(WorkspaceRunnerExit, TheFirstTrueExitEndsTheRunAndIsPrinted)
{
    ProgramRun scratch(QStringLiteral("exit.kdw"));
    // Five cycles are asked for, but the run must stop at the first exit that turns true. That is
    // cycle 2 with these two input rows, and no cycle 3 may be printed.
    scratch.writeInput({"0\t0\t0", "0\t0\t0.7"});
    const RunnerResult result =
        runRunner({ProgramRun::dataPath(QStringLiteral("exit.kdw")), QStringLiteral("--cycles"), QStringLiteral("5")},
                  scratch.scratchPath(QString()));
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.output.contains(QLatin1String("cycle 2 exit 3"))) << result.output.toStdString();
    EXPECT_FALSE(result.output.contains(QLatin1String("cycle 3"))) << result.output.toStdString();
}

} // namespace
