/*
 * A relay block's dialog: the base builds its page through a lambda that makes the relay's channel
 * page.
 */
#include "robot/dialogs/RelayDialog.h"

#include "robot/Relay.h"
#include "robot/dialogs/ChannelPage.h"

RelayDialog::RelayDialog(QWidget* view, Relay* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forRelay(*block, parent); })
{
}
