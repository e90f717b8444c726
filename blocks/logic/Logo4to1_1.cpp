/*
 * Computes AND or NAND of four inputs, either plain or as a one-cycle edge pulse. readInputs
 * shifts each input's last sample into m_previousInputs before taking the new one, so step can
 * compare this cycle's AND with the AND of the cycle before. writeOutputs puts the result out as 0
 * or 1.
 */
#include "blocks/logic/Logo4to1_1.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr unsigned short ownMaintype = 48;

bool all(const bool (&values)[4])
{
    return values[0] && values[1] && values[2] && values[3];
}
} // namespace

Logo4to1_1::Logo4to1_1(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Logo4to1_1::nodeType()
{
    return describeBlockKind<Logo4to1_1>([](NodeType& type) {
        type.setName(QObject::tr("Logo4to1_1"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(ownMaintype);
        type.addSubtype(QObject::tr("AND"), QStringLiteral("logo_and.png"));
        type.addSubtype(QObject::tr("AND FL"), QStringLiteral("logo_and_fl.png"));
        type.addSubtype(QObject::tr("NAND"), QStringLiteral("logo_nand.png"));
        type.addSubtype(QObject::tr("NAND FL"), QStringLiteral("logo_nand_fl.png"));
        // A default of 1 is true, so inputs left at their default do not hold the AND false.
        type.addValueSlot(QObject::tr("1"), SlotSpec::Input, SlotSpec::Left, 1.0f);
        type.addValueSlot(QObject::tr("2"), SlotSpec::Input, SlotSpec::Left, 1.0f);
        type.addValueSlot(QObject::tr("3"), SlotSpec::Input, SlotSpec::Left, 1.0f);
        type.addValueSlot(QObject::tr("4"), SlotSpec::Input, SlotSpec::Left, 1.0f);
        type.addValueSlot(QObject::tr("Q"), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void Logo4to1_1::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_result ? 1.0f : 0.0f);
}

void Logo4to1_1::reset()
{
    // The previous samples are cleared too, so inputs that are all true in the first cycle count
    // as a rising AND for AND FL.
    std::fill(std::begin(m_inputs), std::end(m_inputs), false);
    std::fill(std::begin(m_previousInputs), std::end(m_previousInputs), false);
    m_result = false;
}

void Logo4to1_1::readInputs()
{
    for (int i = 0; i < 4; ++i) {
        // This must come before the new sample: swapped, both arrays would be equal and neither
        // edge variant would ever fire.
        m_previousInputs[i] = m_inputs[i];
        m_inputs[i] = SlotAccess::isTrue(*this, i);
    }
}

int Logo4to1_1::step()
{
    const bool now = all(m_inputs);
    const bool before = all(m_previousInputs);
    switch (type()->subtype()) {
    case 0: m_result = now; break;
    // AND FL is true only in the cycle where the AND goes from false to true. For example, all
    // inputs 1 after a cycle with one 0 give 1, then 0 in the next cycle while they stay 1.
    case 1: m_result = now && !before; break;
    case 2: m_result = !now; break;
    // NAND FL is true only in the cycle where the AND falls from true to false.
    case 3: m_result = before && !now; break;
    default: break;
    }
    return 0;
}
