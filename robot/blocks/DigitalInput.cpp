/*
 * Reads one robot digital input per cycle as 0 or 1 on a single output. The channel comes from
 * ChannelBlock under the key input, and its icon shows the number one lower than the stored
 * channel.
 */
#include "robot/blocks/DigitalInput.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/DigitalInputDialog.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short digitalInputMaintype = 32;
// With offset -1 the icon shows the same zero-based number as the input's name, so channel 1 shows
// 0.
const ChannelBlock::IconRule iconRule {"digitalinput.png", "digitalinput_empty.png", -1, 9, ChannelIcon::BottomCentre};
} // namespace

DigitalInput::DigitalInput(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("input"), iconRule)
{
}

NodeType DigitalInput::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("DigitalInput"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(digitalInputMaintype);
        type.addSubtype(QObject::tr("DigitalInput"), QStringLiteral("digitalinput.png"));
        type.addValueSlot(QObject::tr("DigitalInput"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(digitalInputMaintype, &DigitalInput::create);
    }
    return type;
}

StateNode* DigitalInput::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new DigitalInput(owner, canvas, type.subtype(), id);
}

void DigitalInput::readInputs()
{
    const unsigned c = channel();
    // Channel 0 means none and gives 0 without asking the link; channel c asks for the input named
    // DI followed by c - 1, so channel 1 reads DI0.
    value = c != 0 && robotLink().digitalInput("DI" + std::to_string(c - 1)) ? 1 : 0;
}

void DigitalInput::writeOutputs()
{
    RobotSlots::output(*this, SlotSpec::Right, 0, static_cast<float>(value));
}

NodeDialog* DigitalInput::createDialog(QWidget* parent)
{
    return new DigitalInputDialog(parent, this);
}
