/*
 * Calls each robot block's nodeType() once, which builds its descriptor. For ADC, that call also
 * inserts its factory under its maintype, so blocks of that kind can be created by number.
 */
#include "robot/RobotBlocks.h"

#include "robot/ADC.h"
#include "robot/Bumper.h"
#include "robot/ControlPanel.h"
#include "robot/DigitalInput.h"
#include "robot/DigitalOutput.h"
#include "robot/Distance.h"
#include "robot/Joystick.h"
#include "robot/MapBuilder.h"
#include "robot/MasterController.h"
#include "robot/Motor.h"
#include "robot/NStar.h"
#include "robot/Omnidrive.h"
#include "robot/PathDriver.h"
#include "robot/Relay.h"

void registerRobotBlocks()
{
    // The returned descriptors are dropped; only the building and registering side effects matter.
    Distance::nodeType();
    DigitalInput::nodeType();
    ADC::nodeType();
    Bumper::nodeType();
    Motor::nodeType();
    DigitalOutput::nodeType();
    Relay::nodeType();
    Omnidrive::nodeType();
    MasterController::nodeType();
    NStar::nodeType();
    Joystick::nodeType();
    ControlPanel::nodeType();
    MapBuilder::nodeType();
    PathDriver::nodeType();
}
