/*
 * Checks the program window: a vertical splitter with the editor view on top and, below it, a
 * strip that holds the constants table and the dialog area. The ProgramWindow fixture loads a
 * workspace through EditorTest and reaches the panes through the program, so each test first calls
 * load with a body of blocks. The tests cover pane sizes on first show and after a reload, and the
 * listing, editing and deleting of constants. They also cover the table's flash and help context,
 * and how block dialogs are opened, snapped to a 20-pixel grid, dragged, hosted, closed, saved and
 * restored.
 */
#include "programs/tests/editor_helper.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/editor/ConstView.h"
#include "programs/editor/DialogView.h"
#include "programs/editor/SettingsView.h"
#include "programs/editor/StateSplitter.h"
#include "programs/editor/StateView.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

class ProgramWindow : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The type is built before any load, the way DialogBlock::nodeType below inserts its
        // factory the first time its type is built.
        ConstStandIn::nodeType();
    }

    QString constants() const
    {
        // There are two constants: id 1, speed, with value 2.5 at y 60, and id 2, gain, with value
        // -3 at y 120.
        return workspace::node(1, ConstStandIn::kind, 60, 60, QStringLiteral("speed"),
                               QStringLiteral("<param name=\"value\">2.5</param>"))
            + workspace::node(2, ConstStandIn::kind, 60, 120, QStringLiteral("gain"),
                              QStringLiteral("<param name=\"value\">-3</param>"));
    }

    // The cast assumes the program's window is a StateSplitter, which the first test checks.
    StateSplitter* splitter() const { return static_cast<StateSplitter*>(window); }
    ConstView* table() const { return program->constView(); }
    DialogView* dialogs() const { return program->dialogView(); }
    ConstStandIn* constant(int id) const { return static_cast<ConstStandIn*>(block(id)); }
    // Opens the block's dialog as a double click in the editor does.
    NodeDialog* openDialog(int id)
    {
        doubleClick(block(id)->position());
        // The result is null when the double click opened no dialog, so callers ASSERT on it.
        return static_cast<StateNode*>(block(id))->dialog();
    }
    static QString recordingBlocks(int count)
    {
        QString body;
        // Ids 1, 2 and 3 sit at x 60, 180 and 300, each 120 pixels apart on one row.
        for (int id = 1; id <= count; ++id)
            body += workspace::node(id, RecordingBlock::kind, 60 + 120 * (id - 1), 60);
        return body;
    }
    // Setting the item's text is what a cell edit does, and the table passes it on to the block.
    void edit(int row, int column, const QString& text) { table()->item(row, column)->setText(text); }
};

TEST_F(ProgramWindow, TheWindowHoldsEditorConstantsAndDialogArea)
{
    load(constants());
    ASSERT_TRUE(table());
    ASSERT_TRUE(dialogs());
    EXPECT_EQ(splitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter()->widget(0), view);
    EXPECT_EQ(splitter()->widget(1), splitter()->settingsView());
    EXPECT_EQ(splitter()->settingsView()->widget(0), table());
    EXPECT_EQ(splitter()->settingsView()->widget(1), dialogs());
    EXPECT_EQ(program->stateView(), view);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("test"));
}

TEST_F(ProgramWindow, SavedPaneSizesComeBack)
{
    load(QString());
    // The model's root carries saved pane sizes of 440 and 200.
    const QByteArray text = workspace::model(QString(), QStringLiteral(" size0=\"440\" size1=\"200\""));
    State* sized = loadProgram(manager, text, QStringLiteral("/tmp/sized.kdw"));
    ASSERT_TRUE(sized);
    sized->widget()->resize(900, 660);
    sized->widget()->show();
    QApplication::processEvents();
    const QList<int> sizes = static_cast<QSplitter*>(sized->widget())->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // Only the ratio is compared: 440/200 = 2.2, within 0.05, because the splitter scales the
    // saved sizes to the 660-pixel height.
    EXPECT_NEAR(double(sizes.at(0)) / sizes.at(1), 440.0 / 200.0, 0.05);
    manager.remove(sized);
    delete sized;
}

TEST_F(ProgramWindow, TheConstantsPaneFirstShowsAsWideAsItsTwoColumns)
{
    load(QString());
    State* fresh = loadProgram(manager, workspace::model(constants()), QStringLiteral("/tmp/constants.kdw"));
    ASSERT_TRUE(fresh);
    auto* strip = static_cast<StateSplitter*>(fresh->widget())->settingsView();
    ConstView* constants = fresh->constView();
    // Widths of 70 and 40 give a hint of 110 plus the frame on both sides.
    EXPECT_EQ(constants->columnWidth(0), 70);
    EXPECT_EQ(constants->columnWidth(1), 40);
    const int hint = 70 + 40 + 2 * constants->frameWidth();
    EXPECT_EQ(constants->sizeHint().width(), hint);
    // Room for exactly the first sizes: the table's hint and 800 for the dialog area.
    fresh->widget()->resize(hint + strip->handleWidth() + 800, 500);
    fresh->widget()->show();
    fresh->viewAdded();
    QApplication::processEvents();
    EXPECT_EQ(strip->sizes(), (QList<int> {hint, 800}));
    EXPECT_EQ(constants->width(), hint);
    EXPECT_EQ(constants->columnWidth(1), 40) << "the last column keeps its width";
    // The screenshot is saved next to the test binary, and only the success of the save is
    // checked.
    EXPECT_TRUE(fresh->widget()->grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("program_window_first_show.png"))));
    // Later shows keep what the user set.
    strip->setSizes({300, 600});
    const QList<int> set = strip->sizes();
    fresh->widget()->hide();
    fresh->widget()->show();
    QApplication::processEvents();
    // Hiding and showing again leaves the user's sizes as they were.
    EXPECT_EQ(strip->sizes(), set);
    manager.remove(fresh);
    delete fresh;
}

TEST_F(ProgramWindow, ConstantsAreListedNewestFirst)
{
    load(constants());
    ASSERT_EQ(table()->rowCount(), 2);
    // The loaded blocks in block order, each added on top.
    EXPECT_EQ(table()->item(0, 0)->text(), QStringLiteral("gain"));
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("-3"));
    EXPECT_EQ(table()->item(1, 0)->text(), QStringLiteral("speed"));
    EXPECT_EQ(table()->item(1, 1)->text(), QStringLiteral("2.5"));
    // A newly created and added constant goes to the top, at row 0.
    auto* added = static_cast<ConstStandIn*>(program->createNode(ConstStandIn::nodeType()));
    ASSERT_TRUE(added);
    program->addNode(added);
    table()->addConst(added);
    EXPECT_EQ(table()->consts().first(), added);
    // Removing gain leaves two rows, with speed still at the bottom.
    table()->removeConst(constant(2));
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->consts().last(), constant(1));
    EXPECT_EQ(table()->item(1, 0)->text(), QStringLiteral("speed"));
}

TEST_F(ProgramWindow, EditedCellsReachTheBlock)
{
    load(constants());
    struct Case
    {
        int column;
        QString typed;
        QString shown;
        float value;
        QString name;
    };
    // Column 1 edits the value and column 0 the name. "abc" shows 0.0 and stores 0; " -1e3 " is
    // shown as typed but stored as -1000. An empty name leaves boost in place.
    const Case cases[] = {
        {1, QStringLiteral("4.25"), QStringLiteral("4.25"), 4.25f, QStringLiteral("gain")},
        {1, QStringLiteral("abc"), QStringLiteral("0.0"), 0.0f, QStringLiteral("gain")},
        {1, QStringLiteral(" -1e3 "), QStringLiteral(" -1e3 "), -1000.0f, QStringLiteral("gain")},
        {0, QStringLiteral("boost"), QStringLiteral("boost"), -1000.0f, QStringLiteral("boost")},
        {0, QString(), QStringLiteral("boost"), -1000.0f, QStringLiteral("boost")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Row 0 holds gain, the newest constant, so every case edits constant(2).
        edit(0, c.column, c.typed);
        EXPECT_EQ(table()->item(0, c.column)->text(), c.shown);
        EXPECT_EQ(constant(2)->value(), c.value);
        EXPECT_EQ(constant(2)->type()->name(), c.name);
    }
    EXPECT_TRUE(program->isModified());
}

TEST_F(ProgramWindow, OpeningAConstantFlashesItsRowTwice)
{
    load(constants());
    table()->showConst(constant(1));
    EXPECT_TRUE(table()->attentionTimer()->isActive());
    EXPECT_EQ(table()->attentionTimer()->interval(), 300);
    // Selected after the 1st and 3rd tick (300 and 900 ms), clear after the 2nd and 4th;
    // the 5th tick (1500 ms) stops the timer.
    const bool selectedAfterTick[] = {true, false, true, false, false};
    for (bool selected : selectedAfterTick) {
        // The timeout slot is called directly by name, so the flash steps along without waiting
        // for the timer.
        QMetaObject::invokeMethod(table(), "attentionTimerTimeout");
        // Row 1 holds constant(1), speed.
        EXPECT_EQ(table()->selectionModel()->isRowSelected(1, QModelIndex()), selected);
        EXPECT_TRUE(table()->selectedItems().isEmpty() || table()->selectedItems().first()->row() == 1);
    }
    EXPECT_FALSE(table()->attentionTimer()->isActive());
    EXPECT_EQ(table()->attentionTicks(), 0);
}

TEST_F(ProgramWindow, EnteringTheTableSetsTheConstantHelpContext)
{
    load(constants());
    // The context is zeroed first so that the check shows the enter event set it.
    currentHelpContext = 0;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(table(), &enter);
    EXPECT_EQ(currentHelpContext, 100060);
}

TEST_F(ProgramWindow, DialogsSnapToTheTwentyPixelGrid)
{
    load(recordingBlocks(1));
    NodeDialog* dialog = openDialog(1);
    ASSERT_TRUE(dialog);
    dialog->resize(200, 100);
    EXPECT_EQ(dialogs()->dialogPosition(dialog), QPoint(0, 0));
    struct Case
    {
        QPoint moveBy;
        QPoint landsAt;
    };
    // Moves round to the nearest 20, so 31 becomes 40 and 29 becomes 20. A far-left move is
    // clamped at 0, and a far-out one stops at 1800, 1900 for this 200 by 100 dialog.
    const Case cases[] = {
        {{31, 29}, {40, 20}},
        {{29, 31}, {20, 40}},
        {{-500, 0}, {0, 0}},
        {{5000, 5000}, {1800, 1900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveBy.x() << "," << c.moveBy.y());
        dialog->move(0, 0);
        const QPoint press(10, 5);
        // dragDialog gets the current and pressed points. Only the outline follows the drag, and
        // the dialog stays put until dropDialog.
        dialogs()->dragDialog(dialog, press.x() + c.moveBy.x(), press.y() + c.moveBy.y(), press.x(), press.y());
        EXPECT_TRUE(dialogs()->dragOutline()->isVisible());
        EXPECT_EQ(dialogs()->dragOutline()->size(), dialog->size());
        EXPECT_EQ(dialog->pos(), QPoint(0, 0));
        dialogs()->dropDialog(dialog);
        EXPECT_EQ(dialog->pos(), c.landsAt);
        EXPECT_FALSE(dialogs()->dragOutline()->isVisible());
    }
    // Without the flag, sizes round to the nearest 20: 131 becomes 140 and 129 becomes 120. With
    // the flag, 121 goes up to 140 in both directions.
    resizeWidgetToGrid(dialog, 131, 129, false);
    EXPECT_EQ(dialog->size(), QSize(140, 120));
    resizeWidgetToGrid(dialog, 121, 121, true);
    EXPECT_EQ(dialog->size(), QSize(140, 140));
    EXPECT_EQ(DialogView::gridSize(), 20);
}

TEST_F(ProgramWindow, DialogPlaceAndSizeAreKnownOnlyWhileHosted)
{
    load(recordingBlocks(4));
    NodeDialog* open[3];
    for (int i = 0; i < 3; ++i) {
        open[i] = openDialog(i + 1);
        ASSERT_TRUE(open[i]);
        open[i]->resize(160, 120);
    }
    EXPECT_EQ(dialogs()->dialogs().size(), 3);
    open[1]->move(40, 60);
    EXPECT_EQ(dialogs()->dialogPosition(open[1]), QPoint(40, 60));
    EXPECT_EQ(dialogs()->dialogSize(open[1]), QSize(160, 120));
    // A dialog outside the area is not hosted by it.
    QWidget elsewhere;
    auto* stranger = static_cast<StateNode*>(block(4));
    stranger->showDialog(&elsewhere, false);
    ASSERT_TRUE(stranger->dialog());
    EXPECT_EQ(dialogs()->dialogPosition(stranger->dialog()), QPoint(-1, -1));
    EXPECT_EQ(dialogs()->dialogSize(stranger->dialog()), QSize(-1, -1));
    EXPECT_FALSE(dialogs()->isEmpty());
    // Closing all closes the block dialogs, and each block forgets its own.
    dialogs()->closeAllDialogs();
    // Deferred deletes are delivered here, so the closed dialogs are gone before the checks run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs()->isEmpty());
    EXPECT_TRUE(dialogs()->contents()->findChildren<NodeDialog*>().isEmpty());
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(static_cast<StateNode*>(block(id))->dialog(), nullptr) << id;
    // The dialog hosted elsewhere survives closeAllDialogs.
    EXPECT_NE(stranger->dialog(), nullptr);
}

} // namespace

namespace {

TEST_F(ProgramWindow, DeletingAConstantRemovesItsRowAndUndoBringsTheBlockBack)
{
    load(constants());
    // Block 2, gain, is selected so that the delete removes it.
    click(block(2)->position());
    view->deleteSelection();
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(table()->item(0, 0)->text(), QStringLiteral("speed"));
    program->undo();
    ASSERT_TRUE(block(2));
    EXPECT_EQ(block(2)->type()->name(), QStringLiteral("gain"));
}

} // namespace

namespace {

// Records where the editor asks it to open its dialog.
class DialogBlock : public RecordingBlock
{
public:
    // The factory map stores this block under kind, and workspace::node is given the same value to
    // load one.
    static constexpr unsigned short kind = 203;

    DialogBlock(State* owner, QGraphicsScene* canvas, unsigned id) : RecordingBlock(owner, canvas, id, nodeType()) { }

    static NodeType nodeType()
    {
        // needsBuild makes the factory insertion happen only on the first call; the type is
        // RecordingBlock's with its maintype changed.
        static NodeType type;
        if (type.needsBuild()) {
            type = RecordingBlock::nodeType();
            type.setMaintype(kind);
            nodeFactories().insert(kind,
                                   [](State* owner, QGraphicsScene* canvas, const NodeType&,
                                      unsigned id) -> StateNode* { return new DialogBlock(owner, canvas, id); });
        }
        return type;
    }

    // Records the arguments instead of opening a dialog.
    void showDialog(QWidget* parent, bool restore) override
    {
        openedIn = parent;
        restored = restore;
    }

    QWidget* openedIn = nullptr;
    // Starts true, so the test's check shows that the editor passed false.
    bool restored = true;
};

TEST_F(ProgramWindow, ADoubleClickOnABlockOpensItsDialogInTheDialogArea)
{
    DialogBlock::nodeType();
    load(workspace::node(1, DialogBlock::kind, 60, 60));
    auto* block = static_cast<DialogBlock*>(this->block(1));
    doubleClick(block->position());
    EXPECT_EQ(block->openedIn, program->dialogArea());
    EXPECT_EQ(block->openedIn, dialogs()->contents());
    EXPECT_FALSE(block->restored);
}

TEST_F(ProgramWindow, ANewDialogIsPlacedAtTheOriginAndScrolledIntoView)
{
    load(recordingBlocks(1));
    window->resize(900, 700);
    QApplication::processEvents();
    // The area is scrolled away from the origin first, so opening the dialog has to scroll back to
    // 0, 0.
    dialogs()->horizontalScrollBar()->setValue(600);
    dialogs()->verticalScrollBar()->setValue(600);
    NodeDialog* dialog = openDialog(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pos(), QPoint(0, 0));
    EXPECT_EQ(dialog->parentWidget(), dialogs()->contents());
    EXPECT_EQ(dialogs()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(dialogs()->verticalScrollBar()->value(), 0);
}

} // namespace

namespace {

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    // The event's button is always the left one, and buttons gives the buttons held, which is
    // Qt::NoButton on release.
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(ProgramWindow, ADialogDraggedByItsTitleLandsOnTheGridAndComesBackAfterAReload)
{
    load(recordingBlocks(1));
    NodeDialog* dialog = openDialog(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parentWidget(), dialogs()->contents());
    dialog->resize(200, 140);
    const QPoint press = dialog->titleRect().center();
    sendMouse(dialog, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(dialog, QEvent::MouseMove, press + QPoint(57, 33), Qt::LeftButton);
    // While dragged, the outline shows where it lands; the dialog stays.
    EXPECT_TRUE(dialogs()->dragOutline()->isVisible());
    // An offset of 57, 33 from the origin snaps to 60, 40.
    EXPECT_EQ(dialogs()->dragOutline()->pos(), QPoint(60, 40));
    EXPECT_EQ(dialog->pos(), QPoint(0, 0));
    sendMouse(dialog, QEvent::MouseMove, press + QPoint(128, 91), Qt::LeftButton);
    sendMouse(dialog, QEvent::MouseButtonRelease, press + QPoint(128, 91), Qt::NoButton);
    EXPECT_FALSE(dialogs()->dragOutline()->isVisible());
    // On release, 128, 91 snaps to 120, 100.
    EXPECT_EQ(dialog->pos(), QPoint(120, 100));
    EXPECT_EQ(dialogs()->dialogPosition(dialog), QPoint(120, 100));
    EXPECT_TRUE(program->isModified());

    const QString file = QDir::temp().filePath(QStringLiteral("dialog_area_reload_test.kdw"));
    program->setFileName(file, false);
    ASSERT_TRUE(program->save());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("<dialog x=\"120\" y=\"100\" width=\"200\" height=\"140\"/>")) << text.constData();

    // The reloaded program and its window replace the fixture's, so dialogs() now reaches the new
    // dialog area.
    closeProgram();
    program = loadProgram(manager, text, file);
    ASSERT_TRUE(program);
    window = program->widget();
    window->resize(900, 700);
    window->show();
    program->viewAdded();
    QApplication::processEvents();
    auto* reloaded = static_cast<StateNode*>(block(1));
    ASSERT_TRUE(reloaded->dialog());
    EXPECT_EQ(reloaded->dialog()->parentWidget(), dialogs()->contents());
    EXPECT_EQ(dialogs()->dialogPosition(reloaded->dialog()), QPoint(120, 100));
    EXPECT_EQ(dialogs()->dialogSize(reloaded->dialog()), QSize(200, 140));
    QFile::remove(file);
}

} // namespace
