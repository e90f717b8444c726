/*
 * Builds the ADC block's dialog with ChannelPage::forADC's page for the block.
 */
#include "robot/dialogs/ADCDialog.h"

#include "robot/ADC.h"
#include "robot/dialogs/ChannelPage.h"

ADCDialog::ADCDialog(QWidget* view, ADC* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return ChannelPage::forADC(*block, parent); })
{
}
