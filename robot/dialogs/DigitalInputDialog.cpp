/*
 * Builds the digital input block's dialog with the channel page from ChannelPage::forDigitalInput.
 */
#include "robot/dialogs/DigitalInputDialog.h"

#include "robot/DigitalInput.h"
#include "robot/dialogs/ChannelPage.h"

DigitalInputDialog::DigitalInputDialog(QWidget* view, DigitalInput* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDigitalInput(*block, parent); })
{
}
