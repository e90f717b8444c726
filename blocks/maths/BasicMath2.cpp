/*
 * Folds a variable number of inputs into one output. readInputs sizes m_values to the current left
 * slot count and fills it, step folds it by subtype into m_result, and writeOutputs writes that
 * result. The dialog also reaches m_values through resizeValues, so every access holds
 * m_valuesMutex, and readInputs takes the node's mutex before it.
 */
#include "blocks/maths/BasicMath2.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

#include <mutex>

namespace {
constexpr unsigned short basicMath2Maintype = 20;
}

BasicMath2::BasicMath2(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype)), m_values(minimumInputs, 0.0f)
{
}

NodeType BasicMath2::nodeType()
{
    return describeBlockKind<BasicMath2>([](NodeType& type) {
        type.setName(QObject::tr("Math"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(basicMath2Maintype);
        type.addSubtype(QObject::tr("Addition"), QStringLiteral("basicmath_plus.png"));
        type.addSubtype(QObject::tr("Subtraction"), QStringLiteral("basicmath_minus.png"));
        type.addSubtype(QObject::tr("Multiplication"), QStringLiteral("basicmath_times.png"));
        type.addSubtype(QObject::tr("Minimum"), QStringLiteral("basicmath_min.png"));
        type.addSubtype(QObject::tr("Maximum"), QStringLiteral("basicmath_max.png"));
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(1), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("I%1", "Input channel").arg(2), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("O%1", "Output channel").arg(1), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void BasicMath2::readInputs()
{
    // The node's mutex keeps a dialog from removing a slot while it is read.
    const std::lock_guard nodeLocker(mutex());
    const std::lock_guard locker(m_valuesMutex);
    // Resizing here follows any slot change made since the last read, so the loop reads exactly
    // one value per left slot.
    m_values.resize(static_cast<int>(type()->leftSlotCount()));
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i] = SlotAccess::value(*this, i);
}

int BasicMath2::step()
{
    const std::lock_guard locker(m_valuesMutex);
    m_result = fold(type()->subtype());
    return 0;
}

float BasicMath2::fold(int subtype) const
{
    // With no values, the previous result is kept.
    if (m_values.isEmpty())
        return m_result;
    // Starting from the old result keeps it for an unknown subtype.
    float folded = m_result;
    switch (subtype) {
    case 0:
        folded = 0.0f;
        for (float v : m_values)
            folded = v + folded;
        break;
    // Subtraction starts from I1 and subtracts every later input. For inputs 5, 2 and 1 this gives
    // 2, while the sum is 8, the product 10, the minimum 1 and the maximum 5.
    case 1:
        folded = m_values[0];
        for (int i = 1; i < m_values.size(); ++i)
            folded = folded - m_values[i];
        break;
    case 2:
        folded = 1.0f;
        for (float v : m_values)
            folded = v * folded;
        break;
    // A NaN in the first input stays the result for minimum and maximum, because every comparison
    // with it is false; a NaN in a later input is skipped.
    case 3:
        folded = m_values[0];
        for (int i = 1; i < m_values.size(); ++i) {
            if (folded > m_values[i])
                folded = m_values[i];
        }
        break;
    case 4:
        folded = m_values[0];
        for (int i = 1; i < m_values.size(); ++i) {
            if (folded < m_values[i])
                folded = m_values[i];
        }
        break;
    default: break;
    }
    return folded;
}

void BasicMath2::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_result);
}

void BasicMath2::resizeValues(int count)
{
    const std::lock_guard locker(m_valuesMutex);
    // Growing the list appends zero-valued entries until readInputs fills them.
    m_values.resize(count);
}
