/*
 * Turns clicks from the control panel dialog into three outputs. addSteps adds signed unit steps
 * per axis to atomic counters, stopAll and start zero them, and writeOutputs multiplies each
 * counter by the current speed, so the GUI thread and the cycle each see whole values.
 */
#include "robot/blocks/ControlPanel.h"

#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/ControlPanelDialog.h"

namespace {
constexpr unsigned short controlPanelMaintype = 37;
}

ControlPanel::ControlPanel(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType ControlPanel::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("ControlPanel"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(controlPanelMaintype);
        type.addSubtype(QObject::tr("ControlPanel"), QStringLiteral("controlpanel.png"));
        type.addValueSlot(QObject::tr("vx"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("vy"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("omega"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(controlPanelMaintype, &ControlPanel::create);
    }
    return type;
}

StateNode* ControlPanel::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new ControlPanel(owner, canvas, type.subtype(), id);
}

void ControlPanel::addSteps(int x, int y, int turn)
{
    // Steps add up: two clicks with x = 1 give xFactor 2, which at the default speed of 20 puts
    // out vx 40.
    xFactor.fetch_add(x);
    yFactor.fetch_add(y);
    turnFactor.fetch_add(turn);
}

void ControlPanel::stopAll()
{
    xFactor.store(0);
    yFactor.store(0);
    turnFactor.store(0);
}

void ControlPanel::start()
{
    // Each start clears the counters, so no step kept from before start reaches the outputs.
    stopAll();
}

void ControlPanel::writeOutputs()
{
    // Speed is read once, so all three outputs use the same step size even if the slider moves
    // while they are written.
    const int v = speed();
    RobotSlots::output(*this, SlotSpec::Right, 0, static_cast<float>(xFactor.load() * v));
    RobotSlots::output(*this, SlotSpec::Right, 1, static_cast<float>(yFactor.load() * v));
    RobotSlots::output(*this, SlotSpec::Right, 2, static_cast<float>(turnFactor.load() * v));
}

NodeDialog* ControlPanel::createDialog(QWidget* parent)
{
    return new ControlPanelDialog(parent, this);
}
