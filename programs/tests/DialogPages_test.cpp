// The standard pages of every block dialog: input scaling and settings.
#include "programs/tests/dialog_helper.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/dialogs/ScaleWidget.h"
#include "programs/dialogs/SettingsWidget.h"
#include "programs/documents/State.h"
#include "programs/model/DataSlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the scale page of a block dialog; its helpers reach the page widget and the block's
// slots.
class ScalePage : public DialogTest
{
protected:
    // Opens the dialog through the helper and casts its scale page; the cast yields null if that
    // page is not a ScaleWidget, which the first test asserts against.
    ScaleWidget* open()
    {
        NodeDialog* dialog = openDialog();
        return qobject_cast<ScaleWidget*>(dialog->pageWidget(NodeDialog::ScalePage));
    }

    // dynamic_cast yields null for a slot of the block that is not a DataSlot.
    DataSlot* slotAt(int side, int index) const { return dynamic_cast<DataSlot*>(block->slot(side, index)); }
};

TEST_F(ScalePage, OneRowPerSlotInputsFirst)
{
    ScaleWidget* page = open();
    ASSERT_NE(page, nullptr);
    // With the test block's two inputs and one output, the rows read I1, I2 and then O: inputs
    // come before outputs.
    ASSERT_EQ(page->rowCount(), 3);
    EXPECT_EQ(page->item(0, 0)->text(), QStringLiteral("I1"));
    EXPECT_EQ(page->item(1, 0)->text(), QStringLiteral("I2"));
    EXPECT_EQ(page->item(2, 0)->text(), QStringLiteral("O"));
    EXPECT_EQ(page->columnCount(), 6);
    EXPECT_EQ(page->horizontalHeaderItem(1)->text(), QStringLiteral("Function"));
    EXPECT_EQ(page->rowHeight(0), 20);
}

TEST_F(ScalePage, TheSlotNameCannotBeEdited)
{
    ScaleWidget* page = open();
    for (int row = 0; row < page->rowCount(); ++row)
        EXPECT_FALSE(page->item(row, 0)->flags() & Qt::ItemIsEditable) << "row " << row;
    EXPECT_TRUE(page->item(0, 2)->flags() & Qt::ItemIsEditable);
}

// One case of the parameterised test: the text typed into the cell, the text the cell shows
// afterwards, and the value the slot then holds.
struct ParameterCase
{
    const char* typed;
    const char* shown;
    float stored;
};

class ScaleParameter : public ScalePage, public ::testing::WithParamInterface<ParameterCase>
{ };

TEST_P(ScaleParameter, ATypedParameterReachesTheSlot)
{
    ScaleWidget* page = open();
    // Parameter 2 is first set to 9, so the cases that store 0 prove that the typed text overwrote
    // it rather than leaving an old value.
    slotAt(SlotSpec::Left, 1)->setParameter(2, 9.0f);
    // Parameter 0 shows in column 2 in the settings test below, so column 4 of row 1 is parameter
    // 2 of the second left slot.
    page->item(1, 4)->setText(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(page->item(1, 4)->text(), QString::fromLatin1(GetParam().shown));
    EXPECT_FLOAT_EQ(slotAt(SlotSpec::Left, 1)->parameter(2), GetParam().stored);
    EXPECT_TRUE(program->isModified());
}

// Text that is not a number, and empty text, are both shown as "0.0" and stored as 0; "-1e3" keeps
// its typed form while storing -1000.
INSTANTIATE_TEST_SUITE_P(Texts, ScaleParameter,
                         ::testing::Values(ParameterCase {"2.5", "2.5", 2.5f}, ParameterCase {"-1e3", "-1e3", -1000.0f},
                                           ParameterCase {"abc", "0.0", 0.0f}, ParameterCase {"", "0.0", 0.0f}));

TEST_F(ScalePage, ChoosingAFormulaSetsTheTransform)
{
    ScaleWidget* page = open();
    // Row 2 is the output slot; its function column holds a combo box, not a text item.
    auto* formulas = qobject_cast<QComboBox*>(page->cellWidget(2, 1));
    ASSERT_NE(formulas, nullptr);
    ASSERT_GT(formulas->count(), 2);
    formulas->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to reach the page's handler.
    emit formulas->activated(2);
    EXPECT_EQ(slotAt(SlotSpec::Right, 0)->transform(), 2);
    EXPECT_TRUE(program->isModified());
}

TEST_F(ScalePage, TheTableShowsTheSlotsSettings)
{
    // The slot is set up before the dialog opens, so the page must read these values when it is
    // built.
    slotAt(SlotSpec::Left, 0)->setTransform(1);
    slotAt(SlotSpec::Left, 0)->setParameter(0, 3.14159265f);
    ScaleWidget* page = open();
    EXPECT_EQ(qobject_cast<QComboBox*>(page->cellWidget(0, 1))->currentIndex(), 1);
    // The float is shown with six significant digits: 3.14159265 becomes "3.14159".
    EXPECT_EQ(page->item(0, 2)->text(), QStringLiteral("3.14159"));
}

TEST_F(ScalePage, MoreSlotsGiveMoreRows)
{
    NodeDialog* dialog = openDialog();
    // Four inputs plus the one output give five rows, with the output still last at row 4; the
    // page is fetched after the count has changed.
    EXPECT_EQ(dialog->setSlotCount(SlotSpec::Left, 4), 4);
    auto* page = qobject_cast<ScaleWidget*>(dialog->pageWidget(NodeDialog::ScalePage));
    ASSERT_EQ(page->rowCount(), 5);
    EXPECT_EQ(page->item(4, 0)->text(), QStringLiteral("O"));
}

// Fixture for the settings page; the dialog is kept in a member so tests can read its window
// title.
class SettingsPage : public DialogTest
{
protected:
    SettingsWidget* open()
    {
        dialog = openDialog();
        return qobject_cast<SettingsWidget*>(dialog->pageWidget(NodeDialog::SettingsPage));
    }

    NodeDialog* dialog = nullptr;
};

TEST_F(SettingsPage, ActiveSwitchesAtOnce)
{
    SettingsWidget* page = open();
    ASSERT_NE(page, nullptr);
    // The active box acts without Apply: unchecking it alone deactivates the block and marks the
    // program modified.
    EXPECT_TRUE(page->activeBox()->isChecked());
    page->activeBox()->setChecked(false);
    EXPECT_FALSE(block->isActive());
    EXPECT_TRUE(program->isModified());
}

TEST_F(SettingsPage, ApplyRenamesTheBlockAndTheTitle)
{
    SettingsWidget* page = open();
    page->nameEdit()->setText(QStringLiteral("Left wheel"));
    page->applyButton()->click();
    EXPECT_EQ(block->type()->name(), QStringLiteral("Left wheel"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Left wheel"));
    EXPECT_TRUE(program->isModified());
}

TEST_F(SettingsPage, AnEmptyNameIsRefusedAndCancelRestores)
{
    SettingsWidget* page = open();
    page->nameEdit()->setText(QString());
    page->applyButton()->click();
    // "Recorder" is the block's starting name; an empty name is refused on Apply and the edit is
    // put back to it, and Cancel then drops the text typed since.
    EXPECT_EQ(block->type()->name(), QStringLiteral("Recorder"));
    EXPECT_EQ(page->nameEdit()->text(), QStringLiteral("Recorder"));
    page->nameEdit()->setText(QStringLiteral("typed"));
    page->cancelButton()->click();
    EXPECT_EQ(page->nameEdit()->text(), QStringLiteral("Recorder"));
}

TEST_F(SettingsPage, ApplyWithTheSameNameStillMarksTheProgram)
{
    SettingsWidget* page = open();
    // Apply without any change still counts as a modification of the program.
    page->applyButton()->click();
    EXPECT_EQ(block->type()->name(), QStringLiteral("Recorder"));
    EXPECT_TRUE(program->isModified());
}

} // namespace
