/*
 * Counts edges of the first input up or down, and its second input clears the count. readInputs
 * samples both inputs as booleans. step compares this cycle's input with the one kept from the
 * last cycle to find an edge. writeOutputs puts the count out as a float. The edge flags are
 * atomics that the dialog may change while the cycle runs. reset clears the edge memory but keeps
 * the count unless resetOnStart is set.
 */
#include "blocks/logic/Counter.h"

#include "blocks/common/BlockParameters.h"
#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

namespace {

constexpr unsigned short counterMaintype = 5;

} // namespace

Counter::Counter(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Counter::nodeType()
{
    return describeBlockKind<Counter>([](NodeType& type) {
        type.setName(QObject::tr("Counter", "Zähler"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(counterMaintype);
        type.addSubtype(QObject::tr("Counter up", "Zähler Auf"), QStringLiteral("counter_up.png"));
        type.addSubtype(QObject::tr("Counter down", "Zähler Ab"), QStringLiteral("counter_down.png"));
        type.addValueSlot(SlotAccess::numberedName(QObject::tr("Input"), 1), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("Reset"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(SlotAccess::numberedName(QObject::tr("Output"), 1), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void Counter::setParameters(QMap<QString, QString> parameters)
{
    countOnRisingEdge = parameterFlag(parameters, QStringLiteral("countOnRisingEdge"));
    countOnFallingEdge = parameterFlag(parameters, QStringLiteral("countOnFallingEdge"));
    resetOnStart = parameterFlag(parameters, QStringLiteral("resetOnStart"));
}

QMap<QString, QString> Counter::parameters() const
{
    // Each flag is stored as 0 or 1, the form that setParameters reads back through parameterFlag.
    return {{QStringLiteral("countOnRisingEdge"), QString::number(int(countOnRisingEdge.load()))},
            {QStringLiteral("countOnFallingEdge"), QString::number(int(countOnFallingEdge.load()))},
            {QStringLiteral("resetOnStart"), QString::number(int(resetOnStart.load()))}};
}

void Counter::reset()
{
    m_input = false;
    m_previous = false;
    m_resetInput = false;
    // The previous level is cleared, so the first cycle can never see a falling edge. An input
    // that is already true in that cycle counts as a rising edge.
    if (resetOnStart)
        m_count = 0;
}

void Counter::readInputs()
{
    m_input = SlotAccess::isTrue(*this, 0);
    m_resetInput = SlotAccess::isTrue(*this, 1);
}

int Counter::step()
{
    // Reset wins over counting: while it is true, the count stays 0 whatever the input does.
    if (m_resetInput) {
        // The input of this cycle is dropped, so a level still high when the reset
        // falls counts as a new edge.
        m_previous = false;
        m_count = 0;
        m_input = false;
        return 0;
    }
    // An edge counts only if its flag is set. With both flags set, each change of the input counts
    // once; for example, the inputs 0, 1, 0 give a count of 2.
    const bool rising = !m_previous && m_input && countOnRisingEdge;
    const bool falling = m_previous && !m_input && countOnFallingEdge;
    if (rising || falling) {
        // Wraps instead of overflowing after billions of edges.
        const unsigned delta = type()->subtype() == 0 ? 1u : ~0u;
        m_count = static_cast<int>(static_cast<unsigned>(m_count) + delta);
    }
    // The level is saved after the comparison, so the next cycle compares against this one.
    m_previous = m_input;
    return 0;
}

void Counter::writeOutputs()
{
    // A float holds whole numbers exactly only up to 2^24 in magnitude, so larger counts appear
    // rounded on the output.
    SlotAccess::setValue(*this, 0, static_cast<float>(m_count));
}
