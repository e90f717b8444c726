/*
 * Builds the motor block's dialog, whose custom page is a MotorPage over the block.
 */
#include "robot/blocks/dialogs/MotorDialog.h"

#include "robot/blocks/Motor.h"
#include "robot/blocks/dialogs/MotorPage.h"

MotorDialog::MotorDialog(QWidget* view, Motor* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new MotorPage(*block, parent); })
{
}
