/*
 * Builds the relay block's dialog with the channel page ChannelPage::forRelay makes for the block.
 */
#include "robot/blocks/dialogs/RelayDialog.h"

#include "robot/blocks/Relay.h"
#include "robot/blocks/dialogs/ChannelPage.h"

RelayDialog::RelayDialog(QWidget* view, Relay* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forRelay(*block, parent); })
{
}
