/*
 * Holds the selection band's shape and rectangle, turns mouse drags into spanning or translating
 * that rectangle, draws it as an inverted dotted outline, and feeds the pixels it covers into a
 * segment description. Once a shape is chosen, setShape refuses any other. span builds the
 * rectangle from a press point and a drag point. move either translates the rectangle while
 * dragging or spans it anew. teach walks the rows inside both the band and the image and hands
 * each row's span to the Teaching helper, which collects the value sets and the channel sums for
 * the mean colour.
 */
#include "vision/blocks/dialogs/XKDDoRubberBand.h"

#include "imaging/images/XKDImage.h"
#include "imaging/segmentation/SegmentDescription.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Adds the pixels x0..x1 of row y to the value sets and sums, in the format's channel order.
struct Teaching
{
    const XKDImage& image;
    SegmentDescription& description;
    std::array<std::uint64_t, 3> sums {0, 0, 0};
    std::uint64_t count = 0;

    void take(int y, int x0, int x1)
    {
        for (int x = x0; x <= x1; ++x) {
            // Rows are packed at three bytes per pixel with no padding, so pixel (x, y) starts at
            // byte 3 * (y * width + x).
            const std::uint8_t* pixel = image.data() + 3 * (y * image.width() + x);
            // The display holds the channels reversed; the classes use the format's order.
            for (int c = 0; c < 3; ++c) {
                description.valueSet(c).set(pixel[2 - c], true);
                sums[std::size_t(c)] += pixel[2 - c];
            }
            ++count;
        }
    }

    SegmentDescription::Colour mean() const
    {
        if (count == 0)
            return {255, 255, 255};
        // Each channel's mean is truncated by integer division: sums of 10 over 4 pixels give 2.
        return {std::uint8_t(sums[0] / count), std::uint8_t(sums[1] / count), std::uint8_t(sums[2] / count)};
    }
};

} // namespace

XKDDoRubberBand::XKDDoRubberBand() : XKDDrawingObject(RubberBand)
{
    // Armed, so a press on free image area starts a new band. Persistent, so the widget keeps the
    // object after an erasing press beside it.
    setArmed(true);
    setPersistent(true);
}

bool XKDDoRubberBand::setShape(int shape)
{
    // Once a shape is set, a different one is refused, and that includes resetting to NoShape.
    if (m_shape != NoShape && m_shape != shape)
        return false;
    m_shape = shape;
    return true;
}

void XKDDoRubberBand::span(const QPoint& from, const QPoint& to)
{
    if (m_shape == Rectangle) {
        // QRect's right and bottom are inclusive, so the - 1 leaves `to` just outside. From (2,3)
        // to (5,7) gives left 2, top 3, right 4, bottom 6, which is 3 x 4 pixels. Equal points
        // give width 0, an invalid rect.
        m_rect = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                       QPoint(std::max(from.x(), to.x()) - 1, std::max(from.y(), to.y()) - 1));
        return;
    }
    const float dx = float(to.x() - from.x());
    const float dy = float(to.y() - from.y());
    // The distance is truncated: from (0,0) to (3,4) gives r 5 and the square (-5,-5)..(4,4), 10
    // pixels a side. With r 0 the rect is invalid.
    const int r = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    m_rect = QRect(QPoint(from.x() - r, from.y() - r), QPoint(from.x() + r - 1, from.y() + r - 1));
}

bool XKDDoRubberBand::move(const QPoint& from, const QPoint& to)
{
    // When nothing is drawn, the old rect counts as null, so any non-null result reports a change
    // and triggers a repaint.
    const QRect before = isDrawn() ? m_rect : QRect();
    if (isDragging())
        m_rect.translate(to - from);
    else
        span(from, to);
    return m_rect != before;
}

bool XKDDoRubberBand::isDrawn() const
{
    return isVisible() && m_rect.isValid();
}

bool XKDDoRubberBand::contains(const QPoint& point) const
{
    return m_rect.isValid() && m_rect.contains(point);
}

bool XKDDoRubberBand::pressOutside(const QPoint&)
{
    // The band is always erased and the press reported as erasing. keepsOnPressOutside is true
    // from the constructor, so the object stays for the next span.
    m_rect = QRect();
    return true;
}

void XKDDoRubberBand::paint(QPainter& painter, const XKDImage&) const
{
    if (!isDrawn() || m_shape == NoShape)
        return;
    painter.save();
    // Every pixel under the outline becomes its inverse, so the line shows on any picture.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Inclusive corners: the outline runs over the first and the last pixel of each side.
    const QRectF outline(QPointF(m_rect.left() + 0.5, m_rect.top() + 0.5),
                         QPointF(m_rect.right() + 0.5, m_rect.bottom() + 0.5));
    if (m_shape == Circle)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
    painter.restore();
}

bool XKDDoRubberBand::teach(const XKDImage& image, SegmentDescription& description) const
{
    if (!isDrawn() || m_shape == NoShape || !image.data())
        return false;
    description.setColorFormat(image.colorFormat());
    Teaching teaching {image, description};
    // Clipping the band to the image keeps every row and every rectangle column inside the pixel
    // buffer.
    const QRect inside = m_rect.intersected(QRect(0, 0, image.width(), image.height()));
    if (m_shape == Rectangle) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            teaching.take(y, inside.left(), inside.right());
    } else {
        // span makes a square of side 2r, so half its width is r, and its left and top plus r give
        // the centre. Side 10 at left -5 gives radius 5 and cx 0.
        const int radius = m_rect.width() / 2;
        const int cx = m_rect.left() + radius;
        const int cy = m_rect.top() + radius;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const int dy = cy - y;
            // The top tangent row would hold only one pixel (s is 0 there), so it is skipped.
            if (dy == radius || dy == -radius)
                continue;
            // This is the half chord. Radius 5 and dy 3 give s 4, so with cx 0 the row spans xl -4
            // to xr 4, with xr mirrored from xl.
            const float s = std::sqrt(float(radius * radius - dy * dy));
            const int xl = static_cast<int>(float(cx) - s);
            const int xr = 2 * cx - xl;
            // The part of the row's span inside the image: none when it lies wholly beside it.
            teaching.take(y, std::max(xl, 0), std::min(xr, image.width() - 1));
        }
    }
    // The mean uses the same reversed channel order as the value sets.
    description.setMeanColor(teaching.mean());
    return true;
}
