/*
 * Turns a slot spec into the concrete slot class for its kind. Kinds are tested against NetDock's
 * slot, data and transition bits; an unknown kind yields null.
 */
#include "programs/model/SlotFactory.h"

#include "programs/model/ImageSlot.h"
#include "programs/model/SegImageSlot.h"
#include "programs/model/SlotSpec.h"
#include "programs/model/TransitionSlot.h"
#include "programs/model/ValueSlot.h"
#include "programs/model/VectorSlot.h"

Slot* createSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner)
{
    const int kind = spec.kind();
    const bool isSlot = kind & NetDock::SlotBit;
    // A data kind must match one of the four listed kinds exactly; other data kinds give null.
    if (isSlot && (kind & NetDock::DataBit)) {
        switch (kind) {
        case SlotSpec::ValueKind: return new ValueSlot(canvas, spec, owner);
        case SlotSpec::VectorKind: return new VectorSlot(canvas, spec, owner);
        case SlotSpec::ImageKind: return new ImageSlot(canvas, spec, owner);
        case SlotSpec::SegImageKind: return new SegImageSlot(canvas, spec, owner);
        default: return nullptr;
        }
    }
    // Any slot kind carrying the transition bit becomes a transition slot.
    if (isSlot && (kind & NetDock::TransitionBit))
        return new TransitionSlot(canvas, spec, owner);
    return nullptr;
}
