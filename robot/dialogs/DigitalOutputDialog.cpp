/*
 * Builds the digital output block's dialog with the channel page from
 * ChannelPage::forDigitalOutput.
 */
#include "robot/dialogs/DigitalOutputDialog.h"

#include "robot/DigitalOutput.h"
#include "robot/dialogs/ChannelPage.h"

DigitalOutputDialog::DigitalOutputDialog(QWidget* view, DigitalOutput* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDigitalOutput(*block, parent); })
{
}
