/*
 * Creates drawing objects from a type number and gives them shared helpers: one finds the image's
 * point list named after the object, the other unpacks that list's packed point words.
 */
#include "vision/blocks/dialogs/XKDDrawingObject.h"

#include "imaging/images/XKDConMultiPoints.h"
#include "imaging/images/XKDImage.h"

#include <QPoint>

#include "vision/blocks/dialogs/XKDDoCaptureClick.h"
#include "vision/blocks/dialogs/XKDDoCross.h"
#include "vision/blocks/dialogs/XKDDoPolygon.h"
#include "vision/blocks/dialogs/XKDDoRubberBand.h"

XKDDrawingObject* XKDDrawingObject::create(int type)
{
    switch (type) {
    case RubberBand: return new XKDDoRubberBand;
    case Cross: return new XKDDoCross;
    case Polygon: return new XKDDoPolygon;
    case CaptureClick: return new XKDDoCaptureClick;
    // Type numbers not listed, including 3 to 5, give null. A returned object is new and belongs
    // to the caller.
    default: return nullptr;
    }
}

const std::vector<std::uint32_t>* XKDDrawingObject::namedPoints(const XKDImage& image) const
{
    if (m_name.isEmpty())
        return nullptr;
    const auto* list =
        dynamic_cast<const XKDConMultiPoints*>(image.findContainer(XKDContainer::MultiPoints, m_name.toStdString()));
    return list ? &list->points : nullptr;
}

QPoint XKDDrawingObject::pointOf(std::uint32_t word)
{
    // The low 16 bits are x and the high 16 are y: 0x00050003 gives (3, 5).
    return QPoint(static_cast<int>(word & 0xFFFFu), static_cast<int>(word >> 16));
}
