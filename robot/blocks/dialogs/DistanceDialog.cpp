/*
 * Opens the distance block's dialog with a channel page of the robot's distance sensors, numbered
 * from 1.
 */
#include "robot/blocks/dialogs/DistanceDialog.h"

#include "robot/blocks/Distance.h"
#include "robot/blocks/dialogs/ChannelPage.h"

DistanceDialog::DistanceDialog(QWidget* view, Distance* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return ChannelPage::forDistance(*block, parent); })
{
}
