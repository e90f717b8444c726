/*
 * An image slot: at each fetch an input takes the image of the image slot that drives its net. An
 * input with no lines drops what it holds.
 */
#include "programs/model/ImageSlot.h"

ImageSlot::ImageSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner) : DataSlot(canvas, spec, owner)
{
    setPixmaps(QStringLiteral("image_idle.png"), QStringLiteral("image_accept.png"),
               QStringLiteral("image_reject.png"));
}

void ImageSlot::reset()
{
    m_lending.drop();
}

void ImageSlot::fetch()
{
    if (!isInput())
        return;
    if (lines().isEmpty()) {
        reset();
        return;
    }
    // A net without a source leaves the input with what it holds.
    if (Slot* source = connectedSource()) {
        // A source whose toImageSlot gives null leaves the held image unchanged.
        if (ImageSlot* imageSource = source->toImageSlot())
            setImage(imageSource->image());
    }
}

ImageSlot* ImageSlot::toImageSlot()
{
    return this;
}
