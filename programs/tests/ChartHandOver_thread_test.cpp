// Charts on the threaded engine: the hand-over after a program's exit runs on the cycle
// thread while the GUI thread ticks the chart and shows the icons it was sent.

#include "programs/tests/chart_helper.h"
#include "programs/tests/program_helper.h"

#include "platform/ManualClock.h"
#include "programs/canvas/EmbeddedImages.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/StateProcessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Runs sequence charts on a StateProcessor whose cycles wait on a ManualClock, so the test decides
// when the cycle thread moves on while the test thread plays the GUI. SetUp installs a fresh
// engine that posts its events through recordEvent. TearDown turns auto advance on before stopping
// charts and threads, so nothing stays parked on the clock. The helpers write program and chart
// files into the fixture's folder, load the chart through the manager, and read back the active
// elements, a program's first cycle block and whether an element shows the run icon. Each test
// alternates waking the clock with ticks and delivery of posted events.
class ChartEngine : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Empties the journal before the engine exists, so a later waitFor can only match entries
        // from this test.
        journal().clear();
        StateProcessor::Options options;
        // Cycle timing goes through the manual clock, so a cycle runs only when the test wakes the
        // sleepers or turns on auto advance.
        options.clock = &clock;
        options.realtime = false;
        engine = std::make_unique<StateProcessor>(options);
        engine->setEventPoster(recordEvent);
        // The engine is registered through the static install; TearDown clears that registration
        // before the unique_ptr destroys the engine, so it never points at a deleted object.
        StateProcessor::install(engine.get());
    }

    void TearDown() override
    {
        // Auto advance first lets threads sleeping on the clock run on, so stopping the charts and
        // threads below does not depend on a wake the test no longer gives.
        clock.setAutoAdvance(true);
        stopAllStateCharts();
        engine->stopThreads();
        ChartTest::TearDown();
        StateProcessor::install(nullptr);
        engine.reset();
    }

    // Writes "<name>.kdw" as a program ending through exit `code` in step `after`, and returns the
    // markup of a program element with id `id` at (x, 60) that refers to it.
    QString block(unsigned id, int x, const QString& name, int after, int code)
    {
        EXPECT_TRUE(writeFile(folder.filePath(name + QStringLiteral(".kdw")), chartfile::program(after, code)));
        return chartfile::stateblock(id, x, 60, QString(), name + QStringLiteral(".kdw"), name);
    }

    StateChart* loadChart(const QString& body)
    {
        const QString fileName = folder.filePath(QStringLiteral("chart.kdw"));
        EXPECT_TRUE(writeFile(fileName, chartfile::chart(body)));
        WorkspaceFile file;
        EXPECT_TRUE(file.read(fileName));
        // The chart has no parent; a failed load returns null, which each test checks with
        // ASSERT_TRUE.
        return manager.loadStateChart(nullptr, fileName, file.root());
    }

    ExitAfterBlock* blockOf(const QString& name)
    {
        // The casts assume the file loaded as a State whose first cycle block is the
        // ExitAfterBlock with the starts and count counters.
        auto* program = static_cast<State*>(manager.stateByFileName(folder.filePath(name + QStringLiteral(".kdw"))));
        return static_cast<ExitAfterBlock*>(program->cycleBlocks().first());
    }

    // Active elements in stateBlocks order, by their type name.
    static QStringList inControl(const StateChart* chart)
    {
        QStringList names;
        for (StateBlock* element : chart->stateBlocks()) {
            if (element->isActive())
                names << element->type()->name();
        }
        return names;
    }

    static bool showsRunIcon(StateBlock* element)
    {
        // Compares the rendered images, so the icon must match the embedded run picture pixel for
        // pixel.
        return element->iconItem()->icon().toImage()
            == EmbeddedImages::pixmap(QStringLiteral("stateblock_run.png")).toImage();
    }

    // ASSERT_TRUE in a void helper only leaves the helper, so the calling test goes on after a
    // failed wait.
    void waitForCycleEnd() { ASSERT_TRUE(clock.waitForSleepers(2)) << "the engine threads did not reach their sleep"; }

    ManualClock clock;
    RecordingComCenter comCenter;
    std::unique_ptr<StateProcessor> engine;
};

TEST_F(ChartEngine, TheHandOverRunsOnTheCycleThread)
{
    // Start feeds p; p's output 1 (exit B) leads to q. p ends through exit 2 in step 2, and q
    // through exit 1 in step 2, with no transition on q.
    StateChart* chart =
        loadChart(chartfile::start(1, 30, 60) + block(2, 120, QStringLiteral("p"), 2, 2)
                  + block(3, 240, QStringLiteral("q"), 2, 1) + chartfile::net(1, 1, 0, 2) + chartfile::net(2, 2, 1, 3));
    ASSERT_TRUE(chart);
    StateBlock* p = chart->stateBlocks().at(0);
    StateBlock* q = chart->stateBlocks().at(1);
    chart->start(nullptr);
    waitForCycleEnd();
    EXPECT_EQ(inControl(chart), QStringList({QStringLiteral("p")}));
    chart->stepTimerTimeout();

    // The tick above came while p was in control.
    clock.wakeSleepers(); // cycle 2: p ends through exit B, q takes over on the cycle thread
    waitForCycleEnd();
    EXPECT_EQ(inControl(chart), QStringList({QStringLiteral("q")}));
    EXPECT_EQ(blockOf(QStringLiteral("q"))->count, 1) << "q steps in the cycle of the hand-over";
    // Icon changes made on the cycle thread arrive as posted events and show only once they are
    // delivered here.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(showsRunIcon(p));
    EXPECT_TRUE(showsRunIcon(q)) << "the icon change was posted to the GUI thread";
    chart->stepTimerTimeout();
    EXPECT_TRUE(chart->isTicking());

    clock.setAutoAdvance(true); // cycle 3: q ends through exit A, and the run ends
    // With auto advance the remaining cycles run without wakes, and the test blocks until the
    // journal records the event.
    ASSERT_TRUE(journal().waitFor(QStringLiteral("event:1012")));
    EXPECT_TRUE(inControl(chart).isEmpty());
    chart->stepTimerTimeout();
    EXPECT_FALSE(chart->isTicking());
    // Only the two ticks taken while a program was in control count; the third found none and
    // stopped the chart.
    EXPECT_EQ(chart->stepCount(), 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(showsRunIcon(q));
}

TEST_F(ChartEngine, ASelfLoopingProgramRunsWhileTheChartTicksAndStops)
{
    // p ends through exit 1 in step 1, and its output 0 leads back to p, so the cycle thread
    // restarts it again and again.
    StateChart* chart = loadChart(chartfile::start(1, 30, 60) + block(2, 120, QStringLiteral("p"), 1, 1)
                                  + chartfile::net(1, 1, 0, 2) + chartfile::net(2, 2, 0, 2));
    ASSERT_TRUE(chart);
    clock.setAutoAdvance(true);
    chart->start(nullptr);
    // The GUI thread ticks and shows icons while the cycle thread restarts p, however the two
    // threads share the machine (20 s: a safety limit).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends at 200 restarts of p, or after 20 s so that a stalled engine fails the test instead of
    // hanging it.
    while (blockOf(QStringLiteral("p"))->starts < 200 && std::chrono::steady_clock::now() < limit) {
        chart->stepTimerTimeout();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_GE(blockOf(QStringLiteral("p"))->starts, 200);
    EXPECT_TRUE(chart->isTicking()) << "a program in control keeps the chart running";
    // The stop comes from the test thread while the cycle thread may be restarting p; the wait
    // below makes sure the run has wound down before checking for running programs.
    chart->stop();
    EXPECT_FALSE(chart->isTicking());
    ASSERT_TRUE(journal().waitFor(QStringLiteral("event:1012")));
    EXPECT_TRUE(runningStates().isEmpty());
}

} // namespace
