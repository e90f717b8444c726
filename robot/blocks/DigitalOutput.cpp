/*
 * Drives one robot digital output from its single left input. readInputs turns the input into a
 * bool held atomically, and writeOutputs sends it to the output named DO followed by the channel
 * minus 1; the channel is stored under the key output.
 */
#include "robot/blocks/DigitalOutput.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/DigitalOutputDialog.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short digitalOutputMaintype = 34;
// As for the inputs, offset -1 makes the icon show the output's zero-based number.
const ChannelBlock::IconRule iconRule {"digitaloutput.png", "digitaloutput_empty.png", -1, 9,
                                       ChannelIcon::BottomCentre};
} // namespace

DigitalOutput::DigitalOutput(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("output"), iconRule)
{
}

NodeType DigitalOutput::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("DigitalOutput"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(digitalOutputMaintype);
        type.addSubtype(QObject::tr("DigitalOutput"), QStringLiteral("digitaloutput.png"));
        type.addValueSlot(QObject::tr("DigitalOutput"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        nodeFactories().insert(digitalOutputMaintype, &DigitalOutput::create);
    }
    return type;
}

StateNode* DigitalOutput::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new DigitalOutput(owner, canvas, type.subtype(), id);
}

void DigitalOutput::readInputs()
{
    value.store(RobotSlots::isTrue(*this, SlotSpec::Left, 0));
}

void DigitalOutput::writeOutputs()
{
    // The channel is read once so the test and the name use the same number even if the GUI thread
    // changes it in between; channel 0 sends nothing, and channel 2 writes DO1.
    const unsigned c = channel();
    if (c != 0)
        robotLink().setDigitalOutput("DO" + std::to_string(c - 1), value.load());
}

NodeDialog* DigitalOutput::createDialog(QWidget* parent)
{
    return new DigitalOutputDialog(parent, this);
}
