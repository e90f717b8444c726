/*
 * Two-operand block with two variants. readInputs stores I1 and I2, step computes a result by the
 * variant that the subtype chooses, and writeOutputs writes the stored result to O1.
 */
#include "blocks/maths/BasicMath.h"

#include "blocks/common/MathRules.h"
#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

namespace {
constexpr unsigned short basicMathMaintype = 15;
}

BasicMath::BasicMath(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType BasicMath::nodeType()
{
    return describeBlockKind<BasicMath>([](NodeType& type) {
        type.setName(QObject::tr("Math"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(basicMathMaintype);
        type.addSubtype(QObject::tr("Division"), QStringLiteral("basicmath_devide.png"));
        type.addSubtype(QObject::tr("Modulo"), QStringLiteral("basicmath_modulo.png"));
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(1), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(2), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("O%1", "Output channel").arg(1), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void BasicMath::reset()
{
    // Clearing the result as well means O1 shows 0 until the next step.
    m_dividend = m_divisor = m_result = 0.0f;
}

void BasicMath::readInputs()
{
    m_dividend = SlotAccess::value(*this, 0);
    m_divisor = SlotAccess::value(*this, 1);
}

int BasicMath::step()
{
    // Subtype 0 uses divideSaturated and subtype 1 uses truncatedModulo. Any other subtype leaves
    // the previous result in place, so writeOutputs repeats that result.
    switch (type()->subtype()) {
    case 0: m_result = divideSaturated(m_dividend, m_divisor); break;
    case 1: m_result = truncatedModulo(m_dividend, m_divisor); break;
    default: break;
    }
    return 0;
}

void BasicMath::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_result);
}
