/*
 * Draws the image's named point list as one open red polyline through the unpacked points in list
 * order, and draws nothing when the list is missing or empty.
 */
#include "vision/blocks/dialogs/XKDDoPolygon.h"

#include <QPainter>
#include <QPolygon>

void XKDDoPolygon::paint(QPainter& painter, const XKDImage& image) const
{
    const std::vector<std::uint32_t>* points = namedPoints(image);
    if (!points || points->empty())
        return;
    QPolygon line;
    line.reserve(static_cast<qsizetype>(points->size()));
    for (std::uint32_t word : *points)
        line.append(pointOf(word));
    painter.setPen(QPen(Qt::red, penWidth));
    painter.drawPolyline(line);
}
