/*
 * Checks copy, cut and paste of blocks and nets in the program editor. Tests select with simulated
 * clicks, copy from one program, and paste either into the same program or into a second program
 * window that the fixture opens on demand. They then check the new block ids, the nets carried
 * along, placement on the 6-pixel grid, the selection and undo. The second window is removed from
 * the manager before it is deleted and before the base teardown runs. A last test covers
 * uniteRect, which grows a rectangle that starts out empty.
 */
#include "programs/tests/editor_helper.h"

#include "programs/canvas/EditorGeometry.h"
#include "programs/documents/State.h"
#include "programs/editor/EditorClipboard.h"
#include "programs/editor/StateView.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"
#include "programs/tests/spine_helper.h"

#include <QApplication>
#include <QWidget>

namespace {

class Clipboard : public EditorTest
{
protected:
    void TearDown() override
    {
        if (second) {
            // The second program is taken out of the manager before it is deleted, and only then
            // does the base teardown run.
            manager.remove(second);
            delete second;
            second = nullptr;
        }
        EditorTest::TearDown();
    }

    // A second program window with one block (id 1) of its own.
    void openSecond()
    {
        second = loadProgram(manager, workspace::model(workspace::node(1, RecordingBlock::kind, 600, 600)),
                             QStringLiteral("/tmp/second.kdw"));
        ASSERT_TRUE(second);
        second->widget()->resize(900, 700);
        second->widget()->show();
        // viewAdded and processEvents let the shown window lay out, so the visible canvas
        // rectangle used for centring pasted blocks has its real size.
        second->viewAdded();
        QApplication::processEvents();
    }

    // Selects both blocks of twoJoinedBlocks and their line.
    void selectJoinedPair()
    {
        // Aligning the slots makes the line straight, so the midpoint of the two slot points lies
        // on it and a shift-click there adds the line to the selection.
        alignInputWithOutput(1, 2);
        click(block(1)->position());
        click(block(2)->position(), Qt::ShiftModifier);
        click((slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2, Qt::ShiftModifier);
        ASSERT_EQ(view->selectedNodes().size(), 2);
        ASSERT_EQ(view->selectedNetLines().size(), 1);
    }

    State* second = nullptr;
};

QPoint centreOf(const QRect& r)
{
    // QRect's right and bottom are inclusive (left + width - 1), so a 5-wide rectangle at x 10 has
    // its centre at (10 + 14) / 2 = 12.
    return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}

TEST_F(Clipboard, TwoBlocksAndTheirNetArePastedWithNewIdsCentredAndSelected)
{
    load(twoJoinedBlocks());
    selectJoinedPair();
    // Snapshot of the source program, compared after the paste to show that copying changed
    // nothing there.
    const QSet<QString> original = documentState(program);
    program->copy();
    openSecond();
    ASSERT_FALSE(second->nothingToPaste());
    second->paste();

    ASSERT_EQ(second->nodes().size(), 3);
    ASSERT_EQ(second->nets().size(), 1);
    QList<Node*> pasted;
    for (Node* node : second->nodes()) {
        if (node->id() != 1)
            pasted.append(node);
    }
    ASSERT_EQ(pasted.size(), 2);
    QList<unsigned> ids {pasted.at(0)->id(), pasted.at(1)->id()};
    std::sort(ids.begin(), ids.end());
    // The second program already holds block 1, so the two pasted blocks get the next free ids 2
    // and 3.
    EXPECT_EQ(ids, (QList<unsigned> {2, 3}));
    Net* net = second->nets().first();
    EXPECT_EQ(net->sourceCount(), 1);
    EXPECT_EQ(net->targetCount(), 1);
    EXPECT_TRUE(pasted.contains(net->sources().first()->owner()));
    EXPECT_TRUE(pasted.contains(net->targets().first()->owner()));

    QRect bounds;
    for (Node* node : pasted)
        uniteRect(bounds, node->rect());
    // Pasted blocks are centred on the visible canvas within 6 pixels, which leaves room for the
    // snap to the 6-pixel grid checked next.
    const QPoint offCentre = centreOf(bounds) - centreOf(second->stateView()->visibleCanvasRect());
    EXPECT_LE(std::abs(offCentre.x()), 6);
    EXPECT_LE(std::abs(offCentre.y()), 6);
    for (Node* node : pasted)
        EXPECT_EQ(node->position(), snapToGrid(node->position(), 6));

    StateView* secondView = second->stateView();
    EXPECT_EQ(secondView->selectedNodes().size(), 2);
    // Every line of the pasted net is selected along with the two blocks.
    EXPECT_EQ(secondView->selectedNetLines().size(), net->lines().size());

    EXPECT_EQ(documentState(program), original);
    // A single undo removes the whole paste and leaves the undo stack empty, so pasting is one
    // undo step.
    second->undo();
    EXPECT_EQ(second->nodes().size(), 1);
    EXPECT_TRUE(second->nets().isEmpty());
    EXPECT_TRUE(second->isUndoEmpty());
}

TEST_F(Clipboard, PastingTwiceGivesTwoIndependentCopies)
{
    load(twoJoinedBlocks());
    selectJoinedPair();
    program->copy();
    program->paste();
    program->paste();
    // Two originals plus two copies of two blocks make six blocks; three nets with three distinct
    // ids show that each paste made a net of its own.
    EXPECT_EQ(program->nodes().size(), 6);
    EXPECT_EQ(program->nets().size(), 3);
    QSet<unsigned> netIds;
    for (const Net* net : program->nets())
        netIds.insert(net->id());
    EXPECT_EQ(netIds.size(), 3);
}

TEST_F(Clipboard, LinesAloneCopyNothing)
{
    load(twoJoinedBlocks() + workspace::node(3, RecordingBlock::kind, 420, 60, QStringLiteral("lone")));
    click(block(3)->position());
    program->copy();
    alignInputWithOutput(1, 2);
    view->clearSelection();
    click((slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2);
    ASSERT_EQ(view->selectedNetLines().size(), 1);
    ASSERT_TRUE(view->selectedNodes().isEmpty());
    // This copy has only a line selected, so the clipboard keeps the lone block from the first
    // copy and the paste adds that block again.
    program->copy();
    program->paste();
    // Still the lone block from before.
    ASSERT_EQ(program->nodes().size(), 4);
    EXPECT_EQ(program->nodes().last()->type()->name(), QStringLiteral("lone"));
    EXPECT_EQ(program->nets().size(), 1);
}

TEST_F(Clipboard, ANetToABlockLeftBehindIsNotPasted)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    click(block(1)->position());
    click((slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2, Qt::ShiftModifier);
    // Only block 1 and the line are selected; the block at the line's other end stays behind, so
    // the net is dropped and only the block is pasted.
    program->copy();
    openSecond();
    second->paste();
    EXPECT_EQ(second->nodes().size(), 2);
    EXPECT_TRUE(second->nets().isEmpty());
    // Nothing of the new net was bound to the second program's own block 1.
    EXPECT_TRUE(second->nodeById(1)->slot(1, 0)->lines().isEmpty());
}

TEST_F(Clipboard, ALoneBlockLandsWhereTheMouseWasLastPressed)
{
    load(twoJoinedBlocks());
    click(block(1)->position());
    program->copy();
    // The press point snaps to the 6-pixel grid: 401 becomes 402 and 335 becomes 336.
    click(QPoint(401, 335));
    program->paste();
    ASSERT_EQ(program->nodes().size(), 3);
    EXPECT_EQ(program->nodes().last()->position(), QPoint(402, 336));
    program->undo();
    EXPECT_EQ(program->nodes().size(), 2);
}

TEST_F(Clipboard, ProgramBlocksDoNotGoIntoACharts)
{
    load(twoJoinedBlocks());
    click(block(1)->position());
    program->copy();
    // A chart document refuses program blocks: it reports nothing to paste, the paste adds nothing
    // and records no undo step, while the program itself still accepts the clipboard.
    SpineTestProgram chart(7, StateBase_t::Chart);
    EXPECT_TRUE(chart.nothingToPaste());
    chart.paste();
    EXPECT_TRUE(chart.nodes().isEmpty());
    EXPECT_TRUE(chart.isUndoEmpty());
    EXPECT_FALSE(program->nothingToPaste());
}

TEST_F(Clipboard, CutCopiesAndDeletesAsOneUndoStep)
{
    load(twoJoinedBlocks());
    selectJoinedPair();
    program->cut();
    EXPECT_TRUE(program->nodes().isEmpty());
    EXPECT_TRUE(program->nets().isEmpty());
    program->paste();
    EXPECT_EQ(program->nodes().size(), 2);
    EXPECT_EQ(program->nets().size(), 1);
    // The first undo takes back the paste and the second the cut, restoring the original two
    // blocks with their names.
    program->undo();
    program->undo();
    EXPECT_EQ(program->nodes().size(), 2);
    EXPECT_EQ(program->nodeById(1)->type()->name(), QStringLiteral("first"));
}

TEST(UniteRect, AnEmptyRectangleBecomesTheOther)
{
    // An empty rectangle takes the first one unchanged; after that the union grows to left 0, top
    // 20, right 14 (10 + 5 - 1) and bottom 39 (30 + 10 - 1).
    QRect r;
    uniteRect(r, QRect(10, 20, 5, 5));
    EXPECT_EQ(r, QRect(10, 20, 5, 5));
    uniteRect(r, QRect(0, 30, 2, 10));
    EXPECT_EQ(r, QRect(QPoint(0, 20), QPoint(14, 39)));
}

} // namespace
