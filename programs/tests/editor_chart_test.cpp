// The editor view of a sequence chart: program elements dropped from the library, the
// chart's grid, opening a program element's program, undo of element and transition
// edits, and the clipboard between charts and programs.
#include "programs/tests/chart_helper.h"
#include "programs/tests/spine_helper.h"

#include "programs/canvas/Datatip.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/charts/Start.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/charts/Sync.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/editor/StateView.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Slot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Records which programs a chart asks to bring to the front.
class ShowingShell : public ScriptedShell
{
public:
    // Each program the chart asks to show is appended in call order, so a test can check both how
    // many shows happened and for which program.
    void showProgram(StateBase* program) override { shown << program; }

    QList<StateBase*> shown;
};

// Fixture that creates a chart through its own StateManager, shows its StateView at 800 by 500,
// and drives it with synthesized drag-and-drop and mouse events at scene points. Members are built
// in declaration order, so the shell exists before the manager and is destroyed after it.
class ChartEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart = manager.newStateChart(nullptr);
        ASSERT_TRUE(chart);
        view = chart->stateView();
        ASSERT_TRUE(view);
        view->resize(800, 500);
        view->show();
        chart->viewAdded();
        // Processing events lets the show and resize take effect before a test maps scene points
        // into the viewport.
        QApplication::processEvents();
    }

    // Documents the tests open through the manager are handed to closeAll before the manager
    // member is destroyed.
    void TearDown() override { closeAll(manager); }

    // The library's entry of a program: a program element carrying the program's id.
    static NodeType programEntry(const State* program)
    {
        // The entry is the program-element type with the program's id added as subtype data. A
        // drop binds the new element to the program with that id, so once that program is gone the
        // entry yields no element.
        NodeType type = StateBlock::nodeType();
        type.addSubtypeData(program->id());
        return type;
    }

    // Drags a library entry into the view and drops it at the canvas point.
    bool drop(const NodeType& type, const QPoint& at)
    {
        // Success is judged only by the node count, so a drop that selects an existing element
        // instead of adding one returns false.
        const qsizetype before = chart->nodes().size();
        QMimeData data;
        data.setData(QString::fromLatin1(NodeType::mimeType), type.toByteArray());
        // Drag events go to the viewport in view coordinates, so the scene point is mapped first.
        // The enter, move and drop sequence mirrors a real drag, each event carrying the
        // serialized type under NodeType::mimeType with a copy action.
        const QPoint local = view->mapFromScene(QPointF(at));
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent moveEvent(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &moveEvent);
        QDropEvent dropEvent(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropEvent);
        return chart->nodes().size() == before + 1;
    }

    void send(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        // The changing button is always the left one; buttons is the state after the event, so a
        // press passes LeftButton and a release passes NoButton.
        const QPointF local = view->mapFromScene(QPointF(at));
        QMouseEvent event(type, local, view->viewport()->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    void click(const QPoint& at)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    void doubleClick(const QPoint& at)
    {
        // A full click comes first, then a DblClick event and a second release, matching the
        // press, release, double-click, release order Qt delivers for a real double click.
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // What the chart holds, as (kind, position) of its elements and the number of lines.
    QStringList picture() const
    {
        // Each element becomes a maintype@x,y string, and nets count only as a total of lines. Two
        // pictures are therefore equal when the same kinds sit at the same places with the same
        // number of lines, whatever the node order.
        QStringList items;
        for (Node* node : chart->nodes())
            items << QStringLiteral("%1@%2,%3")
                         .arg(node->type()->maintype())
                         .arg(node->position().x())
                         .arg(node->position().y());
        int lines = 0;
        for (Net* net : chart->nets())
            lines += int(net->lines().size());
        // Sorting happens before the line total is appended, so the total always stays the last
        // entry.
        items.sort();
        items << QStringLiteral("lines %1").arg(lines);
        return items;
    }

    ShowingShell shell;
    StateManager manager;
    StateChart* chart = nullptr;
    StateView* view = nullptr;
};

TEST_F(ChartEditor, AChartsWindowIsItsEditorView)
{
    // The StateView is both the chart's window and its editor, and the view points back to the
    // chart as its owner.
    EXPECT_EQ(chart->widget(), static_cast<QWidget*>(view));
    EXPECT_EQ(chart->editor(), view);
    EXPECT_EQ(view->owner(), chart);
}

TEST_F(ChartEditor, EachProgramGivesOneElementAndASecondDropSelectsIt)
{
    State* first = manager.newState(nullptr);
    State* second = manager.newState(nullptr);
    ASSERT_TRUE(drop(programEntry(first), QPoint(120, 60)));
    auto* element = qobject_cast<StateBlock*>(chart->nodes().last());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->state(), first);
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {element});

    ASSERT_TRUE(drop(programEntry(second), QPoint(300, 60)));
    EXPECT_EQ(chart->stateBlockCount(), 2);
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {chart->nodes().last()});

    // Dropping the first program's entry again adds nothing, so drop returns false. The element
    // already made for that program is selected instead, and no element is left being dragged.
    EXPECT_FALSE(drop(programEntry(first), QPoint(300, 240)));
    EXPECT_EQ(chart->stateBlockCount(), 2);
    EXPECT_EQ(view->selectedNodes(), QList<Node*> {element});
    EXPECT_FALSE(view->draggedNode());
}

TEST_F(ChartEditor, AProgramClosedSinceItsEntryWasMadeGivesNothing)
{
    State* program = manager.newState(nullptr);
    const NodeType entry = programEntry(program);
    // The entry keeps only the program's id. Once the program is removed and deleted, the drop has
    // nothing to bind to and must leave neither an element nor an undo step.
    manager.remove(program);
    delete program;
    EXPECT_FALSE(drop(entry, QPoint(120, 60)));
    EXPECT_TRUE(chart->nodes().isEmpty());
    EXPECT_TRUE(chart->isUndoEmpty());
}

TEST_F(ChartEditor, ADoubleClickOnAProgramElementShowsItsProgram)
{
    State* program = manager.newState(nullptr);
    ASSERT_TRUE(drop(programEntry(program), QPoint(120, 60)));
    ASSERT_TRUE(drop(Start::nodeType(), QPoint(30, 180)));
    // Nodes are in drop order, so index 1 is the Start element and index 0 the program element.
    doubleClick(chart->nodes().at(1)->position());
    EXPECT_TRUE(shell.shown.isEmpty()) << "a Start element opens nothing";
    doubleClick(chart->nodes().at(0)->position());
    EXPECT_EQ(shell.shown, QList<StateBase*> {program});
}

TEST_F(ChartEditor, TheGridIsDrawnInTheChartsColours)
{
    view->setGridSpacing(2);
    view->setGridVisible(true);
    QApplication::processEvents();
    const QImage shot = view->grab().toImage();
    // A cell of 12 pixels: grid lines on its edges, the chart's background inside.
    QList<QRgb> colours;
    // Sampling 24 consecutive pixels spans two cells' width, so the row must hold both grid-line
    // and background colours. The program colours must not appear, which shows the chart draws
    // with its own palette.
    for (int x = 0; x < 24; ++x)
        colours << shot.pixel(x + 1, 5);
    EXPECT_TRUE(colours.contains(chartBackground.rgb()));
    EXPECT_TRUE(colours.contains(chartGridColour.rgb()));
    EXPECT_FALSE(colours.contains(programGridColour.rgb()));
    EXPECT_FALSE(colours.contains(programBackground.rgb()));
}

TEST_F(ChartEditor, ElementEditsAreUndoneAndRedone)
{
    State* program = manager.newState(nullptr);
    const QStringList empty = picture();
    ASSERT_TRUE(drop(Start::nodeType(), QPoint(30, 60)));
    ASSERT_TRUE(drop(programEntry(program), QPoint(150, 60)));
    ASSERT_TRUE(drop(Sync::nodeType(), QPoint(300, 60)));
    const QStringList dropped = picture();

    // The group makes the move a single undo step. With three drops, the move and the deletion
    // there are five steps; after two undos and one redo, four undos remain to reach the empty
    // picture.
    chart->beginUndoGroup();
    chart->moveNode(chart->nodes().at(2), QPoint(300, 180));
    chart->endUndoGroup();
    const QStringList moved = picture();
    EXPECT_NE(moved, dropped);

    // Clicking the first element selects it, so deleteSelection removes the Start element and
    // clears the selection.
    click(chart->nodes().at(0)->position());
    view->deleteSelection();
    EXPECT_EQ(chart->nodes().size(), 2);
    EXPECT_TRUE(view->selectedNodes().isEmpty());

    chart->undo();
    EXPECT_EQ(picture(), moved);
    chart->undo();
    EXPECT_EQ(picture(), dropped);
    chart->redo();
    EXPECT_EQ(picture(), moved);
    for (int i = 0; i < 4; ++i)
        chart->undo();
    EXPECT_EQ(picture(), empty);
    EXPECT_TRUE(chart->isUndoEmpty());
}

TEST_F(ChartEditor, ADeletedProgramElementComesBackBoundToItsProgram)
{
    State* program = manager.newState(nullptr);
    ASSERT_TRUE(drop(programEntry(program), QPoint(150, 60)));
    const QStringList dropped = picture();
    Node* element = chart->nodes().first();
    click(element->position());
    ASSERT_EQ(view->selectedNodes(), QList<Node*> {element});
    // The deletion goes through the element's icon item inside an undo group. The view must also
    // drop the removed element from its selection.
    chart->beginUndoGroup();
    chart->deleteItem(element->iconItem());
    chart->endUndoGroup();
    EXPECT_EQ(chart->stateBlockCount(), 0);
    EXPECT_TRUE(view->selectedNodes().isEmpty()) << "the view forgets a removed element";
    chart->undo();
    EXPECT_EQ(picture(), dropped);
    ASSERT_EQ(chart->stateBlockCount(), 1);
    // Undo must rebind the restored element to the same program without raising any message box in
    // the shell.
    EXPECT_EQ(chart->stateBlocks().first()->state(), program);
    EXPECT_TRUE(shell.boxes.isEmpty()) << shell.boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartEditor, AnElementBroughtBackByUndoShowsItsDataWhenDataIsShown)
{
    ASSERT_TRUE(drop(Sync::nodeType(), QPoint(150, 60)));
    // Datatips are turned on before the deletion, so the element restored by undo must show a
    // datatip on each of its slots without being toggled again.
    chart->setDatatips(true);
    chart->beginUndoGroup();
    chart->deleteItem(chart->nodes().first()->iconItem());
    chart->endUndoGroup();
    chart->undo();
    ASSERT_EQ(chart->nodes().size(), 1);
    const QList<Slot*> ends = chart->nodes().first()->slotList();
    ASSERT_FALSE(ends.isEmpty());
    for (Slot* slot : ends)
        EXPECT_TRUE(slot->datatip()->isVisible()) << slot->spec().side();
}

TEST_F(ChartEditor, ATransitionDrawnAndDeletedIsUndone)
{
    ASSERT_TRUE(drop(Start::nodeType(), QPoint(30, 60)));
    ASSERT_TRUE(drop(Sync::nodeType(), QPoint(240, 60)));
    Node* start = chart->nodes().at(0);
    Node* sync = chart->nodes().at(1);
    const QStringList without = picture();
    // A transition is drawn by clicking the Start element's right slot and then the Sync element's
    // left slot, which yields one net.
    click(start->slot(SlotSpec::Right, 0)->position());
    click(sync->slot(SlotSpec::Left, 0)->position());
    ASSERT_EQ(chart->nets().size(), 1);
    const QStringList with = picture();
    EXPECT_NE(with, without);

    NetLine* line = chart->nets().first()->lines().first();
    chart->beginUndoGroup();
    chart->deleteItem(line);
    chart->endUndoGroup();
    EXPECT_TRUE(chart->nets().isEmpty());
    // The first undo restores the deleted line and the second removes the drawn transition, so
    // drawing counts as one undo step.
    chart->undo();
    EXPECT_EQ(picture(), with);
    chart->undo();
    EXPECT_EQ(picture(), without);
}

TEST_F(ChartEditor, ElementsAreCopiedBetweenChartsButNotIntoPrograms)
{
    State* program = manager.newState(nullptr);
    ASSERT_TRUE(drop(Start::nodeType(), QPoint(30, 60)));
    ASSERT_TRUE(drop(Sync::nodeType(), QPoint(240, 60)));
    // Both elements are selected before copying. The same clipboard contents are then pasted into
    // a program, which must refuse them, and into a second chart.
    view->selectItems(chart->nodes(), {});
    chart->copy();

    const qsizetype blocks = program->nodes().size();
    program->paste();
    EXPECT_EQ(program->nodes().size(), blocks) << "chart elements never land in a program";

    StateChart* other = manager.newStateChart(nullptr);
    // The second chart gets viewAdded like the fixture's chart before it pastes. The paste selects
    // both elements, and a single undo removes both.
    other->viewAdded();
    other->paste();
    ASSERT_EQ(other->nodes().size(), 2);
    EXPECT_EQ(other->stateView()->selectedNodes().size(), 2);
    other->undo();
    EXPECT_TRUE(other->nodes().isEmpty());
}

TEST_F(ChartEditor, AChartIsRenderedInItsViewToPng)
{
    State* program = manager.newState(nullptr);
    program->setFileName(QStringLiteral("drive"), true);
    ASSERT_TRUE(drop(Start::nodeType(), QPoint(30, 60)));
    ASSERT_TRUE(drop(programEntry(program), QPoint(180, 60)));
    ASSERT_TRUE(drop(Sync::nodeType(), QPoint(360, 60)));
    Node* start = chart->nodes().at(0);
    Node* element = chart->nodes().at(1);
    Node* sync = chart->nodes().at(2);
    // Four clicks draw two transitions, Start to element and element to Sync, giving two nets.
    click(start->slot(SlotSpec::Right, 0)->position());
    click(element->slot(SlotSpec::Left, 0)->position());
    click(element->slot(SlotSpec::Right, 0)->position());
    click(sync->slot(SlotSpec::Left, 0)->position());
    EXPECT_EQ(chart->nets().size(), 2);
    view->setGridSpacing(2);
    view->setGridVisible(true);
    view->setSelectedNode(element);
    QApplication::processEvents();
    // The image is written next to the test executable; only the success of saving is checked, not
    // the image's contents.
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chart_view.png"));
    EXPECT_TRUE(view->grab().save(file));
}

} // namespace
