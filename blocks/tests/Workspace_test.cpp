// Every computing block kind run from a workspace file: a value-file reader feeds the
// blocks with one input line per cycle and a value-file writer records their outputs,
// one line per cycle. The workspace runner's tests run the same files through it.
#include "blocks/tests/ProgramRun_helper.h"
#include "blocks/tests/WorkspaceCases_helper.h"

#include "programs/documents/State.h"
#include "programs/model/Node.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each case names a workspace file, the input lines, the number of cycles and the rows expected
// from the writer.
class WorkspaceBlocks : public testing::TestWithParam<WorkspaceCase>
{ };

TEST_P(WorkspaceBlocks, InProgram)
{
    const WorkspaceCase& c = GetParam();
    ProgramRun run(QString::fromLatin1(c.file));
    ASSERT_TRUE(run.loaded());
    run.writeInput(c.input);
    // A run of c.cycles cycles must end with 0, the code that exit.kdw's tests below expect when
    // no exit fires.
    EXPECT_EQ(run.run(c.cycles), 0);
    run.stop();
    expectRows(run.output(), c);
}

// Returns n copies of line, or an empty list when n is 0 or less.
QStringList repeat(const QString& line, int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(line);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkspaceBlocks, testing::ValuesIn(workspaceCases()),
                         [](const testing::TestParamInfo<WorkspaceCase>& info) {
                             // Test names come from each case and its index, so a failure names
                             // the block kind.
                             return workspaceCaseName(info.param, info.index);
                         });

TEST(WorkspaceReader, LongAndUnterminatedLinesLoseNothing)
{
    // 3000 zeros before "30" still have to read as 30, and the last line has no newline yet must
    // still arrive. The third cycle has no input left and gives all zeros.
    const QByteArray longLine = "5\t2\t10\t20\t" + QByteArray(3000, '0') + "30\n";
    const QByteArray lastLine = "5\t2\t10\t20\t40";
    ProgramRun run(QStringLiteral("multiplexer.kdw"));
    ASSERT_TRUE(run.loaded());
    QFile input(run.scratchPath(QStringLiteral("in.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(longLine + lastLine);
    input.close();
    run.run(3);
    run.stop();
    EXPECT_EQ(run.output(), (QStringList {"0\t0\t5\t30", "0\t0\t5\t40", "0\t0\t0\t0"}));
}

// expectedExit is what run returns and expectedCycle is what exitCycle reports; both are 0 when no
// exit fires.
struct ExitCase
{
    QStringList input;
    int expectedExit;
    int expectedCycle;
};

TEST(WorkspaceExit, FirstTrueExitInBlockOrderEndsTheProgram)
{
    // 0.49 does not end the program but 0.5 does, in cycle 3. The second row sets both later
    // columns to 0.5 and expects exit 2, the earlier one. Three zero rows run 5 cycles without an
    // exit.
    const ExitCase cases[] = {
        {{"0\t0\t0", "0.49\t0\t0", "0.5\t0\t0"}, 1, 3},
        {{"0\t0.5\t0.5"}, 2, 1},
        {{"0\t0\t1"}, 3, 1},
        {repeat(QStringLiteral("0\t0\t0"), 3), 0, 0},
    };
    for (const ExitCase& c : cases) {
        ProgramRun run(QStringLiteral("exit.kdw"));
        ASSERT_TRUE(run.loaded());
        run.writeInput(c.input);
        // Joining the input with | tells which case failed.
        EXPECT_EQ(run.run(5), c.expectedExit) << c.input.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(run.exitCycle(), c.expectedCycle) << c.input.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
