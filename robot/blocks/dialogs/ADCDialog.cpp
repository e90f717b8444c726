/*
 * Opens the analogue input block's dialog with a channel page listing the robot's analogue inputs.
 */
#include "robot/blocks/dialogs/ADCDialog.h"

#include "robot/blocks/ADC.h"
#include "robot/blocks/dialogs/ChannelPage.h"

ADCDialog::ADCDialog(QWidget* view, ADC* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return ChannelPage::forADC(*block, parent); })
{
}
