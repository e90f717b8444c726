/*
 * The red, unfilled selection frame: hidden at creation, drawn from its own origin one pixel
 * larger than the stored rect, and placed by moveTo at an origin plus the rect's corner.
 */
#include "programs/canvas/SelectRect.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPen>

SelectRect::SelectRect(QGraphicsScene* canvas, const QRect& rect)
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    setZValue(frameZ);
    setPen(QPen(Qt::red, 2, Qt::SolidLine));
    setBrush(Qt::NoBrush);
    setRect(rect);
}

void SelectRect::setRect(const QRect& rect)
{
    m_rect = rect;
    QGraphicsRectItem::setRect(0, 0, rect.width() + 1, rect.height() + 1);
}

void SelectRect::moveTo(const QPoint& origin)
{
    setPos(origin + m_rect.topLeft());
}

QRect SelectRect::canvasRect() const
{
    // The frame as it stands now: item position plus the one-pixel-larger size, so a 40x30 rect
    // moved to (100, 50) gives (100, 50, 41, 31).
    return QRect(pos().toPoint(), QSize(m_rect.width() + 1, m_rect.height() + 1));
}
