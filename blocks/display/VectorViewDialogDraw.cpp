/*
 * Renders the vector view into an off-screen pixmap on each dialog update and resize, and paints
 * the widget by copying from it. lineEnds scales every finite vector by the longest one, with a
 * floor of 1, so the longest reaches the radius and shorter ones keep their proportions.
 */
#include "blocks/display/VectorViewDialogDraw.h"

#include "blocks/display/VectorView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int halfSide(const QSize& size)
{
    return std::min(size.width(), size.height()) / 2;
}

// A vector with a coordinate off the number line has no direction: it is drawn as none.
bool drawable(const Vector& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y());
}

void drawCentred(QPainter& painter, const QPixmap& picture)
{
    // A null pixmap, left when the picture could not be loaded, draws nothing.
    if (!picture.isNull())
        painter.drawPixmap(-(picture.width() / 2), -(picture.height() / 2), picture);
}

} // namespace

VectorViewDialogDraw::VectorViewDialogDraw(QWidget* parent, VectorView* block) : QWidget(parent), block(block)
{
    // Every pixel comes from the buffer, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
}

QPoint VectorViewDialogDraw::origin(const QSize& size)
{
    const int c = halfSide(size);
    return QPoint(c, c);
}

QList<QPoint> VectorViewDialogDraw::lineEnds(const QVector<Vector>& values, const QSize& size)
{
    // Line ends stay 8 pixels short of the half side.
    const float radius = float(halfSide(size) - 8);
    // In double: the length of two large floats may be none.
    double longest = 1.0;
    // Starting from 1 means vectors that are all shorter than 1 are drawn at true scale, not
    // stretched to the edge.
    for (const Vector& v : values) {
        if (drawable(v))
            longest = std::max(longest, std::hypot(double(v.x()), double(v.y())));
    }
    QList<QPoint> ends;
    const QPoint centre = origin(size);
    for (const Vector& v : values) {
        if (!drawable(v)) {
            // The centre stands in, so there is still one end per input vector, in order.
            ends.append(centre);
            continue;
        }
        const auto x = float(v.x() / longest);
        const auto y = float(v.y() / longest);
        // Widget y grows downward, hence the minus. Example: in a 200 × 100 widget the radius is
        // 42; with vectors (3, 4) and (1, 0) the longest is 5, so (3, 4) ends at (50, 50) + (25,
        // −33) = (75, 17).
        ends.append(centre + QPoint(int(x * radius), int(-radius * y)));
    }
    return ends;
}

// The vectors are a copy taken under the block's lock, so the cycle may go on meanwhile.
void VectorViewDialogDraw::redraw()
{
    const QSize area = size();
    const QPoint centre = origin(area);
    const int axis = halfSide(area) - 6;
    buffer = QPixmap(area);
    // Filled first, because the widget is painted opaque.
    buffer.fill(palette().color(backgroundRole()));
    QPainter painter(&buffer);
    painter.translate(centre);
    drawCentred(painter, block->backgroundPixmap());
    // The axes use the default pen, since the red one is set after them.
    painter.drawLine(0, 0, axis, 0);
    painter.drawLine(0, 0, 0, -axis);
    painter.setPen(QPen(Qt::red, 5, Qt::SolidLine));
    painter.setBrush(Qt::red);
    for (const QPoint& end : lineEnds(block->values(), area))
        painter.drawLine(QPoint(0, 0), end - centre);
    drawCentred(painter, block->foregroundPixmap());
}

void VectorViewDialogDraw::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawPixmap(rect, buffer, rect);
}

void VectorViewDialogDraw::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rebuilds the buffer at the new size before the next paint.
    redraw();
}
