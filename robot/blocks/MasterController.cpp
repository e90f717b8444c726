/*
 * Registers the power management block, which keeps no state and in each writeOutputs copies the
 * robot link's current reading to output 0 and its voltageBatt1plus2 reading to output 1.
 */
#include "robot/blocks/MasterController.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short masterControllerMaintype = 36;
}

MasterController::MasterController(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType MasterController::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        // The shown name is Power Management, while the class and file are called
        // MasterController; nodeFactories is keyed on the maintype, not on the name.
        type.setName(QObject::tr("Power Management"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(masterControllerMaintype);
        type.addSubtype(QObject::tr("Power Management"), QStringLiteral("battery.png"));
        type.addValueSlot(QObject::tr("Power consumption in A"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("Battery in Volt"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(masterControllerMaintype, &MasterController::create);
    }
    return type;
}

StateNode* MasterController::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new MasterController(owner, canvas, type.subtype(), id);
}

void MasterController::writeOutputs()
{
    // Both values are read from the link here, with no readInputs, so they show the link's values
    // at the time of output.
    KelmarisCom& link = robotLink();
    RobotSlots::output(*this, SlotSpec::Right, 0, link.current());
    RobotSlots::output(*this, SlotSpec::Right, 1, link.voltageBatt1plus2());
}
