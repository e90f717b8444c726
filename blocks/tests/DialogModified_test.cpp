// Every dialog change that alters what is saved marks the program modified, so that a
// change made after a save is never lost without a question.
#include "blocks/tests/BlockDialog_helper.h"

#include "blocks/display/ChannelParams.h"
#include "blocks/display/ChannelPushButton.h"
#include "blocks/display/ScopeDialog.h"
#include "blocks/display/TimeScale.h"
#include "blocks/files/ValueFileDialog.h"
#include "blocks/logic/CounterDialog.h"
#include "blocks/maths/TransferFunctionDialog.h"
#include "blocks/signals/SiggenDialog.h"
#include "blocks/signals/SmoothDialog.h"
#include "blocks/vectors/VectorConstDialog.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/StateNode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

// One change made through an open dialog: a label for test output, the block kind to load, and the
// action applied to the dialog.
struct ChangeCase
{
    const char* what;
    unsigned short kind;
    std::function<void(NodeDialog*)> change;
};

// Lets gtest name each case by its label instead of dumping the struct's bytes.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

class DialogChange : public BlockDialogTest, public ::testing::WithParamInterface<ChangeCase>
{ };

TEST_P(DialogChange, MarksTheProgramModified)
{
    load(kdw::node(2, GetParam().kind, 0, 300));
    run->state().viewAdded();
    NodeDialog* dialog = open(GetParam().kind);
    ASSERT_NE(dialog, nullptr);
    // The save must leave the program unmodified, so the flag checked after the change can only
    // come from the change itself.
    ASSERT_TRUE(run->saveAs(QStringLiteral("saved.kdw")));
    ASSERT_FALSE(run->state().isModified());
    GetParam().change(dialog);
    EXPECT_TRUE(run->state().isModified());
}

// Eleven cases over kinds 5, 27, 1, 22, 26, 2, 52, 53, 20 and 16, with kind 22 tried twice; some
// set a control and click its apply button, others emit the combo box signal a user's choice
// would.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogChange,
    ::testing::Values(ChangeCase {"counter edge", 5,
                                  [](NodeDialog* d) { qobject_cast<CounterDialog*>(d)->fallingEdgeBox()->click(); }},
                      ChangeCase {"smoothing depth", 27,
                                  [](NodeDialog* d) { qobject_cast<SmoothDialog*>(d)->spinBox()->setValue(5); }},
                      ChangeCase {"generator amplitude", 1,
                                  [](NodeDialog* d) { qobject_cast<SiggenDialog*>(d)->ampSlider()->setValue(3); }},
                      ChangeCase {"vector form", 22,
                                  [](NodeDialog* d) {
                                      auto* dialog = qobject_cast<VectorConstDialog*>(d);
                                      // setCurrentIndex does not emit activated, which Qt emits
                                      // only for a user's choice, so the signal is sent by hand.
                                      dialog->systemBox()->setCurrentIndex(1);
                                      emit dialog->systemBox()->activated(1);
                                  }},
                      ChangeCase {"vector value", 22,
                                  [](NodeDialog* d) {
                                      auto* dialog = qobject_cast<VectorConstDialog*>(d);
                                      // The typed value is committed only by the apply button
                                      // click.
                                      dialog->field0()->setText(QStringLiteral("2"));
                                      dialog->applyButton()->click();
                                  }},
                      ChangeCase {"transfer range", 26,
                                  [](NodeDialog* d) {
                                      auto* dialog = qobject_cast<TransferFunctionDialog*>(d);
                                      // Range box 1 is set to 7 and committed with its own apply
                                      // button.
                                      dialog->rangeBox(1)->setValue(7);
                                      dialog->rangeApplyButton()->click();
                                  }},
                      ChangeCase {"scope panel", 2,
                                  [](NodeDialog* d) { qobject_cast<ScopeDialog*>(d)->channelButton(0)->click(); }},
                      ChangeCase {"writer file", 52,
                                  [](NodeDialog* d) {
                                      qobject_cast<ValueFileDialog*>(d)->lineEdit()->setText(QStringLiteral("a.txt"));
                                  }},
                      ChangeCase {"reader channels", 53,
                                  [](NodeDialog* d) { qobject_cast<ValueFileDialog*>(d)->spinBox()->setValue(4); }},
                      ChangeCase {"math inputs", 20, [](NodeDialog* d) { d->findChild<QSpinBox*>()->setValue(4); }},
                      ChangeCase {"variant", 16, [](NodeDialog* d) {
                                      // Index 3 is selected and activated is then emitted, as for
                                      // the vector form case above.
                                      d->subTypeSelector()->setCurrentIndex(3);
                                      emit d->subTypeSelector()->activated(3);
                                  }}));

// One scope panel button to click, a label for output, and whether the button should mark its
// panel shown after the click.
struct PanelButton
{
    const char* what;
    std::function<QPushButton*(ScopeDialog*)> button;
    bool shownAfter;
};

void PrintTo(const PanelButton& c, std::ostream* os)
{
    *os << c.what;
}

class ScopeSavedWithPanels : public BlockDialogTest, public ::testing::WithParamInterface<PanelButton>
{ };

// A program saved with the scope's dialog open, beside panels 0 and 2 and the time panel,
// is shown in a window that is hidden while the program is announced, as a program in
// a tab behind another is: the dialog builds its page when the window first shows.
TEST_P(ScopeSavedWithPanels, ShowingThemAgainLeavesTheProgramUntouchedAndAButtonMarksIt)
{
    // The parameters mark channel panels 0 and 2 and the time panel as shown, and a dialog element
    // inserted before the closing workspace tag saves the dialog as open at that geometry.
    load(kdw::node(2, 2, 0, 300,
                   {{QStringLiteral("paramsShown0"), QStringLiteral("1")},
                    {QStringLiteral("paramsShown2"), QStringLiteral("1")},
                    {QStringLiteral("timeShown"), QStringLiteral("1")}})
             .replace(QStringLiteral("</workspace>"),
                      QStringLiteral("<dialog x=\"20\" y=\"20\" width=\"260\" height=\"180\"/></workspace>")));
    // The view is created and announced with viewAdded before it is shown, so the check that
    // follows expects the dialog's page to exist once the window has shown.
    QWidget* window = run->state().createView(nullptr);
    ASSERT_TRUE(window);
    window->resize(1100, 700);
    run->state().viewAdded();
    window->show();
    QCoreApplication::processEvents();
    auto* dialog = qobject_cast<ScopeDialog*>(block(2)->dialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->pageLayout(), nullptr) << "the page is built when the window shows";
    QHBoxLayout* layout = dialog->pageLayout();
    // Four items: the first is not checked here, then panels 0 and 2 and the time panel in that
    // order.
    ASSERT_EQ(layout->count(), 4);
    EXPECT_EQ(layout->itemAt(1)->widget(), dialog->channelPanel(0));
    EXPECT_EQ(layout->itemAt(2)->widget(), dialog->channelPanel(2));
    EXPECT_EQ(layout->itemAt(3)->widget(), dialog->timeScalePanel());
    // A text ending in "<<" goes with a shown panel and ">>" with a hidden one, matching the three
    // saved flags.
    EXPECT_EQ(dialog->channelButton(0)->text(), QStringLiteral("Ch1 <<"));
    EXPECT_EQ(dialog->channelButton(1)->text(), QStringLiteral("Ch2 >>"));
    EXPECT_EQ(dialog->channelButton(2)->text(), QStringLiteral("Ch3 <<"));
    EXPECT_EQ(dialog->timePanelButton()->text(), QStringLiteral("Time <<"));
    // Rebuilding the saved panels on show must not count as a change.
    EXPECT_FALSE(run->state().isModified());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(DRASVEL_DIALOG_GALLERY)));
    EXPECT_TRUE(window->grab().save(QStringLiteral(DRASVEL_DIALOG_GALLERY "/02_Scope_saved_panels_window.png")));

    QPushButton* button = GetParam().button(dialog);
    button->click();
    EXPECT_TRUE(run->state().isModified());
    // After one click the text ends in "<<" exactly when the case expects its panel shown.
    EXPECT_EQ(button->text().endsWith(QStringLiteral("<<")), GetParam().shownAfter);
}

// Closing shown channel 1, opening hidden channel 2 and closing the shown time panel; each click
// alone must mark the program modified.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScopeSavedWithPanels,
    ::testing::Values(PanelButton {"closing channel 1", [](ScopeDialog* d) { return d->channelButton(0); }, false},
                      PanelButton {"opening channel 2", [](ScopeDialog* d) { return d->channelButton(1); }, true},
                      PanelButton {"closing the time base", [](ScopeDialog* d) { return d->timePanelButton(); },
                                   false}));

// Answers the file choosers as a user would.
class ChoosingShell : public ShellServices
{
public:
    // Records the caption and returns a fixed name without showing any dialog; the parent, folder
    // and filter arguments are ignored.
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        captions.append(caption);
        return QStringLiteral("chosen-out.txt");
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        captions.append(caption);
        return QStringLiteral("chosen-in.txt");
    }

    // Captions in call order, so a test can tell how many choosers were asked for and with what
    // caption.
    QStringList captions;
};

// A kind to load and the name its browse button should end up with; kind 52 gets the save
// chooser's name and kind 53 the open chooser's.
struct BrowseCase
{
    unsigned short kind;
    const char* chosen;
};

class BrowseForFile : public BlockDialogTest, public ::testing::WithParamInterface<BrowseCase>
{ };

TEST_P(BrowseForFile, TheChosenFileBecomesTheBlocksFile)
{
    ChoosingShell shell;
    // Installed only around the browse click and removed again while the local shell still exists.
    ShellServices::install(&shell);
    load(kdw::node(2, GetParam().kind, 0, 300));
    auto* dialog = open<ValueFileDialog>(GetParam().kind);
    ASSERT_NE(dialog, nullptr);
    dialog->browseButton()->click();
    ShellServices::install(nullptr);
    // Exactly one chooser was asked for, with this caption.
    EXPECT_EQ(shell.captions, QStringList {QStringLiteral("Choose a file")});
    EXPECT_EQ(dialog->lineEdit()->text(), QString::fromLatin1(GetParam().chosen));
    // The chosen name is both shown in the line edit and stored as the block's filename parameter.
    EXPECT_EQ(block(GetParam().kind)->parameters().value(QStringLiteral("filename")),
              QString::fromLatin1(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrowseForFile,
                         ::testing::Values(BrowseCase {52, "chosen-out.txt"}, BrowseCase {53, "chosen-in.txt"}));

} // namespace
