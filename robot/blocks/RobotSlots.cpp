/*
 * Reaches a node's value slots through node.slot and toValueSlot. input and isTrue read them,
 * output writes them, and all three go through one shared lookup.
 */
#include "robot/blocks/RobotSlots.h"

#include "programs/model/Node.h"
#include "programs/model/Slot.h"
#include "programs/model/ValueSlot.h"

namespace RobotSlots {

namespace {
ValueSlot* valueSlot(const Node& node, int side, int index)
{
    Slot* slot = node.slot(side, index);
    // A null result here makes each public function fall back to its default.
    return slot ? slot->toValueSlot() : nullptr;
}
} // namespace

float input(const Node& node, int side, int index)
{
    const ValueSlot* slot = valueSlot(node, side, index);
    return slot ? slot->value() : 0.0f;
}

bool isTrue(const Node& node, int side, int index)
{
    const ValueSlot* slot = valueSlot(node, side, index);
    // A missing slot gives false; otherwise the slot's own toBool decides.
    return slot && slot->toBool();
}

void output(Node& node, int side, int index, float value)
{
    if (ValueSlot* slot = valueSlot(node, side, index))
        slot->setValue(value);
}

} // namespace RobotSlots
