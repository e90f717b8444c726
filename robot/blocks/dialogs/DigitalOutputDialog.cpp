/*
 * Opens the digital output block's dialog with a channel page of eight fixed outputs, DO 0 to DO
 * 7.
 */
#include "robot/blocks/dialogs/DigitalOutputDialog.h"

#include "robot/blocks/DigitalOutput.h"
#include "robot/blocks/dialogs/ChannelPage.h"

DigitalOutputDialog::DigitalOutputDialog(QWidget* view, DigitalOutput* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDigitalOutput(*block, parent); })
{
}
