/*
 * Inverts one input each cycle. readInputs samples it as a boolean through SlotAccess::isTrue, and
 * writeOutputs puts out the opposite as 0 or 1. There is no step: the inversion happens while
 * writing.
 */
#include "blocks/logic/LogicInv.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

namespace {
constexpr unsigned short logicInvMaintype = 40;
}

LogicInv::LogicInv(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType LogicInv::nodeType()
{
    return describeBlockKind<LogicInv>([](NodeType& type) {
        type.setName(QObject::tr("NOT"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(logicInvMaintype);
        type.addSubtype(QObject::tr("NOT"), QStringLiteral("inv.png"));
        type.addValueSlot(QObject::tr("a"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("not a"), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void LogicInv::reset()
{
    // A cleared input means any output written before a true input is read is 1.
    m_input = false;
}

void LogicInv::readInputs()
{
    m_input = SlotAccess::isTrue(*this, 0);
}

void LogicInv::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_input ? 0.0f : 1.0f);
}
