/*
 * Builds the motor block's dialog with a MotorPage over the block as its custom page.
 */
#include "robot/dialogs/MotorDialog.h"

#include "robot/Motor.h"
#include "robot/dialogs/MotorPage.h"

MotorDialog::MotorDialog(QWidget* view, Motor* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new MotorPage(*block, parent); })
{
}
