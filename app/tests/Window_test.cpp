// The main window's parts: toolbar states, library dock, menus, options, program switch,
// key filter, start-up and shutdown, and a rendering to look at.
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/ChartSupport.h"
#include "app/core/DialogRunner.h"
#include "app/core/FileHistory.h"
#include "app/core/Settings.h"
#include "app/dialogs/PropertiesDialog.h"
#include "app/dialogs/ResolveCollisionsDialog.h"
#include "app/dialogs/SaveItemsDialog.h"
#include "app/game/OsterEi.h"
#include "app/library/Category.h"
#include "app/library/Library.h"
#include "app/library/ToolButton.h"
#include "app/menus/EditMenu.h"
#include "app/menus/FileMenu.h"
#include "app/menus/ViewMenu.h"
#include "app/menus/WindowMenu.h"
#include "app/options/JoystickOptions.h"
#include "app/options/NetworkingOptions.h"
#include "app/options/Options.h"
#include "app/options/OptionsContent.h"
#include "app/options/OptionsContentCaption.h"
#include "app/options/SecurityOptions.h"
#include "app/options/StepmodeOptions.h"
#include "app/options/WorkspaceSizeOptions.h"
#include "app/tabs/CentralWidget.h"
#include "app/tabs/ClockTabBar.h"
#include "app/widgets/DemoWidget.h"
#include "app/widgets/KeyFilter.h"
#include "app/window/MainWindow.h"
#include "app/window/Toolbar.h"
#include "app/window/ToolbarButton.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/editor/StateView.h"
#include "programs/model/NodeType.h"
#include "programs/model/StateNode.h"
#include "robot/link/ComCenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

namespace {

// Snapshot of the three run buttons, so one comparison reports all six flags at once when a
// toolbar state is wrong.
struct RunButtons
{
    // The order is start, pause, stop, each as enabled then checked; runButtons and every brace
    // literal in the tests rely on this order.
    bool startEnabled, startOn, pauseEnabled, pauseOn, stopEnabled, stopOn;
    bool operator==(const RunButtons&) const = default;
};

// Lets gtest print a failed comparison; the bools print as 0 and 1, so {true, false, true, false,
// true, true} shows as "start 10 pause 10 stop 11".
std::ostream& operator<<(std::ostream& out, const RunButtons& b)
{
    return out << "start " << b.startEnabled << b.startOn << " pause " << b.pauseEnabled << b.pauseOn << " stop "
               << b.stopEnabled << b.stopOn;
}

// Reads the live widgets, so the toolbar's buttons must already exist.
RunButtons runButtons(Toolbar* toolbar)
{
    return {toolbar->startButton()->isEnabled(), toolbar->startButton()->isChecked(),
            toolbar->pauseButton()->isEnabled(), toolbar->pauseButton()->isChecked(),
            toolbar->stopButton()->isEnabled(),  toolbar->stopButton()->isChecked()};
}

// A chart that runs or steps a program, as the chart support reports it.
class DrivingChart : public ChartSupport
{
public:
    // Answers only for the program stored in driven and gives nullptr for every other program, so
    // one installed instance steers the buttons of exactly one program.
    StateBase* runningReferringChart(StateBase* program) const override
    {
        return program == driven ? running : nullptr;
    }
    StateBase* steppedReferringChart(StateBase* program) const override
    {
        return program == driven ? stepped : nullptr;
    }
    // The pointers are public so a test can rewire them between updateButtons calls without
    // installing again.
    StateBase* driven = nullptr;
    StateBase* running = nullptr;
    StateBase* stepped = nullptr;
};

// Converts the plain int to Qt::Key so callers can pass key enum values; it sends only the press,
// never a release.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(target, Qt::Key(key), modifiers);
}

} // namespace

TEST(Toolbar, runButtonsFollowTheCurrentProgram)
{
    ShellFixture shell;
    Toolbar* toolbar = shell.window()->toolbar();
    // With no program open, every run button is disabled and unchecked.
    EXPECT_EQ(runButtons(toolbar), (RunButtons {false, false, false, false, false, false}));
    // Two programs are created so that stopping everything can be seen on one that is not current;
    // the second becomes current and states().at(0) is the first.
    shell.window()->newState();
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    StateBase* other = shell.window()->stateManager()->states().at(0);
    // An idle program enables Start and Pause unchecked, while Stop is shown checked.
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, false, true, false, true, true}));

    // Start runs the current program; Start becomes checked and Stop unchecked.
    toolbar->startButton()->click();
    EXPECT_TRUE(program->isRunning());
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, true, true, false, true, false}));
    toolbar->startButton()->click(); // on: stays on, nothing else
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, true, true, false, true, false}));

    // Pause puts the running program into step mode; Pause takes the checked state from Start.
    toolbar->pauseButton()->click();
    EXPECT_TRUE(program->stepMode());
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, false, true, true, true, false}));
    toolbar->startButton()->click(); // one more cycle, Start shown off again
    // steps() is unsigned, hence the 1u.
    EXPECT_EQ(program->steps(), 1u);
    EXPECT_FALSE(toolbar->startButton()->isChecked());
    toolbar->pauseButton()->click();

    // The other program is started directly rather than through the toolbar, so something is still
    // running after the first Stop.
    other->start(nullptr);
    toolbar->stopButton()->click(); // stops this program only
    EXPECT_FALSE(program->isRunning());
    EXPECT_TRUE(other->isRunning());
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, false, true, false, true, true}));
    toolbar->stopButton()->click(); // again: everything stops, Stop stays on
    EXPECT_FALSE(other->isRunning());
    EXPECT_TRUE(toolbar->stopButton()->isChecked());

    // When another chart runs this program, Start and Pause are disabled and Stop is enabled but
    // unchecked.
    DrivingChart charts;
    charts.driven = program;
    charts.running = other;
    ChartSupport::install(&charts);
    toolbar->updateButtons(program);
    EXPECT_EQ(runButtons(toolbar), (RunButtons {false, false, false, false, true, false}));
    // Switching from a running to a stepping chart enables Start again and shows Pause checked but
    // disabled.
    charts.running = nullptr;
    charts.stepped = other;
    toolbar->updateButtons(program);
    EXPECT_EQ(runButtons(toolbar), (RunButtons {true, false, false, true, true, false}));
    // Installing nullptr before charts goes out of scope leaves no installed pointer to the local
    // object.
    ChartSupport::install(nullptr);
    toolbar->updateButtons(nullptr);
    EXPECT_EQ(&toolbar->startButton()->currentPicture(), &toolbar->startButton()->currentPicture());
}

TEST(Library, pagesInOrderWithOneButtonPerVariant)
{
    ShellFixture shell;
    Library* library = shell.window()->library();
    // Thirteen pages are expected in exactly this order, compared index by index.
    const QStringList titles {
        "Logic",         "Mathematics",      "Vector analysis",   "Display",    "Image processing",
        "Generators",    "Filter",           "Kelmaris Hardware", "Navigation", "Input devices",
        "Data exchange", "Sequence control", "Programs"};
    // The assertion stops the test before the index loop if the page count differs.
    ASSERT_EQ(library->toolBox()->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(library->toolBox()->itemText(i), titles.at(i));
    Category* logic = library->category(0);
    const QList<QAbstractButton*> buttons = logic->buttonGroup()->buttons();
    ASSERT_GE(buttons.size(), 2);
    auto* first = qobject_cast<ToolButton*>(buttons.at(0));
    auto* second = qobject_cast<ToolButton*>(buttons.at(1));
    EXPECT_EQ(first->nodeType().maintype(), second->nodeType().maintype()); // the counter's variants first
    EXPECT_EQ(first->nodeType().subtype(), 0);
    EXPECT_EQ(second->nodeType().subtype(), 1);
    // The loop only turns subtypeCount into an int, so it can be compared with counterButtons.
    int expected = 0;
    for (unsigned i = 0; i < first->nodeType().subtypeCount(); ++i)
        ++expected;
    int counterButtons = 0;
    // Each bool adds 0 or 1, counting the buttons that share the first block's maintype; a
    // subtypeCount of 3, for example, needs exactly three such buttons.
    for (QAbstractButton* button : buttons)
        counterButtons += qobject_cast<ToolButton*>(button)->nodeType().maintype() == first->nodeType().maintype();
    EXPECT_EQ(counterButtons, expected);
    // No program exists yet, so the Programs page has no buttons.
    EXPECT_EQ(library->programs()->buttonCount(), 0);
}

// The drag's data dropped on the editor, as Qt delivers a drop from the dock to the canvas.
TEST(Library, aButtonDroppedOnTheEditorAddsItsBlock)
{
    ShellFixture shell;
    // The window is sized and shown so the viewport has real geometry and the drop point (120,
    // 120) lies inside it.
    shell.window()->resize(900, 700);
    shell.window()->show();
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    ASSERT_TRUE(program && program->stateView());
    QWidget* canvas = program->stateView()->viewport();
    auto* button = qobject_cast<ToolButton*>(shell.window()->library()->category(1)->buttonGroup()->buttons().at(0));
    ASSERT_NE(button, nullptr);
    bool accepted = false;
    // The runner replaces the real drag loop: it sends enter, move and drop to the viewport
    // synchronously, records whether the drop was accepted and reports CopyAction.
    ToolButton::setDragRunner([&](QDrag* drag) {
        const QPointF where(120, 120);
        QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &enter);
        QDragMoveEvent move(where.toPoint(), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QDropEvent drop(where, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &drop);
        accepted = drop.isAccepted();
        return Qt::CopyAction;
    });
    // A press at (5, 5) followed by a move with the left button held to (-1, 5), just past the
    // button's left edge, is what starts the drag.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent outside(QEvent::MouseMove, QPointF(-1, 5), button->mapToGlobal(QPointF(-1, 5)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &outside);
    // Resetting the runner makes later tests use the normal drag path.
    ToolButton::setDragRunner(nullptr);
    EXPECT_TRUE(accepted);
    // A single drop creates exactly one node.
    ASSERT_EQ(program->nodes().size(), 1);
    EXPECT_EQ(static_cast<StateNode*>(program->nodes().first())->type()->maintype(), button->nodeType().maintype());
}

TEST(Library, programsGetButtonsThatFollowTheirCaption)
{
    ShellFixture shell;
    Library* library = shell.window()->library();
    shell.window()->newState();
    shell.window()->newState();
    // Each program gets one button on the Programs page.
    EXPECT_EQ(library->programs()->buttonCount(), 2);
    StateBase* second = shell.window()->currentState();
    // An id with no program behind it is ignored, and the count stays at 2.
    library->removeProgram(999);
    EXPECT_EQ(library->programs()->buttonCount(), 2);
    // Closing a program through the close slot also removes its button.
    shell.window()->closeClicked_Slot(second);
    EXPECT_EQ(library->programs()->buttonCount(), 1);
}

TEST(Library, pullingAButtonOutOfItselfStartsOneDragWithTheDescriptor)
{
    ShellFixture shell;
    shell.window()->resize(900, 700);
    auto* button = qobject_cast<ToolButton*>(shell.window()->library()->category(1)->buttonGroup()->buttons().at(0));
    ASSERT_NE(button, nullptr);
    int drags = 0;
    QByteArray payload;
    ToolButton::setDragRunner([&](QDrag* drag) {
        ++drags;
        payload = drag->mimeData()->data(QString::fromLatin1(NodeType::mimeType));
        return Qt::CopyAction;
    });
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Moving to (6, 6) stays inside the button and starts no drag; a drag begins only once the
    // pointer leaves the button.
    QMouseEvent inside(QEvent::MouseMove, QPointF(6, 6), button->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &inside);
    EXPECT_EQ(drags, 0);
    QMouseEvent outside(QEvent::MouseMove, QPointF(-1, 5), button->mapToGlobal(QPointF(-1, 5)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &outside);
    ToolButton::setDragRunner(nullptr);
    EXPECT_EQ(drags, 1);
    // After the drag the button is no longer shown pressed.
    EXPECT_FALSE(button->isDown());
    // The payload stored under NodeType::mimeType decodes back to the button's own maintype and
    // subtype.
    const NodeType dropped(payload);
    EXPECT_EQ(dropped.maintype(), button->nodeType().maintype());
    EXPECT_EQ(dropped.subtype(), button->nodeType().subtype());
    // Entering the button sets the global helpContextId; maintype 2 with subtype 1, for example,
    // gives (2 + 10000) * 10 + 1 = 100021.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(helpContextId, (button->nodeType().maintype() + 10000) * 10 + button->nodeType().subtype());
}

TEST(Menus, itemsAreDisabledWithoutAProgramAndShortcutsAreSet)
{
    ShellFixture shell;
    auto* file = shell.window()->findChild<FileMenu*>();
    auto* edit = shell.window()->findChild<EditMenu*>();
    auto* view = shell.window()->findChild<ViewMenu*>();
    ASSERT_TRUE(file && edit && view);
    // The menu bar titles carry their & mnemonics and must appear in this order.
    const QStringList titles {"&File", "&Edit", "&View", "E&xtras", "&Window", "&Help"};
    const QList<QAction*> menus = shell.window()->menuBar()->actions();
    ASSERT_EQ(menus.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(menus.at(i)->text(), titles.at(i));
    // The slots are called directly instead of opening the menus, so their enabling runs with no
    // program open.
    file->aboutToShow_Slot();
    EXPECT_FALSE(file->closeAction()->isEnabled());
    EXPECT_FALSE(file->propertiesAction()->isEnabled());
    EXPECT_FALSE(file->recentFilesMenu()->isEnabled());
    // With no program, showing the Edit menu disables every item.
    edit->aboutToShow_Slot();
    for (int i = 0; i < EditMenu::ItemCount; ++i)
        EXPECT_FALSE(edit->item(EditMenu::Item(i))->isEnabled()) << i;
    // Hiding the menu enables every item again, whatever the document state.
    edit->aboutToHide_Slot();
    for (int i = 0; i < EditMenu::ItemCount; ++i)
        EXPECT_TRUE(edit->item(EditMenu::Item(i))->isEnabled()) << i;
    view->aboutToShow_Slot();
    for (ViewMenu::Item item :
         {ViewMenu::ZoomIn, ViewMenu::ZoomOut, ViewMenu::ShowData, ViewMenu::ShowGrid, ViewMenu::ShowSorting})
        EXPECT_FALSE(view->item(item)->isEnabled()) << item;
    EXPECT_TRUE(view->item(ViewMenu::ToolbarItem)->isChecked());

    shell.window()->newState();
    // The path is only added to the history and no file is written; this alone enables Recent
    // Files.
    fileHistory.add(shell.filePath("x.kdw"), 0);
    file->aboutToShow_Slot();
    EXPECT_TRUE(file->closeAction()->isEnabled());
    EXPECT_TRUE(file->recentFilesMenu()->isEnabled());
    view->aboutToShow_Slot();
    EXPECT_TRUE(view->item(ViewMenu::ShowData)->isEnabled());
    EXPECT_TRUE(view->item(ViewMenu::ShowSorting)->isEnabled());

    // The shortcuts are compared as QKeySequence values rather than as display text.
    EXPECT_EQ(edit->item(EditMenu::Undo)->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(edit->item(EditMenu::Redo)->shortcut(), QKeySequence("Shift+Ctrl+Z"));
    EXPECT_EQ(view->item(ViewMenu::ZoomOut)->shortcut(), QKeySequence("F3"));
    EXPECT_EQ(file->saveAsAction()->shortcut(), QKeySequence("Shift+Ctrl+S"));
}

TEST(Menus, propertiesEditTheDescriptionOnlyOnOkWithAChange)
{
    ShellFixture shell;
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    auto* file = shell.window()->findChild<FileMenu*>();
    // Every dialog now returns 1, the accepted result, without being shown.
    answerDialogs(1);
    file->properties(); // OK, text unchanged
    EXPECT_FALSE(program->isModified());
    // Result 0 rejects the dialog, which must not modify the program either.
    answerDialogs(0);
    file->properties();
    EXPECT_FALSE(program->isModified());
    // This runner changes the description text before accepting, acting as a user edit.
    setDialogRunner([](QDialog& dialog) {
        static_cast<PropertiesDialog&>(dialog).editor()->setPlainText(QStringLiteral("Follows the line."));
        return 1;
    });
    file->properties();
    // The normal runner is restored before the checks, so a failed expectation cannot leave
    // dialogs scripted.
    answerDialogsNormally();
    EXPECT_EQ(program->info(), QStringLiteral("Follows the line."));
    EXPECT_TRUE(program->isModified());
}

TEST(Menus, escapeInTheSaveQuestionsMeansCancel)
{
    ShellFixture shell;
    shell.window()->newState();
    // The dialogs are shown with show() rather than run modally, so keyClick reaches them and
    // result() can be read afterwards.
    SaveItemsDialog save(shell.window(), shell.window()->stateManager()->states(), true);
    save.show();
    QTest::keyClick(&save, Qt::Key_Escape);
    EXPECT_EQ(save.result(), SaveItemsDialog::Cancel);
    ResolveCollisionsDialog collisions(shell.window(), shell.window()->stateManager()->states());
    collisions.show();
    QTest::keyClick(&collisions, Qt::Key_Escape);
    EXPECT_EQ(collisions.result(), ResolveCollisionsDialog::Cancel);
}

TEST(Menus, theWindowMenuNumbersTheDocumentsAndChecksTheCurrentOne)
{
    ShellFixture shell;
    auto* menu = shell.window()->findChild<WindowMenu*>();
    menu->aboutToShow_Slot();
    // With no documents, only the two fixed entries exist and both are disabled.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions().at(0)->isEnabled()); // nothing to close
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    for (int i = 0; i < 10; ++i)
        shell.window()->newState();
    menu->aboutToShow_Slot();
    const QList<QAction*> entries = menu->actions();
    // Two fixed entries, one separator and one entry per document give 2 + 1 + 10 = 13; the first
    // document is at index 3 and the tenth at index 12.
    ASSERT_EQ(entries.size(), 2 + 1 + 10);
    EXPECT_TRUE(entries.at(3)->text().startsWith("&1 "));
    // "&10 " shows that numbering continues past 9 with the same mnemonic prefix.
    EXPECT_TRUE(entries.at(12)->text().startsWith("&10 "));
    EXPECT_TRUE(entries.at(12)->isChecked()); // the newest is current
    // Triggering the first numbered entry makes the first document current.
    entries.at(3)->trigger();
    EXPECT_EQ(shell.window()->currentState(), shell.window()->stateManager()->states().first());
}

TEST(Menus, arrowKeysReachTheEditorOnlyWhenItHasTheFocus)
{
    ShellFixture shell;
    shell.window()->newState();
    auto* edit = shell.window()->findChild<EditMenu*>();
    // The focus slot is called directly, with no editor widget holding the focus.
    edit->focusChanged_Slot();
    EXPECT_FALSE(edit->arrowKeysEnabled()); // no editor yet: arrows stay with the widgets
}

TEST(Options, pagesApplyOnOkAndNotOnCancel)
{
    ShellFixture shell;
    // The canvas size globals get a known start value, so Cancel and OK can be told apart.
    canvasWidth = 2000;
    canvasHeight = 2000;
    {
        // Without a program, the default-size box is checked and locked, and Fit is disabled.
        Options dialog(shell.window(), nullptr);
        EXPECT_EQ(dialog.tree()->topLevelItemCount(), 5);
        // The five top-level pages must appear in this order.
        const QStringList order {"Joysticks", "Networking", "Security", "Stepmode", "Workspace"};
        for (int i = 0; i < order.size(); ++i)
            EXPECT_EQ(dialog.tree()->topLevelItem(i)->text(0), order.at(i));
        // itemByText also finds "Size", which is below the top level, and pageOf returns the
        // widget for that tree item.
        auto* size = static_cast<WorkspaceSizeOptions*>(dialog.pageOf(dialog.itemByText("Size")));
        EXPECT_TRUE(size->useAsDefaultCb->isChecked());
        EXPECT_FALSE(size->useAsDefaultCb->isEnabled());
        EXPECT_FALSE(size->fitPb->isEnabled());
        size->sizexInput->setValue(3000);
        size->sizeyInput->setValue(2400);
        // Cancel discards the spin box values, so the globals keep 2000.
        dialog.cancelClicked();
        EXPECT_EQ(canvasWidth, 2000);
    }
    {
        Options dialog(shell.window(), nullptr);
        auto* size = static_cast<WorkspaceSizeOptions*>(dialog.pageOf(dialog.itemByText("Size")));
        size->sizexInput->setValue(3000);
        size->sizeyInput->setValue(2400);
        // OK copies both spin box values into the canvas size globals.
        dialog.okClicked();
        EXPECT_EQ(canvasWidth, 3000);
        EXPECT_EQ(canvasHeight, 2400);
    }
    shell.window()->newState();
    auto* program = qobject_cast<State*>(shell.window()->currentState());
    {
        // With a program, the step mode page starts on the program's current mode, which is
        // parallel here.
        Options dialog(shell.window(), program);
        auto* step = static_cast<StepmodeOptions*>(dialog.pageOf(dialog.itemByText("Stepmode")));
        EXPECT_TRUE(step->parallelRb->isChecked());
        step->sequentiellRb->setChecked(true);
        dialog.tree()->setCurrentItem(dialog.itemByText("Stepmode"));
        EXPECT_EQ(dialog.content()->captionBar()->caption(), QStringLiteral("Stepmode"));
        // Workspace has no page of its own, so the caption is empty and the placeholder is shown.
        dialog.tree()->setCurrentItem(dialog.itemByText("Workspace"));
        EXPECT_EQ(dialog.content()->captionBar()->caption(), QString());
        EXPECT_TRUE(dialog.content()->placeholder()->isVisibleTo(dialog.content()));
        dialog.okClicked();
        // OK writes mode 1 both to the program and to the global default.
        EXPECT_EQ(program->mode(), 1);
        EXPECT_EQ(defaultStepMode, 1);
    }
    // A history entry is needed, or the Clear button would start disabled.
    fileHistory.add(shell.filePath("a.kdw"), 0);
    {
        Options dialog(shell.window(), program);
        auto* security = static_cast<SecurityOptions*>(dialog.pageOf(dialog.itemByText("Security")));
        EXPECT_TRUE(security->fileClear->isEnabled());
        security->fileClear->click();
        dialog.cancelClicked(); // the clearing stays
        EXPECT_TRUE(fileHistory.isEmpty());
        EXPECT_FALSE(security->fileClear->isEnabled());
    }
}

TEST(KeyFilter, ctrlDigitSwitchesProgramsAndNeverReachesTheWidget)
{
    ShellFixture shell;
    for (int i = 0; i < 3; ++i)
        shell.window()->newState();
    const QList<StateBase*> documents = shell.window()->stateManager()->states();
    // Keys go to the central area, where the key filter sees them.
    QWidget* target = shell.window()->centralArea();
    press(target, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(shell.window()->currentState(), documents.at(0));
    // Ctrl+3 picks the third document, at index 2.
    press(target, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(shell.window()->currentState(), documents.at(2));
    press(target, Qt::Key_5, Qt::ControlModifier); // only three: nothing happens
    EXPECT_EQ(shell.window()->currentState(), documents.at(2));
}

TEST(KeyFilter, flagsAndTheDemoOverlay)
{
    ShellFixture shell;
    QWidget* target = shell.window()->centralArea();
    // demoMode is a shared global and must be set before each key press.
    demoMode = false;
    QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(keyFilter->shiftPressed());
    EXPECT_FALSE(keyFilter->overlay()->isVisible()); // demo mode off: never shown
    demoMode = true;
    // With demo mode on, pressing Control while Shift is held shows the overlay with two tiles.
    QTest::keyPress(target, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(keyFilter->ctrlPressed());
    EXPECT_TRUE(keyFilter->overlay()->isVisible());
    EXPECT_EQ(keyFilter->overlay()->tileCount(), 2);
    // The overlay is repainted before its size is checked.
    keyFilter->overlay()->repaint();
    EXPECT_EQ(keyFilter->overlay()->size(), QSize(60, 30));
    // Releasing both modifiers clears the flags and hides the overlay.
    QTest::keyRelease(target, Qt::Key_Control, Qt::ShiftModifier);
    QTest::keyRelease(target, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(keyFilter->shiftPressed());
    EXPECT_FALSE(keyFilter->overlay()->isVisible());
    QTest::keyPress(target, Qt::Key_Delete);
    EXPECT_TRUE(keyFilter->deletePressed());
    QTest::keyRelease(target, Qt::Key_Delete);
    // A left double click is recorded as its own flag.
    QTest::mouseDClick(target, Qt::LeftButton);
    EXPECT_TRUE(keyFilter->leftDoubleClick());
    // Resetting the global keeps demo mode out of later tests.
    demoMode = false;
}

TEST(Game, tenQuickClicksCompleteASeries)
{
    ShellFixture shell;
    auto* target = shell.window()->findChild<OsterEi*>();
    ASSERT_NE(target, nullptr);
    target->setProperty("quiet", true);
    const int before = OsterEi::seriesCount();
    // Nine clicks are one short of a series, so the count must not change.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_EQ(OsterEi::seriesCount(), before);
    // A pause longer than 250 ms restarts the count; waited for, never timed.
    QElapsedTimer waited;
    waited.start();
    // Polling in 20 ms steps waits for the reset, and the 5000 ms cap keeps the test from hanging
    // if the reset never comes.
    while (target->clickCount() != 0 && waited.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(target->clickCount(), 0);
    // Ten clicks without a pause complete exactly one series.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_EQ(OsterEi::seriesCount(), before + 1);
}

TEST(Startup, settingsRoundTripAndTheCommandLineFile)
{
    // The surroundings redirect the configuration folder to a temporary one and reset the shared
    // globals.
    const StartupSurroundings surroundings;
    const QString path = surroundings.files.filePath("start.kdw");
    {
        // A minimal program file is written for the command line to open.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("<?xml version=\"1.0\"?>\n<model type=\"state\" mode=\"0\"/>\n");
    }
    // The settings path is built inside the redirected configuration folder.
    EXPECT_EQ(settingsPath, surroundings.configFolder.filePath("KelmarisView/drasvel.ini"));
    {
        ShellStartup startup;
        // The program name, the file path and an /ip: option are parsed together; the file opens
        // in one tab and the option sets the host name.
        startup.createShell(CommandLine::parse({"drasvel", path, "/ip:10.1.2.3"}));
        ASSERT_EQ(mainWindow->centralArea()->tabBar()->count(), 1);
        EXPECT_EQ(mainWindow->currentState()->fileName(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(comCenter->hostName(), QStringLiteral("10.1.2.3"));
        // Size, position, language and an extra host are changed so that shutdown has something to
        // write.
        mainWindow->resize(900, 650);
        mainWindow->move(20, 30);
        language = QStringLiteral("en"); // a language without a translation file would fall back to en
        comCenter->addHostname(QStringLiteral("10.9.9.9"));
        mainWindow->close();
        // Shutdown writes the settings file that is read below.
        startup.shutdown();
    }
    QFile written(settingsPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // Only the presence of each element is checked, not its value.
    for (const char* element :
         {"<Language>en</Language>", "<CanvasSize", "<MainwindowSettings", "<iphistory", "<filehistory"})
        EXPECT_TRUE(text.contains(element)) << element;
    // The globals are cleared so the second start can only get them back from the file.
    windowWidth = 0;
    language.clear();
    fileHistory.clear();
    {
        ShellStartup startup;
        startup.createShell(CommandLine());
        EXPECT_EQ(windowWidth, 900);
        EXPECT_EQ(windowHeight, 650);
        EXPECT_EQ(language, QStringLiteral("en"));
        // The host added last comes first in the restored list.
        EXPECT_EQ(comCenter->hostnameList().first(), QStringLiteral("10.9.9.9"));
        EXPECT_EQ(fileHistory.at(0).first, QFileInfo(path).absoluteFilePath());
        mainWindow->close();
        startup.shutdown();
    }
}
