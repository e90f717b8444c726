/*
 * Tests the editor's undo history through the EditorTest fixture: edits made by simulated input or
 * direct program calls are grouped, and undo and redo are checked against documentState snapshots,
 * undo and redo counts, ids and positions. They cover the grouping rules, the cap on kept groups,
 * deleted blocks and nets coming back with their ids, datatips on restored blocks, and the history
 * being dropped when a step can't be undone.
 */
#include "programs/tests/editor_helper.h"

#include "programs/canvas/Datatip.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/documents/State.h"
#include "programs/editor/StateView.h"
#include "programs/editor/UndoStack.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

class Undo : public EditorTest
{
protected:
    // The static_cast assumes the program's undo stack is an UndoStack, to reach its counts.
    UndoStack* stack() const { return static_cast<UndoStack*>(program->undoStack()); }

    // Three blocks: 1 feeds inputs of 2 and of 3 through one net with a junction.
    QString branchedProgram() const
    {
        return workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 60)
            + workspace::node(3, RecordingBlock::kind, 240, 240) + workspace::net(1, 1, 2) + workspace::net(2, 2, 3, 1);
    }
};

TEST_F(Undo, AnySequenceOfEditsUndoesBackToTheSameDocument)
{
    load(branchedProgram());
    alignInputWithOutput(1, 2);
    using Edit = std::function<void()>;
    // Each edit must make exactly one undo group, as the count check below requires.
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"move a block", [&] { drag(block(1)->position(), block(1)->position() + QPoint(30, 24)); }},
        {"split a line",
         [&] { doubleClick((slotPoint(1, 2, 0) + program->nets().first()->lines().first()->endPoint()) / 2); }},
        {"move the new point", [&] { QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier); }},
        {"delete block 2",
         [&] {
             view->clearSelection();
             click(block(2)->position());
             QTest::keyClick(view, Qt::Key_Delete);
         }},
        {"draw a net",
         [&] {
             click(slotPoint(1, 2, 0));
             click(slotPoint(3, 1, 0));
         }},
        {"delete everything",
         [&] {
             program->selectAll();
             QTest::keyClick(view, Qt::Key_Delete);
         }},
    };
    // Snapshot 0 is the loaded document; snapshot i follows edit i.
    std::vector<QSet<QString>> states {documentState(program)};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        states.push_back(documentState(program));
        // Each edit has to change the document, or undoing it would prove nothing.
        EXPECT_NE(states.back(), states.at(states.size() - 2));
    }
    EXPECT_EQ(stack()->undoCount(), int(edits.size()));
    // Undo walks back from the last snapshot to the first; redo then walks forward again.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        program->undo();
        EXPECT_EQ(documentState(program), states.at(i - 1)) << "after undoing edit " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        program->redo();
        EXPECT_EQ(documentState(program), states.at(i)) << "after redoing edit " << i;
    }
    // Half way back and forth again.
    program->undo();
    program->undo();
    program->redo();
    EXPECT_EQ(documentState(program), states.at(states.size() - 2));
}

TEST_F(Undo, TheHundredAndFirstGroupDropsTheOldest)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60));
    click(block(1)->position());
    // 101 moves of 6 each, one group per press.
    for (int i = 0; i < 101; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(stack()->undoCount(), UndoStack::maxGroups);
    while (!program->isUndoEmpty())
        program->undo();
    // The first step can no longer be undone.
    EXPECT_EQ(block(1)->position(), QPoint(66, 60));
    // Every undone group now sits on the redo side.
    EXPECT_EQ(stack()->redoCount(), UndoStack::maxGroups);
}

TEST_F(Undo, ADeletedBlockComesBackWithItsIdAndThenItsNets)
{
    load(branchedProgram());
    const QSet<QString> before = documentState(program);
    Node* middle = block(2);
    // Block 2 has two attached lines, one from each net.
    ASSERT_EQ(middle->attachedLines().size(), 2);
    program->beginUndoGroup();
    // Deleting the block's icon removes the block and both nets.
    program->deleteItem(middle->iconItem());
    program->endUndoGroup();
    EXPECT_FALSE(block(2));
    EXPECT_TRUE(program->nets().isEmpty());
    program->undo();
    // block(2) looks up by id, so finding it shows the id came back.
    ASSERT_TRUE(block(2));
    // The nets return after the block, reattached to it.
    EXPECT_EQ(block(2)->attachedLines().size(), 2);
    EXPECT_EQ(program->nets().size(), 2);
    EXPECT_EQ(documentState(program), before);
}

// With data shown, a block brought back by an undo or a paste shows its data as every other
// block does, also while the program runs, where only shown labels are refreshed.
TEST_F(Undo, ABlockBroughtBackShowsItsDataWhenDataIsShown)
{
    const struct
    {
        const char* what;
        std::function<Node*()> bringBack;
    } cases[] = {
        {"undo of a delete",
         [this] {
             program->beginUndoGroup();
             program->deleteItem(block(2)->iconItem());
             program->endUndoGroup();
             program->undo();
             return block(2);
         }},
        {"paste",
         [this] {
             view->setSelectedNode(block(2), false, false);
             program->copy();
             program->paste();
             const QList<Node*> pasted = view->selectedNodes();
             // Null unless the paste left exactly one selected block that isn't the original.
             return pasted.size() == 1 && pasted.first() != block(2) ? pasted.first() : nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads a fresh document, since the first case changes it.
        load(branchedProgram());
        program->setDatatips(true);
        Node* node = c.bringBack();
        ASSERT_TRUE(node);
        ASSERT_FALSE(node->slotList().isEmpty());
        for (Slot* slot : node->slotList())
            EXPECT_TRUE(slot->datatip()->isVisible()) << slot->spec().side() << " " << slot->spec().index();
    }
}

TEST_F(Undo, RedoSurvivesAPlainClickAndGoesWithTheNextEdit)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    click(block(1)->position());
    QTest::keyClick(view, Qt::Key_Up);
    program->undo();
    ASSERT_FALSE(program->isRedoEmpty());
    const QPoint middle = (slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2;
    // Clicks that only select a block, a line or nothing change no document, so redo stays
    // available.
    click(block(2)->position());
    click(middle);
    click(QPoint(700, 600));
    EXPECT_FALSE(program->isRedoEmpty());
    // A drag is an edit and clears the redo history.
    drag(block(1)->position(), block(1)->position() + QPoint(40, 40));
    EXPECT_TRUE(program->isRedoEmpty());
}

TEST_F(Undo, AnUndoneNetComesBackWithItsIdOnRedo)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 60));
    click(slotPoint(1, 2, 0));
    click(slotPoint(2, 1, 0));
    ASSERT_EQ(program->nets().size(), 1);
    // Kept to compare with the net's id after redo.
    const unsigned id = program->nets().first()->id();
    program->undo();
    EXPECT_TRUE(program->nets().isEmpty());
    program->redo();
    ASSERT_EQ(program->nets().size(), 1);
    EXPECT_EQ(program->nets().first()->id(), id);
    // Block 2's input slot has its line again.
    EXPECT_EQ(block(2)->slot(1, 0)->lines().size(), 1);
}

TEST_F(Undo, OneDragRecordsOnlyTheFirstPositionOfEachBlock)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60));
    press(QPoint(60, 60));
    moveTo(QPoint(90, 60));
    moveTo(QPoint(120, 66));
    moveTo(QPoint(150, 72));
    release(QPoint(150, 72));
    // Three mouse moves make one group.
    ASSERT_EQ(stack()->undoCount(), 1);
    program->undo();
    // The group holds the position from before the first move.
    EXPECT_EQ(block(1)->position(), QPoint(60, 60));
}

TEST_F(Undo, GroupsOpenAndCloseOnlyOnce)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60));
    // An end without a begin does nothing; nested begins join the outer group.
    program->endUndoGroup();
    program->beginUndoGroup();
    // The second begin doesn't nest, so the first end already closes the group and the extra end
    // is ignored.
    program->beginUndoGroup();
    program->moveNodeById(1, QPoint(120, 60));
    program->endUndoGroup();
    EXPECT_FALSE(stack()->isGroupOpen());
    program->endUndoGroup();
    // One group for the move.
    EXPECT_EQ(stack()->undoCount(), 1);
    // Edits outside a group (loading) are not recorded.
    program->moveNodeById(1, QPoint(180, 60));
    EXPECT_EQ(stack()->undoCount(), 1);
}

TEST_F(Undo, AFailingStepDiscardsTheWholeHistory)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 60));
    click(block(1)->position());
    QTest::keyClick(view, Qt::Key_Right);
    click(block(2)->position());
    QTest::keyClick(view, Qt::Key_Right);
    // Block 2 goes without a record: its move can no longer be undone.
    program->deleteNodeById(2);
    // The undo can't move block 2 back, so the stack throws away all history, undo and redo alike,
    // and block 1 keeps its move to 66,60.
    program->undo();
    EXPECT_TRUE(program->isUndoEmpty());
    EXPECT_TRUE(program->isRedoEmpty());
    EXPECT_EQ(block(1)->position(), QPoint(66, 60));
}

} // namespace
