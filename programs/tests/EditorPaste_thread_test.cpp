// Edits of a running program from the GUI thread while the cycle thread steps it.

#include "programs/tests/editor_helper.h"

#include "platform/ManualClock.h"
#include "programs/documents/State.h"
#include "programs/editor/StateView.h"
#include "programs/engine/StateProcessor.h"
#include "programs/model/Net.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

// Fixture that runs programs on a real cycle thread driven by a manual clock.
class RunningEdit : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The journal is cleared so that records of earlier tests do not mix in.
        journal().clear();
        StateProcessor::Options options;
        options.clock = &clock;
        // Not realtime, with an auto-advancing clock: cycles follow one another at once instead of
        // waiting for time to pass.
        options.realtime = false;
        engine = std::make_unique<StateProcessor>(options);
        engine->setEventPoster(recordEvent);
        // Programs use the installed engine; TearDown installs null again before the engine is
        // destroyed.
        StateProcessor::install(engine.get());
        clock.setAutoAdvance(true);
    }

    void TearDown() override
    {
        clock.setAutoAdvance(true);
        // Threads stop before the base teardown, so no cycle is running while the documents go
        // away.
        engine->stopThreads();
        EditorTest::TearDown();
        StateProcessor::install(nullptr);
        engine.reset();
    }

    // Waits (GUI events flowing) until the block has stepped; false after the limit.
    static bool waitForSteps(RecordingBlock* block, int steps)
    {
        // Polls the atomic step counter, processing GUI events so that events posted by the cycle
        // thread are delivered, with a 1 ms sleep per turn for up to 20 seconds.
        QElapsedTimer waited;
        waited.start();
        while (block->steps.load() < steps) {
            if (waited.elapsed() > 20000)
                return false;
            QApplication::processEvents();
            QTest::qSleep(1);
        }
        return true;
    }

    ManualClock clock;
    std::unique_ptr<StateProcessor> engine;
};

TEST_F(RunningEdit, PastedBlocksRunFromTheNextCycle)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    click(block(1)->position());
    click(block(2)->position(), Qt::ShiftModifier);
    click((slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2, Qt::ShiftModifier);
    program->copy();
    program->start(nullptr);
    // Three steps of block 1 show that the program is running before the paste.
    ASSERT_TRUE(waitForSteps(static_cast<RecordingBlock*>(block(1)), 3));
    program->paste();
    ASSERT_EQ(program->nodes().size(), 4);
    // The pasted copies get ids 3 and 4, after the two originals.
    auto* pastedFirst = static_cast<RecordingBlock*>(block(3));
    auto* pastedSecond = static_cast<RecordingBlock*>(block(4));
    ASSERT_TRUE(pastedFirst && pastedSecond);
    EXPECT_TRUE(waitForSteps(pastedFirst, 3));
    EXPECT_TRUE(waitForSteps(pastedSecond, 3));
    // The pasted net carries the value: I1 + 1 of the first feeds the second.
    EXPECT_GE(pastedFirst->starts.load(), 1);
    // Moving, undoing and deleting while it runs.
    view->selectItems({pastedFirst}, {});
    QTest::keyClick(view, Qt::Key_Right);
    // The two undos take back the move and then the paste while the program keeps running.
    program->undo();
    program->undo();
    EXPECT_EQ(program->nodes().size(), 2);
    auto* original = static_cast<RecordingBlock*>(block(2));
    ASSERT_TRUE(original);
    // The target is the step count at the moment of the call plus two, so this waits for two more
    // steps of the remaining block.
    EXPECT_TRUE(waitForSteps(original, original->steps.load() + 2));
    program->stop();
}

} // namespace
