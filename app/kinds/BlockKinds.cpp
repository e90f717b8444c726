/*
 * Registers the function, robot and vision block kinds, in that order.
 */
#include "app/kinds/BlockKinds.h"

#include "blocks/common/FunctionBlocks.h"
#include "robot/blocks/RobotBlocks.h"
#include "vision/blocks/VisionBlocks.h"

void registerBlockKinds()
{
    registerFunctionBlocks();
    registerRobotBlocks();
    registerVisionBlocks();
}
