/*
 * Drives one robot relay from a boolean input. readInputs stores whether the left slot is true,
 * and writeOutputs sends that state to the chosen relay through robotLink. The relay number is
 * ChannelBlock's channel, where 0 means none is chosen.
 */
#include "robot/blocks/Relay.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/RelayDialog.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short relayMaintype = 44;
const ChannelBlock::IconRule iconRule {"relay.png", "relay_empty.png", -1, 9, ChannelIcon::BottomCentre};
} // namespace

Relay::Relay(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("output"), iconRule)
{
}

NodeType Relay::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Relay"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(relayMaintype);
        type.addSubtype(QObject::tr("Relay"), QStringLiteral("relay.png"));
        type.addValueSlot(QObject::tr("Relay"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        nodeFactories().insert(relayMaintype, &Relay::create);
    }
    return type;
}

StateNode* Relay::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Relay(owner, canvas, type.subtype(), id);
}

void Relay::readInputs()
{
    // isTrue gives false when the slot is missing, so a missing slot switches the relay off.
    state.store(RobotSlots::isTrue(*this, SlotSpec::Left, 0));
}

void Relay::writeOutputs()
{
    // Channel 0 is the dialog's " --- " entry, for which nothing is sent. Channel n drives the
    // output named R(n-1), so channel 1 gives R0 and channel 2 gives R1.
    const unsigned n = relay();
    if (n != 0)
        robotLink().setDigitalOutput("R" + std::to_string(n - 1), state.load());
}

NodeDialog* Relay::createDialog(QWidget* parent)
{
    return new RelayDialog(parent, this);
}
