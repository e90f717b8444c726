#pragma once

#include "vision/blocks/dialogs/XKDDrawingObject.h"

// One open line through all points of the image's point list with the object's name, in order.
class XKDDoPolygon : public XKDDrawingObject
{
public:
    static constexpr int penWidth = 3;

    XKDDoPolygon() : XKDDrawingObject(Polygon) { }

    void paint(QPainter& painter, const XKDImage& image) const override;
};
