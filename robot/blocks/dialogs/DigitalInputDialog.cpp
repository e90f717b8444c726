/*
 * Opens the digital input block's dialog with a channel page listing the robot's digital inputs.
 */
#include "robot/blocks/dialogs/DigitalInputDialog.h"

#include "robot/blocks/DigitalInput.h"
#include "robot/blocks/dialogs/ChannelPage.h"

DigitalInputDialog::DigitalInputDialog(QWidget* view, DigitalInput* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDigitalInput(*block, parent); })
{
}
