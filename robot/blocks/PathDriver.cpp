/*
 * Feeds a target pose and the current pose from six left slots into PathSteering::steer and writes
 * the resulting vx, vy and omega to three right slots. readInputs stores both poses, step replaces
 * command from them, and writeOutputs copies command out. Each member keeps its value until the
 * next such call, so writeOutputs without a prior step repeats the last command.
 */
#include "robot/blocks/PathDriver.h"

#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"

namespace {
// Used both as the type's maintype and as the factory key.
constexpr unsigned short pathDriverMaintype = 47;
}

PathDriver::PathDriver(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType PathDriver::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("PathDriver"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(pathDriverMaintype);
        type.addSubtype(QObject::tr("PathDriver"), QStringLiteral("pathdriver.png"));
        // Positions 0 to 2 hold the target pose and 3 to 5 the actual pose; readInputs reads them
        // by these indices, so this order is fixed.
        const char* inputs[] = {QT_TRANSLATE_NOOP("QObject", "x set"),    QT_TRANSLATE_NOOP("QObject", "y set"),
                                QT_TRANSLATE_NOOP("QObject", "phi set"),  QT_TRANSLATE_NOOP("QObject", "x actual"),
                                QT_TRANSLATE_NOOP("QObject", "y actual"), QT_TRANSLATE_NOOP("QObject", "phi actual")};
        const char* outputs[] = {QT_TRANSLATE_NOOP("QObject", "vx"), QT_TRANSLATE_NOOP("QObject", "vy"),
                                 QT_TRANSLATE_NOOP("QObject", "omega")};
        // The names carry no place marker, so they are shown as they are.
        for (const char* name : inputs)
            type.addValueSlot(QObject::tr(name), SlotSpec::Input, SlotSpec::Left, 0.0f);
        for (const char* name : outputs)
            type.addValueSlot(QObject::tr(name), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(pathDriverMaintype, &PathDriver::create);
    }
    return type;
}

StateNode* PathDriver::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new PathDriver(owner, canvas, type.subtype(), id);
}

void PathDriver::readInputs()
{
    // Each Pose is built in x, y, phi order from consecutive slots, and a slot that is not there
    // reads 0.
    target = {RobotSlots::input(*this, SlotSpec::Left, 0), RobotSlots::input(*this, SlotSpec::Left, 1),
              RobotSlots::input(*this, SlotSpec::Left, 2)};
    actual = {RobotSlots::input(*this, SlotSpec::Left, 3), RobotSlots::input(*this, SlotSpec::Left, 4),
              RobotSlots::input(*this, SlotSpec::Left, 5)};
}

int PathDriver::step()
{
    // command is replaced whole on every step.
    command = PathSteering::steer(target, actual);
    return 0;
}

void PathDriver::writeOutputs()
{
    RobotSlots::output(*this, SlotSpec::Right, 0, command.vx);
    RobotSlots::output(*this, SlotSpec::Right, 1, command.vy);
    RobotSlots::output(*this, SlotSpec::Right, 2, command.omega);
}
