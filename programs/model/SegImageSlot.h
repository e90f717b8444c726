#pragma once

#include "programs/model/DataSlot.h"
#include "programs/model/ImageLending.h"

// A slot carrying a segmented image (kind 0x86): a pool image carrying the segmentation result, lent by
// handle along its net; image slots are used by the image thread only while programs run.
class SegImageSlot : public DataSlot
{
    Q_DECLARE_TR_FUNCTIONS(SegImageSlot)

public:
    SegImageSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner);

    void reset() override;
    void fetch() override;

    // The held image: the handle itself to the first taker, a pool copy to every later one.
    // The taker owns what it gets.
    ImageHandle image() { return m_lending.take(); }
    // Stores the handle; the image held before goes back to the pool if nobody took it.
    void setImage(const ImageHandle& handle) { m_lending.store(handle); }
    const ImageHandle& heldImage() const { return m_lending.held(); }
    int takeCount() const { return m_lending.takeCount(); }

private:
    ImageLending m_lending;
};
