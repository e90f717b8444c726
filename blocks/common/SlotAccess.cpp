/*
 * Reads come from a node's left-side slots and writes go to its right-side slots. Both go through
 * two helpers that fetch a slot by side and index and convert it to the wanted kind. A null result
 * turns a read into 0, false or a default Vector, and turns a write into nothing. numberedName
 * builds numbered slot names from a text.
 */
#include "blocks/common/SlotAccess.h"

#include "programs/model/Node.h"
#include "programs/model/Slot.h"
#include "programs/model/SlotSpec.h"
#include "programs/model/ValueSlot.h"
#include "programs/model/VectorSlot.h"

namespace {

ValueSlot* valueSlot(const Node& node, int side, int index)
{
    Slot* slot = node.slot(side, index);
    // A null slot from node.slot is never touched; otherwise the slot's own conversion decides
    // whether the caller gets a slot of this kind.
    return slot ? slot->toValueSlot() : nullptr;
}

VectorSlot* vectorSlot(const Node& node, int side, int index)
{
    Slot* slot = node.slot(side, index);
    return slot ? slot->toVectorSlot() : nullptr;
}

} // namespace

float SlotAccess::value(const Node& node, int index)
{
    const ValueSlot* slot = valueSlot(node, SlotSpec::Left, index);
    return slot ? slot->value() : 0.0f;
}

bool SlotAccess::isTrue(const Node& node, int index)
{
    const ValueSlot* slot = valueSlot(node, SlotSpec::Left, index);
    // False both when the slot is absent and when the slot's own bool conversion says so.
    return slot && slot->toBool();
}

int SlotAccess::rounded(const Node& node, int index)
{
    const ValueSlot* slot = valueSlot(node, SlotSpec::Left, index);
    return slot ? slot->toInt() : 0;
}

Vector SlotAccess::vector(const Node& node, int index)
{
    const VectorSlot* slot = vectorSlot(node, SlotSpec::Left, index);
    return slot ? slot->value() : Vector();
}

void SlotAccess::setValue(Node& node, int index, float value)
{
    if (ValueSlot* slot = valueSlot(node, SlotSpec::Right, index))
        slot->setValue(value);
}

void SlotAccess::setVector(Node& node, int index, const Vector& value)
{
    if (VectorSlot* slot = vectorSlot(node, SlotSpec::Right, index))
        slot->setValue(value);
}

QString SlotAccess::numberedName(const QString& text, int n)
{
    // QString::arg fills the lowest-numbered marker, so "I%1" with n = 2 gives "I2", while "Input"
    // with n = 2 gives "Input 2".
    if (text.contains(QLatin1String("%1")))
        return text.arg(n);
    return text + QLatin1Char(' ') + QString::number(n);
}
