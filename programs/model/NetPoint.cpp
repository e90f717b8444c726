/*
 * Draws a net's corner point as a 9-pixel circle and handles moving it, checking a dragged net
 * against it and taking it out. moveTo snaps the point to the grid and carries every attached
 * line's end along. dissolve either merges the point's two lines into one or hands removal to the
 * net's removeDock.
 */
#include "programs/model/NetPoint.h"

#include "programs/canvas/EditorGeometry.h"
#include "programs/documents/StateBase.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Node.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

// The rect is centred on the item origin, so pos is the point's centre.
NetPoint::NetPoint(StateBase* owner, QGraphicsScene* canvas, Net* net, unsigned number)
    : QGraphicsEllipseItem(-4.5, -4.5, 9, 9), NetDock(NetPointBit), m_net(net), m_number(number), m_owner(owner)
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    setZValue(pointZ);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

NetPoint::NetPoint(StateBase* owner, QGraphicsScene* canvas, Net* net)
    : NetPoint(owner, canvas, net, net->takePointNumber())
{
}

NetPoint::~NetPoint()
{
    if (m_owner)
        m_owner->netPointRemoved(this);
}

QPoint NetPoint::position() const
{
    return pos().toPoint();
}

bool NetPoint::canConnect(Net* dragged)
{
    if (!dragged)
        return true;
    if (dragged == m_net)
        return deny(tr("Loop."));
    if (dragged->dataType() != m_net->dataType())
        return deny(tr("Incompatible datatypes."));
    if (dragged->sourceCount() > 0 && m_net->hasType(SlotBit | DataBit))
        return deny(tr("Only one output per net."));
    // Shared targets or sources are refused only when this net has the transition-slot mask.
    if (m_net->hasType(SlotBit | TransitionBit)) {
        for (Slot* target : dragged->targets()) {
            if (m_net->targets().contains(target))
                return deny(tr("The new net connects to slots already connected to this netpoint."));
        }
        for (Slot* source : dragged->sources()) {
            if (m_net->sources().contains(source))
                return deny(tr("The new net connects to slots already connected to this netpoint."));
        }
    }
    showStatus(tr("Netpoint and net can be connected."));
    return true;
}

void NetPoint::setConnectable(Net* dragged)
{
    m_connectable = dragged ? (canConnect(dragged) ? 1 : 0) : 1;
    update();
}

void NetPoint::moveTo(const QPoint& point)
{
    const QPoint q = snapToGrid(point, Node::grid);
    // Lines move only when the snapped place differs, but the net is marked modified either way.
    if (q != position()) {
        setPos(q);
        // Works on a copy of the line list while the lines are told of the move.
        const QList<NetLine*> attached = lines();
        for (NetLine* line : attached)
            line->dockMoved(q, this);
    }
    if (m_net)
        m_net->setModified();
}

void NetPoint::refresh()
{
    update();
}

bool NetPoint::dissolve()
{
    // A point between exactly two lines goes by stretching the second line to the first line's far
    // end and deleting the first, so A-P-B becomes A-B. Any other count is left to the net.
    if (lines().size() == 2) {
        NetLine* first = lines().at(0);
        NetLine* second = lines().at(1);
        NetDock* far = first->otherEnd(this);
        if (!far)
            return false;
        // The second line is moved onto the far dock before the first line is deleted.
        second->replaceDock(this, far);
        far->removeLine(first);
        m_net->takeLine(first);
        delete first;
        m_net->removePoint(this);
        return true;
    }
    m_net->removeDock(this, nullptr);
    return true;
}

void NetPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // A point where three or more lines meet paints filled black, and a plain corner paints white.
    QColor fill = lines().size() < 3 ? Qt::white : Qt::black;
    if (isSelected())
        fill = m_connectable ? Qt::green : Qt::red;
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(fill);
    painter->drawEllipse(rect());
}
