/*
 * Takes one vector input apart into two numbers once per cycle, in the order readInputs, step,
 * writeOutputs. readInputs copies the vector into m_input. step fills m_first and m_second with x
 * and y for subtype 0, or with length and direction for subtype 1. writeOutputs puts them on value
 * outputs 0 and 1. nodeType declares the input and both outputs, and gives each output a second
 * name for subtype 1.
 */
#include "blocks/vectors/Vector2Value.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"

namespace {
constexpr unsigned short vector2ValueMaintype = 28;
}

Vector2Value::Vector2Value(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Vector2Value::nodeType()
{
    return describeBlockKind<Vector2Value>([](NodeType& type) {
        type.setName(QObject::tr("Vector"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(vector2ValueMaintype);
        type.addSubtype(QObject::tr("Vector to cartesian", "Vector nach kartesisch"),
                        QStringLiteral("vector2value.png"));
        type.addSubtype(QObject::tr("Vector to polar", "Vector nach polar"), QStringLiteral("vector2polar.png"));
        type.addVectorSlot(QObject::tr("Vector"), SlotSpec::Input, SlotSpec::Left, Vector());
        // These locals are slot descriptions built inside the static lambda, not the members of
        // the same names.
        SlotSpec* m_first =
            type.addValueSlot(QObject::tr("x", "Vector x component"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        m_first->setName(QObject::tr("Length", "Länge"), 1);
        SlotSpec* m_second =
            type.addValueSlot(QObject::tr("y", "Vector y component"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        m_second->setName(QObject::tr("Direction/deg", "Winkel/Grad"), 1);
    });
}

void Vector2Value::readInputs()
{
    m_input = SlotAccess::vector(*this, 0);
}

int Vector2Value::step()
{
    switch (type()->subtype()) {
    case 0:
        m_first = m_input.x();
        m_second = m_input.y();
        break;
    // The direction goes out in degrees, matching the output's second name.
    case 1:
        m_first = m_input.length();
        m_second = m_input.angle();
        break;
    // Any other subtype keeps both previous numbers.
    default: break;
    }
    return 0;
}

void Vector2Value::writeOutputs()
{
    SlotAccess::setValue(*this, 0, m_first);
    SlotAccess::setValue(*this, 1, m_second);
}
