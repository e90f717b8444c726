// The constant block and its row in the program window's constants table.
#include "blocks/tests/BlockDialog_helper.h"

#include "blocks/signals/Const.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/documents/State.h"
#include "programs/editor/ConstView.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"

#include <QMetaObject>
#include <QTableWidgetItem>
#include <QTimer>

namespace {

// Fixture that loads two constant blocks, opens a program window so the constants table exists,
// and offers helpers to find a block's row, read a cell and step the table's flash timer by hand.
class ConstTable : public BlockDialogTest
{
protected:
    // Two constants in a shown program window.
    void openWindow()
    {
        // Block 2 holds 2.5 and block 3 holds -3; the tests reach them as constant(0) and
        // constant(1), by their order in nodes().
        load(kdw::node(2, ConstKind, 0, 60, {{QStringLiteral("value"), QStringLiteral("2.5")}})
             + kdw::node(3, ConstKind, 0, 300, {{QStringLiteral("value"), QStringLiteral("-3")}}));
        window = run->state().createView(nullptr);
        ASSERT_TRUE(window);
        window->resize(900, 700);
        window->show();
        run->state().viewAdded();
        ASSERT_TRUE(table());
    }

    ConstView* table() const { return run->state().constView(); }
    // Casts without a check, so index must name a loaded block in the state's node list.
    StateNode* constant(int index) const { return static_cast<StateNode*>(run->state().nodes().at(index)); }
    // indexOf gives -1 for a block with no row, which is why the tests assert the row is at least
    // 0 before using it.
    int rowOf(StateNode* block) const { return int(table()->consts().indexOf(block)); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    // Calls the timer slot by name through the meta-object, so each call moves the flash on by
    // exactly one step without waiting for the real timer.
    void tick() { QMetaObject::invokeMethod(table(), "attentionTimerTimeout"); }

    QWidget* window = nullptr;
};

TEST_F(ConstTable, OpeningAConstantFlashesItsRowTwice)
{
    openWindow();
    StateNode* second = constant(1);
    const int row = rowOf(second);
    ASSERT_GE(row, 0);
    // For a constant, showDialog with false creates no dialog and starts the table's attention
    // timer instead.
    second->showDialog(run->state().dialogArea(), false);
    EXPECT_EQ(second->dialog(), nullptr);
    EXPECT_TRUE(table()->attentionTimer()->isActive());
    // Shown selected on the first and third tick, cleared on the second and fourth.
    const bool selected[] = {true, false, true, false};
    for (bool expected : selected) {
        tick();
        EXPECT_EQ(table()->selectionModel()->isRowSelected(row, {}), expected);
    }
    // A fifth tick, after the four flash steps, stops the timer.
    tick();
    EXPECT_FALSE(table()->attentionTimer()->isActive());
}

TEST_F(ConstTable, RestoringDialogsFlashesNothing)
{
    openWindow();
    // Passing true, as when dialogs are restored, must not start the flash timer.
    constant(0)->showDialog(run->state().dialogArea(), true);
    EXPECT_FALSE(table()->attentionTimer()->isActive());
}

TEST_F(ConstTable, AConstantBroughtBackByUndoShowsItsNameAndValueInItsRow)
{
    openWindow();
    StateNode* first = constant(0);
    first->setName(QStringLiteral("speed"));
    // Pushes the new name into the row before deletion, so the row that undo brings back has a
    // name to show.
    table()->updateConst(first);
    // The id is kept so the restored block can be found by nodeById after undo, without relying on
    // the old pointer.
    const unsigned id = first->id();
    // The deletion sits in one undo group, so the single undo below restores it.
    run->state().beginUndoGroup();
    run->state().deleteItem(first->iconItem());
    run->state().endUndoGroup();
    ASSERT_EQ(table()->rowCount(), 1);
    run->state().undo();
    ASSERT_EQ(table()->rowCount(), 2);
    auto* back = static_cast<StateNode*>(run->state().nodeById(int(id)));
    ASSERT_TRUE(back);
    const int row = rowOf(back);
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, 0), QStringLiteral("speed"));
    EXPECT_EQ(cell(row, 1), QStringLiteral("2.5"));
}

// A typed value reaches the running output as the float read from the cell; only saving
// keeps six significant digits.
TEST_F(ConstTable, ATypedValueReachesTheRunningOutputWithAllItsDigits)
{
    struct Case
    {
        QString typed;
        float value;
        QString saved;
    };
    // "1234567" is held exactly as a float but saved as 1.23457e+06; "3.14159265" becomes the
    // nearest float and is saved as 3.14159.
    const Case cases[] = {
        {QStringLiteral("1234567"), 1234567.0f, QStringLiteral("1.23457e+06")},
        {QStringLiteral("3.14159265"), 3.14159265f, QStringLiteral("3.14159")},
    };
    openWindow();
    // Started so that the block's right output slot carries the value the running program reads.
    run->start();
    auto* first = dynamic_cast<Const*>(constant(0));
    ASSERT_TRUE(first);
    const int row = rowOf(first);
    for (const Case& c : cases) {
        table()->item(row, 1)->setText(c.typed);
        EXPECT_EQ(first->value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(first->slot(SlotSpec::Right, 0)->toValueSlot()->value(), c.value) << c.typed.toStdString();
        // The cell keeps the text as typed, not a reformatted value.
        EXPECT_EQ(cell(row, 1), c.typed);
        EXPECT_EQ(first->parameters().value(QStringLiteral("value")), c.saved);
    }
}

} // namespace
