/*
 * Opens the joystick block's dialog with a JoystickPage built for the parent the dialog passes.
 */
#include "robot/blocks/dialogs/JoystickDialog.h"

#include "robot/blocks/Joystick.h"
#include "robot/blocks/dialogs/JoystickPage.h"

JoystickDialog::JoystickDialog(QWidget* view, Joystick* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new JoystickPage(*block, parent); })
{
}
