/*
 * Drives the program editor's StateView through the EditorTest fixture: each test loads a
 * document, feeds the view simulated clicks, drags, key presses and drag-and-drop events, then
 * checks the selection, zoom, grid, net drawing and resulting model. Edits are checked against the
 * undo stack by comparing undoCount before and after, and by comparing documentState snapshots
 * taken before an edit with those after undo. The last tests build their own chart view or saved
 * program to check grid colours, help context and a grid read back from a document.
 */
#include "programs/tests/editor_helper.h"
#include "programs/tests/spine_helper.h"

#include "programs/canvas/Tooltip.h"
#include "programs/documents/State.h"
#include "programs/editor/StateView.h"
#include "programs/editor/UndoStack.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"
#include "programs/model/NodeType.h"
#include "programs/model/Slot.h"

#include <QScrollBar>

#include <QAction>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

class EditorView : public EditorTest
{
protected:
    // Every test here counts undo groups through this; the static_cast assumes the program's undo
    // stack is an UndoStack.
    UndoStack* undo() const { return static_cast<UndoStack*>(program->undoStack()); }
};

TEST_F(EditorView, ZoomDoublesUpTo800AndStopsWhenTheWholeCanvasShows)
{
    load(twoJoinedBlocks());
    // Each zoomIn doubles from 100: 200, 400, 800, and a fourth press leaves 800 as the cap.
    const double zoomIns[] = {200, 400, 800, 800};
    for (double expected : zoomIns) {
        view->zoomIn();
        EXPECT_EQ(view->zoom(), expected);
    }
    // Three zoomOuts halve 800 back to 100.
    view->zoomOut();
    view->zoomOut();
    view->zoomOut();
    EXPECT_EQ(view->zoom(), 100);
    // Out until the whole canvas shows; then zooming out is ignored.
    double last = 0;
    // Ends once a zoomOut leaves the zoom unchanged; last starts at 0 so the loop runs at least
    // once.
    while (last != view->zoom()) {
        last = view->zoom();
        view->zoomOut();
    }
    EXPECT_LT(view->zoom(), 100);
    const QRect visible = view->visibleCanvasRect();
    // At the lowest zoom at least 1000 by 1000 canvas units are in view.
    EXPECT_GE(visible.width(), 1000);
    EXPECT_GE(visible.height(), 1000);
}

TEST_F(EditorView, GridSpacingIsClampedAndWiderOrNarrowerShowsTheGrid)
{
    load(twoJoinedBlocks());
    struct Case
    {
        int start;
        int change; // 0 sets start only, +1 wider, -1 narrower
        int expected;
        bool visible;
    };
    // setGridSpacing keeps the spacing within 1..10 but never shows the grid: 0 gives 1, 11 gives
    // 10, -3 gives 10, 4 stays 4. Wider and narrower step by one inside that range and always show
    // the grid, even at the ends where the spacing can't change (10 wider stays 10, 1 narrower
    // stays 1).
    const Case cases[] = {
        {0, 0, 1, false},   {-3, 0, 10, false}, {11, 0, 10, false}, {4, 0, 4, false},
        {10, +1, 10, true}, {1, -1, 1, true},   {4, +1, 5, true},   {4, -1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " change " << c.change);
        // Hidden first so the visible column tells whether the wider or narrower call itself
        // showed the grid.
        view->setGridVisible(false);
        view->setGridSpacing(c.start);
        if (c.change > 0)
            view->increaseGridSpacing();
        else if (c.change < 0)
            view->decreaseGridSpacing();
        EXPECT_EQ(view->gridSpacing(), c.expected);
        EXPECT_EQ(view->isGridVisible(), c.visible);
        // The program keeps the same spacing as the view.
        EXPECT_EQ(program->gridSpace(), c.expected);
    }
    view->setGridSpacing(4);
    view->setGridVisible(true);
    // The grid tile is 6 pixels per spacing unit: spacing 4 gives 24, as a chart tile at spacing 1
    // is 6 wide further down.
    EXPECT_EQ(view->scene()->backgroundBrush().texture().width(), 24);
}

TEST_F(EditorView, ArrowKeysMoveTheSelectionOneUndoStepPerPress)
{
    load(twoJoinedBlocks());
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint offset;
    };
    // A plain arrow moves 6 canvas units, Shift with an arrow 60.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, {0, -6}},      {Qt::Key_Down, Qt::NoModifier, {0, 6}},
        {Qt::Key_Left, Qt::NoModifier, {-6, 0}},    {Qt::Key_Right, Qt::NoModifier, {6, 0}},
        {Qt::Key_Down, Qt::ShiftModifier, {0, 60}}, {Qt::Key_Right, Qt::ShiftModifier, {60, 0}},
    };
    Node* node = block(2);
    // The click selects block 2 alone, so each key press moves only it.
    click(node->position());
    ASSERT_EQ(view->selectedNodes(), QList<Node*> {node});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        // Read per case because the redo at the end of the previous case left the block moved.
        const QPoint before = node->position();
        const int groups = undo()->undoCount();
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(node->position(), before + c.offset);
        // Each press is its own undo group.
        EXPECT_EQ(undo()->undoCount(), groups + 1);
        program->undo();
        EXPECT_EQ(node->position(), before);
        // Redo puts the move back, so the cases build on each other and the redo path runs too.
        program->redo();
    }
}

TEST_F(EditorView, DeleteRemovesLinesPointsAndBlocksAsOneUndoStep)
{
    load(twoJoinedBlocks());
    const QSet<QString> before = documentState(program);
    alignInputWithOutput(1, 2);
    // Snapshot after alignment: the undos below must come back to this, not to before.
    const QSet<QString> aligned = documentState(program);
    const QPoint middle = (slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2;
    // A double click at the line's middle splits it and leaves the new point selected.
    doubleClick(middle);
    ASSERT_EQ(program->nets().size(), 1);
    ASSERT_EQ(program->nets().first()->points().size(), 1);
    // Shift adds block 1 to the selection, which still holds the new point.
    click(block(1)->position(), Qt::ShiftModifier);
    ASSERT_EQ(view->selectedNetPoints().size(), 1);
    ASSERT_EQ(view->selectedNodes().size(), 1);
    const int groups = undo()->undoCount();
    QTest::keyClick(view, Qt::Key_Delete);
    // Point, lines and block go as one group; the net goes too, since block 1 was one of its ends.
    EXPECT_EQ(undo()->undoCount(), groups + 1);
    EXPECT_EQ(program->nodes().size(), 1);
    EXPECT_TRUE(program->nets().isEmpty());
    EXPECT_FALSE(view->hasSelection());
    // The first undo brings the block and its net back.
    program->undo();
    EXPECT_EQ(program->nodes().size(), 2);
    ASSERT_EQ(program->nets().size(), 1);
    // The second undo reverses the split, giving the aligned document.
    program->undo();
    EXPECT_EQ(documentState(program), aligned);
    // Guards the check above: had the alignment changed nothing, equality with aligned would prove
    // little.
    EXPECT_NE(documentState(program), before);
}

TEST_F(EditorView, ADragWithin12PixelsMovesNothingAndRecordsNothing)
{
    load(twoJoinedBlocks());
    Node* node = block(1);
    const QPoint start = node->position();
    const int groups = undo()->undoCount();
    // A drag of 6,6 stays under the threshold: no move, no undo group.
    drag(start, start + QPoint(6, 6));
    EXPECT_EQ(node->position(), start);
    EXPECT_EQ(undo()->undoCount(), groups);
    // Past the threshold the block follows the mouse's grid point.
    drag(start, start + QPoint(14, 7));
    // Past it the offset snaps to the 6-unit grid: 14,7 becomes 12,6, recorded as one group.
    EXPECT_EQ(node->position(), start + QPoint(12, 6));
    EXPECT_EQ(undo()->undoCount(), groups + 1);
}

TEST_F(EditorView, ADragOfAGroupMovesEveryBlockAndOneUndoPutsThemBack)
{
    load(twoJoinedBlocks());
    click(block(1)->position());
    // Both blocks are selected; the press below lands on a selected block, which keeps both
    // selected for a group drag.
    click(block(2)->position(), Qt::ShiftModifier);
    ASSERT_EQ(view->selectedNodes().size(), 2);
    const QSet<QString> before = documentState(program);
    press(block(1)->position());
    // block(1)->position() is read anew each time, so the second target starts from the already
    // moved block: 18 then 24 across give 42, and 12 down.
    moveTo(block(1)->position() + QPoint(18, 0));
    moveTo(block(1)->position() + QPoint(24, 12));
    release(block(1)->position());
    // Block 1 started at 60,60 and block 2 at 240,60; both moved by 42,12.
    EXPECT_EQ(block(1)->position(), QPoint(60 + 42, 60 + 12));
    EXPECT_EQ(block(2)->position(), QPoint(240 + 42, 60 + 12));
    // One undo reverses the whole drag for both blocks.
    program->undo();
    EXPECT_EQ(documentState(program), before);
}

TEST_F(EditorView, DoubleClickOnALineSplitsItAndLeavesTheNewPointSelected)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    const QPoint middle = (slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2;
    const int groups = undo()->undoCount();
    doubleClick(middle);
    ASSERT_EQ(program->nets().size(), 1);
    Net* net = program->nets().first();
    ASSERT_EQ(net->points().size(), 1);
    // The split leaves one point joined by two lines.
    EXPECT_EQ(net->lines().size(), 2);
    // The new point is selected both in the view's list and in its own item state.
    EXPECT_EQ(view->selectedNetPoints(), QList<NetPoint*> {net->points().first()});
    EXPECT_TRUE(net->points().first()->isSelected());
    EXPECT_EQ(undo()->undoCount(), groups + 1);
}

TEST_F(EditorView, DrawingANetFromOutputToInputAddsItAsOneUndoStep)
{
    // Two unjoined blocks at 60,60 and 240,120.
    load(workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 120));
    const int groups = undo()->undoCount();
    // A click on block 1's output starts a net that the view holds until it is ended or cancelled.
    click(slotPoint(1, 2, 0));
    ASSERT_TRUE(view->netBeingDrawn());
    moveTo(QPoint(150, 60));
    click(QPoint(150, 90)); // a corner
    // The corner is on the drawn net before anything is committed.
    ASSERT_EQ(view->netBeingDrawn()->points().size(), 1);
    moveTo(slotPoint(2, 1, 1));
    // The click on block 2's input ends the drawing and commits the net with its one corner.
    click(slotPoint(2, 1, 1));
    EXPECT_FALSE(view->netBeingDrawn());
    ASSERT_EQ(program->nets().size(), 1);
    EXPECT_EQ(program->nets().first()->points().size(), 1);
    // The whole net is one group: undo removes it and redo restores it.
    EXPECT_EQ(undo()->undoCount(), groups + 1);
    program->undo();
    EXPECT_TRUE(program->nets().isEmpty());
    program->redo();
    EXPECT_EQ(program->nets().size(), 1);
}

TEST_F(EditorView, AStraightLineBackToTheSameBlockIsIgnoredAndDrawingGoesOn)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60));
    const QSet<QString> before = documentState(program);
    click(slotPoint(1, 2, 0));
    ASSERT_TRUE(view->netBeingDrawn());
    // A click on the same block's input is ignored: drawing goes on and nothing is recorded.
    click(slotPoint(1, 1, 0));
    EXPECT_TRUE(view->netBeingDrawn());
    EXPECT_TRUE(program->isUndoEmpty());
    EXPECT_TRUE(program->nets().isEmpty());
    // Deleting while drawing only cancels the net.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_FALSE(view->netBeingDrawn());
    // Delete while drawing removes no block; the document equals the loaded one.
    EXPECT_EQ(documentState(program), before);
    EXPECT_EQ(program->nodes().size(), 1);
}

TEST_F(EditorView, RemovingABlockWhileANetIsDrawnFromItCancelsTheNet)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 60));
    click(slotPoint(1, 2, 0));
    ASSERT_TRUE(view->netBeingDrawn());
    // Deleting the net's source block inside a group also cancels the net being drawn; none of it
    // reaches the model.
    program->beginUndoGroup();
    program->deleteNodeById(1);
    program->endUndoGroup();
    EXPECT_FALSE(view->netBeingDrawn());
    EXPECT_TRUE(program->nets().isEmpty());
    EXPECT_EQ(program->nodes().size(), 1);
    // The delete is one group, so undo restores the block.
    program->undo();
    EXPECT_EQ(program->nodes().size(), 2);
}

TEST_F(EditorView, ALibraryDropAddsAndSelectsTheBlock)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60));
    struct Case
    {
        const char* name;
        QByteArray payload;
        bool added;
    };
    // Only a whole serialized node type adds a block; an empty payload, other bytes and the first
    // 7 bytes of a valid payload all add none.
    const Case cases[] = {
        {"recorder", RecordingBlock::nodeType().toByteArray(), true},
        {"empty", QByteArray(), false},
        {"hostile", QByteArray::fromHex("ffffffff20676172626167652000010203"), false},
        {"truncated", RecordingBlock::nodeType().toByteArray().left(7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype blocks = program->nodes().size();
        QMimeData data;
        data.setData(QString::fromLatin1(NodeType::mimeType), c.payload);
        // The events go to the viewport, so the scene point is mapped to viewport coordinates
        // first.
        const QPoint at = view->mapFromScene(QPointF(300, 301));
        // Enter, move and drop are sent in the order a real drag delivers them.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent moveEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &moveEvent);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        EXPECT_EQ(program->nodes().size(), blocks + (c.added ? 1 : 0));
        // Accepted or not, the preview dragged node is gone after the drop.
        EXPECT_FALSE(view->draggedNode());
        if (!c.added)
            continue;
        Node* dropped = program->nodes().last();
        // Dropped at scene 300,301, the block lands on the grid point 300,300.
        EXPECT_EQ(dropped->position(), QPoint(300, 300));
        EXPECT_EQ(view->selectedNodes(), QList<Node*> {dropped});
        // Undo removes it so each case starts with the same block count.
        program->undo();
        EXPECT_EQ(program->nodes().size(), blocks);
    }
}

TEST_F(EditorView, ADragThatLeavesTheViewLeavesNothingBehind)
{
    // An empty document, so any node afterwards could only come from the drag.
    load(QString());
    QMimeData data;
    data.setData(QString::fromLatin1(NodeType::mimeType), RecordingBlock::nodeType().toByteArray());
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    // Entering with a valid payload creates a preview dragged node.
    ASSERT_TRUE(view->draggedNode());
    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    // Leaving removes the preview, adds no block and records no undo group.
    EXPECT_FALSE(view->draggedNode());
    EXPECT_TRUE(program->nodes().isEmpty());
    EXPECT_TRUE(program->isUndoEmpty());
}

TEST_F(EditorView, TheRubberBandSelectsWhatItTouches)
{
    // Block 3 at 60,400 lies outside every band drawn below.
    load(twoJoinedBlocks() + workspace::node(3, RecordingBlock::kind, 60, 400));
    // A press on empty canvas starts the rubber band.
    press(QPoint(20, 20));
    ASSERT_TRUE(view->selectionRectangle()->isVisible());
    moveTo(QPoint(300, 120));
    // The band from 20,20 to 300,120 touches both blocks and their line.
    EXPECT_EQ(view->selectedNodes().size(), 2);
    EXPECT_EQ(view->selectedNetLines().size(), 1);
    // Shrinking the band lets go of what it no longer touches.
    moveTo(QPoint(100, 120));
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {block(1)});
    release(QPoint(100, 120));
    EXPECT_FALSE(view->selectionRectangle()->isVisible());
    // Selecting records no undo group.
    EXPECT_TRUE(program->isUndoEmpty());
}

TEST_F(EditorView, ThePressSelectsAndShiftTogglesTheSelection)
{
    load(twoJoinedBlocks());
    click(block(1)->position());
    click(block(2)->position(), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedNodes().size(), 2);
    // A press on a selected block keeps the selection for a group drag.
    click(block(1)->position());
    EXPECT_EQ(view->selectedNodes().size(), 2);
    // Shift on a selected block deselects only that block.
    click(block(1)->position(), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {block(2)});
    EXPECT_FALSE(block(1)->isSelected());
    // A click on empty canvas clears the whole selection.
    click(QPoint(600, 600));
    EXPECT_FALSE(view->hasSelection());
    EXPECT_FALSE(block(2)->isSelected());
}

TEST_F(EditorView, TheContextMenuEnablesWhatCanBeDone)
{
    load(twoJoinedBlocks());
    struct Case
    {
        const char* name;
        bool select;
        bool copyFirst;
        bool cut, copy, paste;
    };
    // Cut and Copy follow the selection; Paste is checked only after a copy, because the clipboard
    // is shared by the whole process.
    const Case cases[] = {
        {"nothing selected, nothing copied", false, false, false, false, false},
        {"a block selected", true, false, true, true, false},
        {"a block copied", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case; the copy in the last case needs block 1 selected first.
        view->clearSelection();
        if (c.select)
            click(block(1)->position());
        if (c.copyFirst)
            program->copy();
        // The caller owns the returned menu.
        std::unique_ptr<QMenu> menu(view->createContextMenu());
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Cut"));
        EXPECT_EQ(actions.at(1)->text(), QStringLiteral("Copy"));
        EXPECT_EQ(actions.at(2)->text(), QStringLiteral("Paste"));
        EXPECT_EQ(actions.at(0)->isEnabled(), c.cut);
        EXPECT_EQ(actions.at(1)->isEnabled(), c.copy);
        // Another test may have filled the process-wide clipboard already.
        if (c.copyFirst) {
            EXPECT_TRUE(actions.at(2)->isEnabled());
        }
    }
}

TEST_F(EditorView, AClickOnALineSelectsItsPointEndsOnly)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    const QPoint a = slotPoint(1, 2, 0);
    const QPoint b = slotPoint(2, 1, 0);
    doubleClick((a + b) / 2);
    view->clearSelection();
    // The line from the new point to the input joins a point and a slot.
    const QPoint nearInput = (((a + b) / 2) + b) / 2;
    click(nearInput);
    // Only the line is selected; its point end isn't selected with it.
    EXPECT_EQ(view->selectedNetLines().size(), 1);
    EXPECT_TRUE(view->selectedNetPoints().isEmpty());
}

} // namespace

namespace {

TEST_F(EditorView, ClicksLandOnTheirItemsAfterTheViewScrolled)
{
    // Ids follow canvas order: the far block is number 3.
    load(twoJoinedBlocks() + workspace::node(3, RecordingBlock::kind, 900, 900));
    alignInputWithOutput(1, 2);
    // The click on the far block leaves the view scrolled, as the assert requires, so the later
    // clicks test the mapping of a scrolled view.
    click(block(3)->position());
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {block(3)});
    const QPoint middle = (slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2;
    // Centering scrolls again before the line is clicked.
    view->centerOn(QPointF(middle));
    click(middle);
    EXPECT_EQ(view->selectedNetLines().size(), 1);
    // Zooming changes the mapping once more; block 1 must still be hit.
    view->zoomIn();
    click(block(1)->position());
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {block(1)});
}

TEST_F(EditorView, HoveringASlotShowsItsNameAndWhetherTheNetMayEndThere)
{
    load(workspace::node(1, RecordingBlock::kind, 60, 60) + workspace::node(2, RecordingBlock::kind, 240, 60));
    // Hovering block 2's input with no net drawn shows the tooltip and marks the slot Accept.
    moveTo(slotPoint(2, 1, 0));
    EXPECT_TRUE(view->tooltip()->isVisible());
    EXPECT_EQ(block(2)->slot(1, 0)->connectState(), Slot::Accept);
    // Moving away hides the tooltip and returns the slot to Idle.
    moveTo(QPoint(500, 500));
    EXPECT_FALSE(view->tooltip()->isVisible());
    EXPECT_EQ(block(2)->slot(1, 0)->connectState(), Slot::Idle);
    // While a net from an output is drawn, another output refuses it.
    click(slotPoint(1, 2, 0));
    moveTo(slotPoint(2, 2, 0));
    // Output to output is refused.
    EXPECT_EQ(block(2)->slot(2, 0)->connectState(), Slot::Reject);
    moveTo(slotPoint(2, 1, 0));
    EXPECT_EQ(block(2)->slot(1, 0)->connectState(), Slot::Accept);
}

} // namespace

namespace {

TEST_F(EditorView, ABranchDrawnFromANetPointJoinsItsNetAndUndoesAsOneStep)
{
    // Block 3 at 420,240 is the branch's target.
    load(twoJoinedBlocks() + workspace::node(3, RecordingBlock::kind, 420, 240));
    alignInputWithOutput(1, 2);
    const QPoint middle = (slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2;
    doubleClick(middle);
    const QSet<QString> split = documentState(program);
    // The split point stays selected after the double click.
    const QPoint point = view->selectedNetPoints().first()->position();
    // A double click on the point starts a branch there.
    doubleClick(point);
    ASSERT_TRUE(view->netBeingDrawn());
    // The branch is drawn on the existing net, not a new one.
    EXPECT_EQ(view->netBeingDrawn(), program->nets().first());
    moveTo(QPoint(point.x(), 240));
    // A corner straight below the point.
    click(QPoint(point.x(), 240));
    click(slotPoint(3, 1, 0));
    EXPECT_FALSE(view->netBeingDrawn());
    ASSERT_EQ(program->nets().size(), 1);
    // Still one net, now with two targets: block 2 and block 3.
    EXPECT_EQ(program->nets().first()->targetCount(), 2);
    // The branch, corner included, undoes as one group back to the split document.
    program->undo();
    EXPECT_EQ(documentState(program), split);
}

TEST_F(EditorView, CancellingABranchLeavesItsNetAsItWas)
{
    load(twoJoinedBlocks());
    alignInputWithOutput(1, 2);
    doubleClick((slotPoint(1, 2, 0) + slotPoint(2, 1, 0)) / 2);
    const QSet<QString> split = documentState(program);
    const QPoint point = view->selectedNetPoints().first()->position();
    doubleClick(point);
    ASSERT_TRUE(view->netBeingDrawn());
    click(point + QPoint(0, 120)); // a corner
    // Clearing the selection cancels the drawing.
    view->clearSelection();
    EXPECT_FALSE(view->netBeingDrawn());
    // The corner added while drawing is dropped; the net is as it was after the split.
    EXPECT_EQ(documentState(program), split);
}

TEST_F(EditorView, ChartsShowTheirOwnBackgroundAndGridColours)
{
    // A chart program is built directly, outside the fixture's load.
    SpineTestProgram chart(3, StateBase_t::Chart);
    // Constructing the view registers it as the chart's editor.
    StateView chartView(nullptr, &chart);
    EXPECT_EQ(chart.editor(), &chartView);
    EXPECT_EQ(chartView.scene()->backgroundBrush().color(), chartBackground);
    // Spacing 1 gives a 6 by 6 tile.
    chartView.setGridSpacing(1);
    chartView.setGridVisible(true);
    const QImage cell = chartView.scene()->backgroundBrush().texture().toImage();
    ASSERT_EQ(cell.size(), QSize(6, 6));
    // Column 0 of the tile carries the chart's grid colour; the inside is the chart background.
    EXPECT_EQ(QColor(cell.pixel(0, 3)), QColor(183, 183, 183));
    EXPECT_EQ(QColor(cell.pixel(3, 3)), chartBackground);
    // The fixture's ordinary program draws a lighter grid on white.
    load(twoJoinedBlocks());
    view->setGridVisible(true);
    const QImage programCell = view->scene()->backgroundBrush().texture().toImage();
    EXPECT_EQ(QColor(programCell.pixel(0, 5)), QColor(210, 210, 210));
    EXPECT_EQ(QColor(programCell.pixel(5, 5)), QColor(Qt::white));
}

TEST_F(EditorView, CtrlWithAnArrowScrollsAndStillMovesTheSelection)
{
    load(twoJoinedBlocks());
    // Zoomed in so there is room to scroll horizontally.
    view->zoomIn();
    view->horizontalScrollBar()->setValue(100);
    click(block(1)->position());
    // Read after the click, which may itself scroll the view.
    const int scrolled = view->horizontalScrollBar()->value();
    const QPoint before = block(1)->position();
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    // Ctrl+Right still moves the selected block by the plain step of 6, and it also scrolls the
    // view by 12.
    EXPECT_EQ(block(1)->position(), before + QPoint(6, 0));
    EXPECT_EQ(view->horizontalScrollBar()->value(), scrolled + 12);
}

TEST_F(EditorView, SelectingABlockSetsTheHelpContextOfItsKind)
{
    load(twoJoinedBlocks());
    // Cleared first, so the check shows the click set it.
    currentHelpContext = 0;
    click(block(2)->position());
    EXPECT_EQ(currentHelpContext, block(2)->type()->helpId());
    // A zero help id would let the check above pass without the click doing anything.
    EXPECT_NE(currentHelpContext, 0);
}

// In the editor the help follows the selection, not the mouse: a block the mouse only
// passes over leaves the page of the dialog last entered.
TEST_F(EditorView, TheHelpContextFollowsTheSelectionNotTheMouse)
{
    load(twoJoinedBlocks());
    const int lastDialogEntered = 100060;
    currentHelpContext = lastDialogEntered;
    // Passing the mouse over a block leaves the help context unchanged.
    moveTo(block(1)->position());
    EXPECT_EQ(currentHelpContext, lastDialogEntered);
    click(block(1)->position());
    EXPECT_EQ(currentHelpContext, block(1)->type()->helpId());
}

} // namespace

namespace {

TEST_F(EditorView, TheSavedGridComesBackAsItWasLeft)
{
    registerTestBlocks();
    // The model attributes hide the grid and set spacing 4; the loaded view must take both over.
    State* saved = loadProgram(manager, workspace::model(QString(), QStringLiteral(" grid=\"0\" gridspace=\"4\"")),
                               QStringLiteral("/tmp/grid.kdw"));
    ASSERT_TRUE(saved);
    StateView* savedView = saved->stateView();
    ASSERT_TRUE(savedView);
    EXPECT_FALSE(savedView->isGridVisible());
    EXPECT_EQ(savedView->gridSpacing(), 4);
    savedView->setGridVisible(true);
    // The same 24-pixel tile that spacing 4 gives in the fixture's own view.
    EXPECT_EQ(savedView->scene()->backgroundBrush().texture().width(), 24);
    // Taken out of the manager before it is deleted.
    manager.remove(saved);
    delete saved;
}

TEST_F(EditorView, DeletingWhileANetIsDrawnKeepsTheSelection)
{
    load(twoJoinedBlocks() + workspace::node(3, RecordingBlock::kind, 420, 240));
    click(block(3)->position());
    // Shift on the output still starts a net while block 3 stays selected.
    click(slotPoint(1, 2, 0), Qt::ShiftModifier);
    ASSERT_TRUE(view->netBeingDrawn());
    // Delete only cancels the drawing.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_FALSE(view->netBeingDrawn());
    EXPECT_EQ(program->nodes().size(), 3);
    // No block is removed, and block 3 stays selected.
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {block(3)});
}

} // namespace
