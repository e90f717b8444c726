/*
 * Slot is both a net dock and a graphics rectangle on the canvas. The constructor adds it to the
 * scene hidden, sized from its spec, with its own datatip. moveTo places it from the node origin
 * and drags every attached net line and the datatip with it. The send methods walk the nets of
 * every attached line to hand data to the owning nodes of their targets or sources. paint draws
 * one of three pixmaps, which subclasses choose through setPixmaps, picked by the connect state.
 */
#include "programs/model/Slot.h"

#include "programs/canvas/Datatip.h"
#include "programs/canvas/EmbeddedImages.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Node.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

Slot::Slot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner)
    : NetDock(spec.kind()), m_spec(spec), m_owner(owner)
{
    setVisible(false);
    // A null canvas leaves the item in no scene, yet the datatip below is still built with that
    // null canvas.
    if (canvas)
        canvas->addItem(this);
    setZValue(idleZ);
    // Only the size comes from the spec here; the position is set later by moveTo, which adds the
    // spec rect's top-left corner to the node origin.
    setRect(0, 0, spec.rect().width(), spec.rect().height());
    setBrush(QBrush(QColor(0, 147, 221)));
    setPen(Qt::NoPen);
    m_datatip = new Datatip(canvas, this);
}

Slot::~Slot()
{
    delete m_datatip;
}

QPoint Slot::position() const
{
    // This is the point where net lines attach, the same point moveTo passes to dockMoved.
    return pos().toPoint() + m_spec.dockOffset();
}

bool Slot::canConnect(Net* net)
{
    // The net's data type must equal the kind given to NetDock; otherwise the result of deny is
    // returned along with the message.
    if (net->dataType() != kind())
        return deny(tr("Incompatible datatypes."));
    showStatus(tr("Slot and net can be connected."));
    return true;
}

QString Slot::text() const
{
    return m_spec.name();
}

ValueSlot* Slot::toValueSlot()
{
    return nullptr;
}

VectorSlot* Slot::toVectorSlot()
{
    return nullptr;
}

ImageSlot* Slot::toImageSlot()
{
    return nullptr;
}

bool Slot::hasTransform() const
{
    return false;
}

bool Slot::isRaised() const
{
    // Raised is read back from the z value, so only setSelected(true) makes this true.
    return zValue() == raisedZ;
}

bool Slot::isDatatipVisible() const
{
    return m_datatip->isVisible();
}

void Slot::setSubtype(int subtype)
{
    m_spec.setSubtype(subtype);
}

void Slot::setSpec(const SlotSpec& spec)
{
    m_spec = spec;
    // The whole record is replaced and the item resized but not moved; a later moveTo applies the
    // new rect corner, dock offset and tip offset.
    setRect(0, 0, spec.rect().width(), spec.rect().height());
}

void Slot::moveTo(const QPoint& nodeOrigin)
{
    // Example: node origin (100,50) and rect corner (-8,10) give position (92,60); with dock
    // offset (4,4) the lines are moved to (96,64).
    setPos(nodeOrigin + m_spec.rect().topLeft());
    const QPoint itemPosition = pos().toPoint();
    for (NetLine* line : lines())
        line->dockMoved(itemPosition + m_spec.dockOffset(), this);
    m_datatip->setAnchor(itemPosition + m_spec.tipOffset());
}

void Slot::setConnectState(int state)
{
    // An unchanged state returns early, so there is no repaint.
    if (state == m_connectState)
        return;
    m_connectState = state;
    repaint();
}

void Slot::setSelected(bool on)
{
    setZValue(on ? raisedZ : idleZ);
    // The lines are lifted with the slot so a selected slot's connections draw above other lines.
    for (NetLine* line : lines())
        line->setZValue(on ? NetLine::raisedZ : NetLine::idleZ);
}

void Slot::showDatatip(bool on)
{
    if (on)
        m_datatip->showValue();
    else
        m_datatip->hide();
}

void Slot::updateDatatip()
{
    m_datatip->updateText();
}

void Slot::removeLineOf(Net* net)
{
    // Only the first line belonging to that net is removed before returning.
    for (NetLine* line : lines()) {
        if (line->net() == net) {
            removeLine(line);
            return;
        }
    }
}

void Slot::notifyConnectionChanged()
{
    if (m_owner)
        m_owner->connectionChanged(this);
}

void Slot::sendToConnected(void* data)
{
    // The loops run over local list copies, so a receiver that changes the nets does not disturb
    // the iteration.
    const QList<NetLine*> attached = lines();
    for (NetLine* line : attached) {
        const QList<Slot*> targets = line->net()->targets();
        for (Slot* target : targets)
            target->owner()->receive(data, target, this);
    }
}

void Slot::sendToSources(void* data)
{
    const QList<NetLine*> attached = lines();
    for (NetLine* line : attached) {
        const QList<Slot*> sources = line->net()->sources();
        for (Slot* source : sources)
            source->owner()->receive(data, source, this);
    }
}

QList<Node*> Slot::connectedNodes() const
{
    QList<Node*> nodes;
    // The owning node is left out and repeats are dropped, so two nets that reach the same node
    // list it once.
    auto addOwner = [&](const Slot* slot) {
        Node* node = slot->owner();
        if (node != m_owner && !nodes.contains(node))
            nodes.append(node);
    };
    for (NetLine* line : lines()) {
        for (const Slot* target : line->net()->targets())
            addOwner(target);
        for (const Slot* source : line->net()->sources())
            addOwner(source);
    }
    return nodes;
}

void Slot::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    switch (m_connectState) {
    case Idle: painter->drawPixmap(0, 0, m_idle); break;
    case Accept: painter->drawPixmap(0, 0, m_accept); break;
    case Reject: painter->drawPixmap(0, 0, m_reject); break;
    // A state other than the three known ones draws no pixmap.
    default: break;
    }
    if (hasTransform()) {
        // The transform mark is a small triangle in the top-left corner of the slot.
        const QPoint corners[3] = {QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)};
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::darkMagenta);
        painter->drawPolygon(corners, 3);
    }
}

void Slot::setPixmaps(const QString& idle, const QString& accept, const QString& reject)
{
    m_idle = EmbeddedImages::pixmap(idle);
    m_accept = EmbeddedImages::pixmap(accept);
    m_reject = EmbeddedImages::pixmap(reject);
}

bool Slot::sharesNetWith(const Slot* other) const
{
    for (NetLine* line : lines()) {
        const Net* net = line->net();
        // The cast is needed only because the lists hold non-const Slot pointers, which contains
        // must be given.
        Slot* slot = const_cast<Slot*>(other);
        // The other slot counts whether it is a target or a source on any attached net.
        if (net->targets().contains(slot) || net->sources().contains(slot))
            return true;
    }
    return false;
}

void Slot::repaint()
{
    update();
}
