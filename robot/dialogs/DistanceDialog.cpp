/*
 * Builds the distance block's dialog with the channel page from ChannelPage::forDistance.
 */
#include "robot/dialogs/DistanceDialog.h"

#include "robot/Distance.h"
#include "robot/dialogs/ChannelPage.h"

DistanceDialog::DistanceDialog(QWidget* view, Distance* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDistance(*block, parent); })
{
}
