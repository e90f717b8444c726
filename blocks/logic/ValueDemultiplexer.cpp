/*
 * Picks one of its data inputs by the Select input and passes that value to its output. readInputs
 * rounds Select and clamps it into the range of the data inputs, which follow Select on the left
 * side, then stores the chosen value. writeOutputs puts that value out. The clamp uses the current
 * left slot count, so it follows a change in the number of inputs.
 */
#include "blocks/logic/ValueDemultiplexer.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

#include <mutex>

namespace {
constexpr unsigned short demultiplexerMaintype = 31;
}

ValueDemultiplexer::ValueDemultiplexer(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType ValueDemultiplexer::nodeType()
{
    return describeBlockKind<ValueDemultiplexer>([](NodeType& type) {
        type.setName(QObject::tr("Logic"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(demultiplexerMaintype);
        type.addSubtype(QObject::tr("Value-Demultiplexer"), QStringLiteral("demultiplexer.png"));
        type.addValueSlot(QObject::tr("Select", "Input channel"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(1), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(2), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("O%1", "Output channel").arg(1), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void ValueDemultiplexer::reset()
{
    m_value = 0.0f;
    m_select = 0.0f;
}

void ValueDemultiplexer::readInputs()
{
    const std::lock_guard locker(mutex());
    // Slot 0 is Select, so the data inputs are the left slots after it; with the three default
    // slots this gives 2.
    const int dataInputs = static_cast<int>(type()->leftSlotCount()) - 1;
    int chosen = SlotAccess::rounded(*this, 0);
    // The choice is clamped on both sides. With two data inputs, a Select of 5 picks index 1 and a
    // Select of -3 picks 0. A Select of 0 picks I1 and a Select of 1 picks I2.
    if (chosen > dataInputs - 1)
        chosen = dataInputs - 1;
    if (chosen < 0)
        chosen = 0;
    m_select = static_cast<float>(chosen);
    // The +1 skips the Select slot to reach the chosen data input.
    m_value = SlotAccess::value(*this, chosen + 1);
}

void ValueDemultiplexer::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_value);
}
