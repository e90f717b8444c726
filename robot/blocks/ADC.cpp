/*
 * An ADC block is a channel block with one value output on the right. Each engine cycle it reads
 * one analog input of the robot link into `value` and then writes it out. Its descriptor is built
 * once and registers ADC::create under maintype 33.
 */
#include "robot/blocks/ADC.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/ADCDialog.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short adcMaintype = 33;
const ChannelBlock::IconRule iconRule {"adc.png", "adc_empty.png", -1, 9, ChannelIcon::BottomCentre};
} // namespace

ADC::ADC(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("AN"), iconRule)
{
}

NodeType ADC::nodeType()
{
    static NodeType type;
    // Guards the build, so the descriptor is filled and the factory inserted only on the first
    // call.
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("ADC"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(adcMaintype);
        type.addSubtype(QObject::tr("ADC"), QStringLiteral("adc.png"));
        type.addValueSlot(QObject::tr("ADC"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        // Lets the factory table create an ADC from maintype 33, passing on the descriptor's
        // subtype.
        nodeFactories().insert(adcMaintype, &ADC::create);
    }
    return type;
}

StateNode* ADC::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new ADC(owner, canvas, type.subtype(), id);
}

void ADC::readInputs()
{
    const unsigned c = channel();
    // Channel 0 means no channel is set and gives 0. Channels count from 1 while the link counts
    // from 0: channel 3 reads analogInput(2).
    value = c != 0 ? robotLink().analogInput(c - 1) : 0.0f;
}

void ADC::writeOutputs()
{
    // Writes the last read value to the first right-side output, index 0.
    RobotSlots::output(*this, SlotSpec::Right, 0, value);
}

NodeDialog* ADC::createDialog(QWidget* parent)
{
    return new ADCDialog(parent, this);
}
