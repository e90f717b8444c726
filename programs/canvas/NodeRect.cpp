/*
 * A block's box on the canvas. It stays hidden until shown and joins the scene only when one is
 * given. It is grey-filled for nodes of an ImageCycle type and white otherwise, and moveTo places
 * it at an origin plus the stored rect's corner.
 */
#include "programs/canvas/NodeRect.h"

#include "programs/model/Node.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPen>

NodeRect::NodeRect(QGraphicsScene* canvas, const QRect& rect, Node* node) : m_node(node)
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    setZValue(idleZ);
    setPen(QPen(Qt::black, 2, Qt::SolidLine));
    const bool imageCycle = node && node->type()->hasFlags(NodeType::ImageCycle);
    setBrush(QBrush(imageCycle ? QColor(Qt::lightGray) : QColor(Qt::white)));
    setRect(rect);
}

void NodeRect::setRect(const QRect& rect)
{
    m_rect = rect;
    // The item is drawn from its own origin, one pixel larger than the stored rect: a 40x30 rect
    // gives a 41x31 box.
    QGraphicsRectItem::setRect(0, 0, rect.width() + 1, rect.height() + 1);
}

void NodeRect::moveTo(const QPoint& origin)
{
    setPos(origin + m_rect.topLeft());
}
