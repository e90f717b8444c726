/*
 * Creates drawing objects from a type code and reads named point lists from images. create hands
 * the caller a new object, or nullptr for an unknown type. namedPoints finds a multi-point
 * container by the object's name. pointOf unpacks one stored point word.
 */
#include "vision/widgets/XKDDrawingObject.h"

#include "vision/images/XKDConMultiPoints.h"
#include "vision/images/XKDImage.h"

#include <QPoint>

#include "vision/widgets/XKDDoCaptureClick.h"
#include "vision/widgets/XKDDoCross.h"
#include "vision/widgets/XKDDoPolygon.h"
#include "vision/widgets/XKDDoRubberBand.h"

XKDDrawingObject* XKDDrawingObject::create(int type)
{
    switch (type) {
    case RubberBand: return new XKDDoRubberBand;
    case Cross: return new XKDDoCross;
    case Polygon: return new XKDDoPolygon;
    case CaptureClick: return new XKDDoCaptureClick;
    default: return nullptr;
    }
}

const std::vector<std::uint32_t>* XKDDrawingObject::namedPoints(const XKDImage& image) const
{
    // An empty name never matches, and a missing container or one of another type also yields
    // nullptr.
    if (m_name.isEmpty())
        return nullptr;
    const auto* list =
        dynamic_cast<const XKDConMultiPoints*>(image.findContainer(XKDContainer::MultiPoints, m_name.toStdString()));
    return list ? &list->points : nullptr;
}

QPoint XKDDrawingObject::pointOf(std::uint32_t word)
{
    // The low sixteen bits are x and the high sixteen are y, so 0x00050003 gives (3, 5).
    return QPoint(static_cast<int>(word & 0xFFFFu), static_cast<int>(word >> 16));
}
