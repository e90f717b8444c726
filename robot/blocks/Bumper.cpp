/*
 * Registers a bumper block type and, in each cycle, turns the robot link's bumper state into 0 or
 * 1 on its single right-hand output. readInputs caches the state in value, and writeOutputs puts
 * out whatever the last readInputs stored.
 */
#include "robot/blocks/Bumper.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short bumperMaintype = 4;
}

Bumper::Bumper(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Bumper::nodeType()
{
    static NodeType type;
    // The static type is filled only while needsBuild() reports it unbuilt, and the same pass
    // registers create under the bumper maintype so nodeFactories can map that maintype back to
    // this class.
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Bumper"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(bumperMaintype);
        type.addSubtype(QObject::tr("Bumper"), QStringLiteral("bumper.png"));
        type.addValueSlot(QObject::tr("Bumper"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(bumperMaintype, &Bumper::create);
    }
    return type;
}

StateNode* Bumper::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Bumper(owner, canvas, type.subtype(), id);
}

void Bumper::readInputs()
{
    value = robotLink().bumper() ? 1 : 0;
}

void Bumper::writeOutputs()
{
    RobotSlots::output(*this, SlotSpec::Right, 0, static_cast<float>(value));
}
