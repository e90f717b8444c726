/*
 * Builds the joystick block's dialog, whose custom page is a JoystickPage over the block.
 */
#include "robot/dialogs/JoystickDialog.h"

#include "robot/Joystick.h"
#include "robot/dialogs/JoystickPage.h"

JoystickDialog::JoystickDialog(QWidget* view, Joystick* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new JoystickPage(*block, parent); })
{
}
