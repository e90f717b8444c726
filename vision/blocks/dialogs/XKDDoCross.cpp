/*
 * Draws a red cross centred on the first point of the image's point list named after the object,
 * and draws nothing when that list is missing or empty.
 */
#include "vision/blocks/dialogs/XKDDoCross.h"

#include <QPainter>

bool XKDDoCross::markedPoint(const XKDImage& image, QPoint& point) const
{
    const std::vector<std::uint32_t>* points = namedPoints(image);
    if (!points || points->empty())
        return false;
    // Only the front point counts and any further points are ignored; pointOf takes x from the
    // word's low 16 bits and y from its high 16.
    point = pointOf(points->front());
    return true;
}

void XKDDoCross::paint(QPainter& painter, const XKDImage& image) const
{
    QPoint centre;
    if (!markedPoint(image, centre))
        return;
    painter.setPen(QPen(Qt::red, penWidth));
    // Each arm reaches armLength image pixels from the centre, so each bar spans 2 * 8 + 1 = 17
    // pixels in the painter's image coordinates.
    painter.drawLine(centre - QPoint(armLength, 0), centre + QPoint(armLength, 0));
    painter.drawLine(centre - QPoint(0, armLength), centre + QPoint(0, armLength));
}
