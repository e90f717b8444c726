/*
 * Registers every robot block type by calling each class's nodeType once.
 */
#include "robot/blocks/RobotBlocks.h"

#include "robot/blocks/ADC.h"
#include "robot/blocks/Bumper.h"
#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/DigitalInput.h"
#include "robot/blocks/DigitalOutput.h"
#include "robot/blocks/Distance.h"
#include "robot/blocks/Joystick.h"
#include "robot/blocks/MasterController.h"
#include "robot/blocks/Motor.h"
#include "robot/blocks/NStar.h"
#include "robot/blocks/Omnidrive.h"
#include "robot/blocks/PathDriver.h"
#include "robot/blocks/Relay.h"
#include "robot/map/MapBuilder.h"

// Each class inserts its create function into nodeFactories only inside nodeType. This must
// therefore run before any of these blocks is created through the factory table.
void registerRobotBlocks()
{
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
