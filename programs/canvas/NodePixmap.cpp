/*
 * Draws a node's icon on the scene at its rect's offset from a given origin, optionally with a
 * label of the node's order index, centred vertically at the left. The item starts hidden. The
 * badge is rendered again each time it is turned on, so it shows the current index.
 */
#include "programs/canvas/NodePixmap.h"

#include "programs/canvas/LabelPixmap.h"
#include "programs/model/Node.h"

#include <QGraphicsScene>
#include <QPainter>

NodePixmap::NodePixmap(QGraphicsScene* canvas, const QRect& rect, Node* node) : m_rect(rect), m_node(node)
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    setZValue(idleZ);
}

void NodePixmap::setRect(const QRect& rect)
{
    // prepareGeometryChange has to come before m_rect changes, since boundingRect is derived from
    // it.
    prepareGeometryChange();
    m_rect = rect;
}

void NodePixmap::setIcon(const QPixmap& icon)
{
    m_icon = icon;
    update();
}

void NodePixmap::showBadge(bool on)
{
    m_badgeShown = on;
    if (on)
        renderBadge();
    update();
}

void NodePixmap::moveTo(const QPoint& origin)
{
    setPos(origin + m_rect.topLeft());
}

QRectF NodePixmap::boundingRect() const
{
    return QRectF(0, 0, m_rect.width(), m_rect.height());
}

void NodePixmap::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    drawShape(*painter);
}

void NodePixmap::drawShape(QPainter& painter)
{
    painter.drawPixmap(0, 0, m_icon);
    if (m_badgeShown && !m_badge.isNull())
        painter.drawPixmap(2, m_rect.height() / 2 - m_badge.height() / 2, m_badge);
}

void NodePixmap::renderBadge()
{
    m_badge = renderLabelPixmap(QString::number(m_node ? m_node->orderIndex() : 0));
}
