// The robot blocks' dialogs as a user opens them from the canvas: each block gets its own
// dialog with the page of its kind, or the standard pages alone where it has no settings;
// the NorthStar page follows the refreshes the cycle posts. Each dialog is rendered to a PNG.
#include "robot/tests/robot_helper.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/dialogs/NodeDialogUpdateEvent.h"
#include "programs/model/StateNode.h"
#include "robot/blocks/ADC.h"
#include "robot/blocks/Bumper.h"
#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/DigitalInput.h"
#include "robot/blocks/DigitalOutput.h"
#include "robot/blocks/Distance.h"
#include "robot/blocks/Joystick.h"
#include "robot/blocks/MasterController.h"
#include "robot/blocks/Motor.h"
#include "robot/blocks/NStar.h"
#include "robot/blocks/Omnidrive.h"
#include "robot/blocks/PathDriver.h"
#include "robot/blocks/Relay.h"
#include "robot/blocks/dialogs/ChannelPage.h"
#include "robot/blocks/dialogs/ControlPanelPage.h"
#include "robot/blocks/dialogs/JoystickPage.h"
#include "robot/blocks/dialogs/MotorPage.h"
#include "robot/blocks/dialogs/NStarPage.h"
#include "robot/blocks/dialogs/RobotPageDialog.h"
#include "robot/map/MapBuilder.h"
#include "robot/map/dialogs/MapBuilderPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row per kind: a name that also names the PNG file, a function giving the NodeType, the
// expected dialog class, and a check for the custom page.
struct DialogCase
{
    const char* name;
    std::function<NodeType()> kind;
    const char* dialogClass; // empty: the standard pages only
    // Null for rows whose dialogClass is empty; it is only called when dialogClass has text.
    std::function<bool(QWidget*)> isItsPage;
};

// True only when the widget is a Page. A null page also gives false.
template <typename Page>
bool is(QWidget* page)
{
    return qobject_cast<Page*>(page) != nullptr;
}

TEST(RobotDialogs, EachBlockOpensItsOwnDialog)
{
    const DialogCase cases[] = {
        {"joystick", Joystick::nodeType, "JoystickDialog", is<JoystickPage>},
        {"control_panel", ControlPanel::nodeType, "ControlPanelDialog", is<ControlPanelPage>},
        {"digital_output", DigitalOutput::nodeType, "DigitalOutputDialog", is<ChannelPage>},
        {"digital_input", DigitalInput::nodeType, "DigitalInputDialog", is<ChannelPage>},
        {"adc", ADC::nodeType, "ADCDialog", is<ChannelPage>},
        {"distance", Distance::nodeType, "DistanceDialog", is<ChannelPage>},
        {"relay", Relay::nodeType, "RelayDialog", is<ChannelPage>},
        {"motor", Motor::nodeType, "MotorDialog", is<MotorPage>},
        {"northstar", NStar::nodeType, "NStarDialog", is<NStarPage>},
        {"position_view", MapBuilder::nodeType, "MapBuilderDialog", is<MapBuilderPage>},
        {"bumper", Bumper::nodeType, "", nullptr},
        {"master_controller", MasterController::nodeType, "", nullptr},
        {"omnidrive", Omnidrive::nodeType, "", nullptr},
        {"path_driver", PathDriver::nodeType, "", nullptr},
    };
    // One shown parent serves every dialog in turn, so each dialog is opened over a visible window
    // of this size.
    QWidget area;
    area.resize(900, 700);
    area.show();
    for (const DialogCase& c : cases) {
        // The block is created from the maintype its own NodeType reports, so the table holds no
        // numbers.
        OneBlockProgram program(c.kind().maintype(), {}, {}, false);
        ASSERT_TRUE(program.loaded()) << c.name;
        // showDialog and dialog() are reached through StateNode. A block that is not a StateNode
        // fails the row here.
        auto* block = dynamic_cast<StateNode*>(&program.block());
        ASSERT_TRUE(block) << c.name;
        block->showDialog(&area, false);
        NodeDialog* dialog = block->dialog();
        ASSERT_TRUE(dialog) << c.name;
        // Pending events run so the dialog is laid out and shown before its pages are counted and
        // grabbed.
        QCoreApplication::processEvents();
        // Only the first character is tested, so an empty string selects the standard-pages
        // branch.
        if (*c.dialogClass) {
            EXPECT_STREQ(dialog->metaObject()->className(), c.dialogClass);
            // Three pages: the two standard ones plus the kind's own page. The branch below
            // expects two pages and no CustomPage widget.
            EXPECT_EQ(dialog->pageCount(), 3) << c.name;
            auto* withPage = qobject_cast<RobotPageDialog*>(dialog);
            ASSERT_TRUE(withPage) << c.name;
            EXPECT_TRUE(c.isItsPage(withPage->page())) << c.name;
        } else {
            EXPECT_EQ(dialog->pageCount(), 2) << c.name;
            EXPECT_EQ(dialog->pageWidget(NodeDialog::CustomPage), nullptr) << c.name;
        }
        // The file is written as dialog_<name>.png under DRASVEL_ROBOT_PNG_DIR. save() returns
        // false if that directory cannot be written.
        EXPECT_TRUE(dialog->grab().save(QStringLiteral(DRASVEL_ROBOT_PNG_DIR "/dialog_%1.png").arg(c.name)));
        dialog->close();
        // Events run after close so the closed dialog is handled before the next row opens its
        // own.
        QCoreApplication::processEvents();
    }
}

TEST(RobotDialogs, NorthStarPageFollowsTheCyclesRefresh)
{
    OneBlockProgram program(NStar::nodeType().maintype(), {}, {}, false);
    ASSERT_TRUE(program.loaded());
    auto* block = dynamic_cast<StateNode*>(&program.block());
    QWidget area;
    area.resize(600, 400);
    area.show();
    block->showDialog(&area, false);
    auto* dialog = qobject_cast<RobotPageDialog*>(block->dialog());
    ASSERT_TRUE(dialog);
    QCoreApplication::processEvents();
    int refreshes = 0;
    // The counter is connected only after the dialog is open and its events have run, so refreshes
    // caused by opening it are not counted.
    QObject::connect(dialog, &NodeDialog::updateCustomWidget, [&refreshes](int) { ++refreshes; });
    // The event is posted to the block, not the dialog, as the cycle does. It is only delivered
    // while waitUntil lets events run, and exactly one refresh must follow within the time given.
    QCoreApplication::postEvent(block, new NodeDialogUpdateEvent(0));
    EXPECT_TRUE(waitUntil([&refreshes] { return refreshes == 1; }, 2000));
    dialog->close();
}

} // namespace
