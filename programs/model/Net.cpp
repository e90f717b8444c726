/*
 * Keeps a graph of lines and corner points that joins the source and target slots of one owner's
 * blocks. connectDock, addPoint, clear and load take the owner's recursive list lock, and changes
 * to slot membership call NetDock::netsChanged. Drawing goes through connectDock and addPoint,
 * with m_currentLine as the open line. save and load map docks to numeric ids. deleteLine,
 * removeDock, moveBranch and splitOffPart walk the graph with work lists, and some of them move a
 * branch into a new Net.
 */
#include "programs/model/Net.h"

#include "platform/LogCategories.h"
#include "platform/XmlAccess.h"
#include "programs/canvas/EditorGeometry.h"
#include "programs/documents/StateBase.h"
#include "programs/model/NetElement.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace {

Slot* asSlot(NetDock* dock)
{
    // The kind bit is checked first, so a dock of another kind gives null without running the
    // cast.
    return dock && dock->hasKind(NetDock::SlotBit) ? dynamic_cast<Slot*>(dock) : nullptr;
}

NetPoint* asPoint(NetDock* dock)
{
    return dock && dock->hasKind(NetDock::NetPointBit) ? dynamic_cast<NetPoint*>(dock) : nullptr;
}

// The list lock of the owner, when there is one.
std::unique_lock<std::recursive_mutex> lockListsOf(StateBase* owner)
{
    // Without an owner the returned lock holds no mutex, so a net in no document locks nothing.
    return owner ? std::unique_lock(owner->listLock()) : std::unique_lock<std::recursive_mutex>();
}

} // namespace

Net::Net(QGraphicsScene* canvas, StateBase* owner) : m_canvas(canvas), m_owner(owner)
{
}

Net::~Net()
{
    // clear detaches this net's lines from its slots before deleting them, so no slot is left
    // holding a deleted line.
    clear();
}

int Net::dataType() const
{
    // The type is the kind of the first source, else of the first target, else 0 for a net with no
    // slots.
    if (!m_sources.isEmpty())
        return m_sources.first()->kind();
    if (!m_targets.isEmpty())
        return m_targets.first()->kind();
    return 0;
}

bool Net::hasType(int mask) const
{
    // Every bit of mask must be set. For example, type 6 has mask 2 but not mask 3, since 6 & 3 is
    // 2.
    return (dataType() & mask) == mask;
}

NetLine* Net::startLineAt(NetDock* dock)
{
    // The new line starts at dock and stays open until a later connectDock or addPoint sets its
    // end.
    NetLine* line = new NetLine(m_owner, m_canvas, this);
    m_lines.append(line);
    line->setStart(dock);
    line->setVisible(true);
    dock->addLine(line);
    return line;
}

void Net::addSlotOf(NetDock* dock)
{
    if (Slot* slot = asSlot(dock)) {
        if (slot->isInput())
            m_targets.append(slot);
        else
            m_sources.append(slot);
        NetDock::netsChanged();
    }
}

void Net::connectDock(NetDock* dock)
{
    if (!dock)
        return;
    {
        auto locker = lockListsOf(m_owner);
        // With no open line, the dock starts one. Otherwise it ends the open line, and the net has
        // no open line until another dock arrives.
        if (!m_currentLine) {
            m_currentLine = startLineAt(dock);
        } else {
            m_currentLine->setEnd(dock);
            m_currentLine->dockMoved(dock->position(), dock);
            dock->addLine(m_currentLine);
            m_currentLine = nullptr;
        }
        addSlotOf(dock);
    }
    setModified();
    // Slots are told of the change only when a line is closed, not while it is still being drawn.
    if (!m_currentLine)
        notifySlots();
}

void Net::addPoint(const QPoint& point)
{
    // A corner can be placed only while a line is open. It ends that line, and the next line
    // starts from the corner.
    if (!m_currentLine)
        return;
    {
        auto locker = lockListsOf(m_owner);
        NetPoint* corner = new NetPoint(m_owner, m_canvas, this);
        m_points.append(corner);
        corner->addLine(m_currentLine);
        corner->moveTo(point);
        corner->setVisible(true);
        m_currentLine->setEnd(corner);
        m_currentLine->dockMoved(corner->position(), corner);
        m_currentLine = startLineAt(corner);
    }
    setModified();
}

bool Net::joinsNodeOf(const Slot* slot) const
{
    // A net with any corner point never counts. Otherwise, any source or target on the slot's own
    // node does.
    if (!m_points.isEmpty())
        return false;
    const Node* node = slot->owner();
    for (const Slot* target : m_targets) {
        if (target->owner() == node)
            return true;
    }
    for (const Slot* source : m_sources) {
        if (source->owner() == node)
            return true;
    }
    return false;
}

void Net::notifySlots()
{
    // Copies keep the loops valid even if a handler changes m_sources or m_targets.
    const QList<Slot*> sources = m_sources;
    const QList<Slot*> targets = m_targets;
    for (Slot* slot : sources)
        slot->notifyConnectionChanged();
    for (Slot* slot : targets)
        slot->notifyConnectionChanged();
}

NetPoint* Net::pointByNumber(int number) const
{
    for (NetPoint* point : m_points) {
        // A negative number matches no point, because it is checked before the unsigned
        // comparison.
        if (number >= 0 && point->number() == static_cast<unsigned>(number))
            return point;
    }
    return nullptr;
}

void Net::renumberPoints()
{
    // Points get 1, 2, 3 in list order, and the next free number follows the last: with three
    // points m_nextPointNumber becomes 4.
    unsigned number = 1;
    for (NetPoint* point : std::as_const(m_points))
        point->setNumber(number++);
    m_nextPointNumber = number;
}

void Net::appendLine(NetLine* line)
{
    line->setNet(this);
    m_lines.append(line);
    setModified();
}

void Net::appendPoint(NetPoint* point)
{
    // A point split off from another net keeps its number: later numbers and the ids the
    // saved element gives the slots must stay above it.
    m_nextPointNumber = std::max(m_nextPointNumber, point->number() + 1);
    point->setNet(this);
    m_points.append(point);
    setModified();
}

void Net::takeLine(NetLine* line)
{
    m_lines.removeOne(line);
    setModified();
}

void Net::removePoint(NetPoint* point)
{
    m_points.removeOne(point);
    setModified();
}

void Net::removeTarget(Slot* slot)
{
    // Unlike removeSource, this does not call netsChanged.
    m_targets.removeOne(slot);
}

void Net::removeSource(Slot* slot)
{
    m_sources.removeOne(slot);
    NetDock::netsChanged();
}

void Net::setModified()
{
    if (m_owner)
        m_owner->setModified();
}

QRect Net::boundingRect() const
{
    QRect bounds;
    // Only slot and point positions extend the rectangle. Lines run between these, so they add
    // nothing.
    for (const Slot* slot : m_sources)
        extendRect(bounds, slot->position());
    for (const Slot* slot : m_targets)
        extendRect(bounds, slot->position());
    for (const NetPoint* point : m_points)
        extendRect(bounds, point->position());
    return bounds;
}

void Net::detachSlot(Slot* slot)
{
    // Iterates a copy because removeLine changes the slot's list. Lines of other nets stay
    // attached.
    const QList<NetLine*> attached = slot->lines();
    for (NetLine* line : attached) {
        if (line->net() == this)
            slot->removeLine(line);
    }
}

void Net::clear()
{
    auto locker = lockListsOf(m_owner);
    // Every line of this net leaves its slots, not only the first.
    for (Slot* slot : std::as_const(m_sources))
        detachSlot(slot);
    for (Slot* slot : std::as_const(m_targets))
        detachSlot(slot);
    m_sources.clear();
    m_targets.clear();
    NetDock::netsChanged();
    qDeleteAll(m_lines);
    m_lines.clear();
    qDeleteAll(m_points);
    m_points.clear();
    // An open line is in m_lines and was deleted with the others, so only the pointer is cleared.
    m_currentLine = nullptr;
}

void Net::show()
{
    for (NetLine* line : std::as_const(m_lines))
        line->setVisible(true);
    for (NetPoint* point : std::as_const(m_points))
        point->setVisible(true);
}

// ---- net element ----

bool Net::save(xmlNode* parent) const
{
    xmlNode* element = xmlNewChild(parent, nullptr, reinterpret_cast<const xmlChar*>("net"), nullptr);
    writeAttribute(element, "id", QString::number(m_id));
    QHash<const NetDock*, unsigned> ids;
    // Slot ids start at m_nextPointNumber, above the point numbers, so slots and points share one
    // id space. With points 1 and 2 and next number 3, three slots get 3, 4 and 5.
    unsigned k = m_nextPointNumber;
    auto writeSlot = [&](const Slot* slot) {
        xmlNode* child = xmlNewChild(element, nullptr, reinterpret_cast<const xmlChar*>("slot"), nullptr);
        writeAttribute(child, "nodeid", QString::number(slot->owner()->id()));
        writeAttribute(child, "channel", QString::number(slot->spec().index()));
        writeAttribute(child, "position", QString::number(slot->spec().side()));
        writeAttribute(child, "id", QString::number(k));
        ids.insert(slot, k++);
    };
    // Targets take the lower slot ids, then sources.
    for (const Slot* slot : m_targets)
        writeSlot(slot);
    for (const Slot* slot : m_sources)
        writeSlot(slot);
    for (const NetPoint* point : m_points) {
        xmlNode* child = xmlNewChild(element, nullptr, reinterpret_cast<const xmlChar*>("point"), nullptr);
        // Coordinates are written with six significant digits.
        writeAttribute(child, "x", QString::number(point->position().x(), 'g', 6));
        writeAttribute(child, "y", QString::number(point->position().y(), 'g', 6));
        writeAttribute(child, "id", QString::number(point->number()));
        ids.insert(point, point->number());
    }
    for (const NetLine* line : m_lines) {
        const auto start = ids.constFind(line->start());
        const auto end = ids.constFind(line->end());
        if (start == ids.constEnd() || end == ids.constEnd()) {
            // A line off the net's own docks cannot be stored; it is left out.
            qCWarning(lcNets) << "net" << m_id << ": a line that does not end at the net's own docks is not saved";
            continue;
        }
        xmlNode* child = xmlNewChild(element, nullptr, reinterpret_cast<const xmlChar*>("line"), nullptr);
        writeAttribute(child, "startid", QString::number(start.value()));
        writeAttribute(child, "endid", QString::number(end.value()));
    }
    // The result is true even when lines were left out.
    return true;
}

Net* Net::load(QGraphicsScene* canvas, StateBase* owner, xmlNode* element, const QMap<unsigned, unsigned>* nodeIds,
               const QSet<const Slot*>* servedInputs)
{
    // Without an element or an owner nothing is read, and the result is null.
    if (!element || !owner)
        return nullptr;
    auto locker = lockListsOf(owner);
    NetElement read;
    if (!read.read(owner, element, nodeIds))
        return nullptr;
    // servedInputs goes to leaveOut before the tree check, so the check applies to what is left.
    if (servedInputs)
        read.leaveOut(*servedInputs);
    // A stored net that is not a tree gives null, and no Net is created.
    if (!read.isTree())
        return nullptr;
    Net* net = new Net(canvas, owner);
    net->m_id = read.id();
    net->m_nextPointNumber = read.nextPointNumber();
    // docks maps each stored dock index to its live slot or point. Docks not kept stay null.
    QList<NetDock*> docks(read.docks().size(), nullptr);
    for (qsizetype i = 0; i < read.docks().size(); ++i) {
        const NetElement::Dock& dock = read.docks().at(i);
        if (!dock.kept)
            continue;
        if (dock.slot) {
            (dock.slot->isInput() ? net->m_targets : net->m_sources).append(dock.slot);
            NetDock::netsChanged();
            docks[i] = dock.slot;
            continue;
        }
        // Points keep their stored numbers, and m_nextPointNumber was already taken from the
        // element.
        NetPoint* point = new NetPoint(owner, canvas, net, dock.number);
        net->m_points.append(point);
        point->moveTo(dock.position);
        point->setVisible(true);
        docks[i] = point;
    }
    for (const NetElement::Line& stored : read.lines()) {
        if (!stored.kept)
            continue;
        NetDock* start = docks.at(stored.start);
        NetDock* end = docks.at(stored.end);
        NetLine* line = new NetLine(owner, canvas, net);
        line->setStart(start);
        line->setEnd(end);
        line->dockMoved(end->position(), end);
        line->setVisible(true);
        net->m_lines.append(line);
        // Both ends record the line, so later removal finds it from either side.
        start->addLine(line);
        end->addLine(line);
    }
    return net;
}

// ---- structural editing ----

Net* Net::deleteLine(NetLine* line)
{
    NetPoint* startPoint = asPoint(line->start());
    NetPoint* endPoint = asPoint(line->end());
    // A line with a slot at either end is removed in place, and no part splits off. removeLine
    // also follows any corner chain it leads through.
    if (!startPoint || !endPoint) {
        removeLine(line, nullptr);
        notifySlots();
        return nullptr;
    }
    // Both ends are corners. The line is cut from its start, and the start corner is dissolved if
    // it is left with fewer than two lines or with two parallel ones.
    startPoint->removeLine(line);
    line->setStart(nullptr);
    const qsizetype remaining = startPoint->lines().size();
    const bool straightCorner = remaining == 2 && startPoint->lines().at(0)->isParallel(startPoint->lines().at(1));
    // The corner is deleted only when dissolve reports success.
    if ((straightCorner || remaining < 2) && startPoint->dissolve())
        delete startPoint;
    Net* part = new Net(m_canvas, m_owner);
    // Everything reachable from the line's end through corners moves into the new part, together
    // with the line.
    moveBranch(line, part, nullptr);
    // In the part, removeLine detaches the end corner. A corner with at most two lines is removed
    // with each line beyond it, up to a slot or a branching corner.
    part->removeLine(line, nullptr);
    part->notifySlots();
    notifySlots();
    return part;
}

void Net::merge(Net* other, NetPoint* at)
{
    at->refresh();
    for (NetPoint* point : std::as_const(other->m_points)) {
        // Moved points are renumbered with takePointNumber so they cannot clash with this net's
        // numbers.
        point->setNumber(takePointNumber());
        point->setNet(this);
    }
    for (NetLine* line : std::as_const(other->m_lines))
        line->setNet(this);
    m_points += other->m_points;
    m_lines += other->m_lines;
    m_targets += other->m_targets;
    m_sources += other->m_sources;
    // other is left empty but not deleted. Its own clear later finds nothing to detach or delete.
    other->m_points.clear();
    other->m_lines.clear();
    other->m_targets.clear();
    other->m_sources.clear();
    other->m_currentLine = nullptr;
    NetDock::netsChanged();
    notifySlots();
    setModified();
}

void Net::removeLine(NetLine* line, NetDock* except)
{
    // except names a dock that is not detached. With nullptr, both ends of the line are detached.
    QList<PendingLine> pending {{line, except}};
    removePendingLines(pending);
    m_currentLine = nullptr;
    setModified();
}

void Net::removeDock(NetDock* dock, NetLine* via)
{
    QList<PendingLine> pending;
    detachDock(dock, via, pending);
    removePendingLines(pending);
    m_currentLine = nullptr;
    setModified();
}

// Chains of corner points are followed with a work list rather than by recursion, so
// that a long chain from a file cannot exhaust the stack.
void Net::removePendingLines(QList<PendingLine>& pending)
{
    while (!pending.isEmpty()) {
        const auto [line, except] = pending.takeLast();
        // A point reached before may be gone already: it is only ever compared, as except.
        NetDock* const ends[2] = {line->start(), line->end()};
        for (NetDock* dock : ends) {
            if (dock && dock != except)
                detachDock(dock, line, pending);
        }
        // Only a line still listed in m_lines is deleted.
        if (m_lines.removeOne(line))
            delete line;
    }
}

void Net::detachDock(NetDock* dock, NetLine* via, QList<PendingLine>& pending)
{
    NetPoint* point = asPoint(dock);
    // A corner with at most two lines, or any corner reached with no via line, goes entirely. Its
    // other lines are queued with it as except, and it is deleted only when reached through a
    // line.
    if (point && (point->lines().size() <= 2 || !via)) {
        const QList<NetLine*> attached = point->lines();
        for (NetLine* line : attached) {
            if (line != via)
                pending.append({line, point});
        }
        removePoint(point);
        if (via)
            delete point;
        return;
    }
    // Otherwise only the via line is taken off the dock, and a corner left with two parallel lines
    // is dissolved.
    if (via)
        dock->removeLine(via);
    if (point && point->lines().size() == 2 && point->lines().at(0)->isParallel(point->lines().at(1))
        && point->dissolve()) {
        delete point;
    }
    // A slot leaves the target or source list on its own side.
    if (Slot* slot = asSlot(dock)) {
        if (slot->isInput())
            removeTarget(slot);
        else
            removeSource(slot);
    }
}

void Net::moveBranch(NetLine* line, Net* target, NetDock* from)
{
    // Walks the branch with an explicit list: a long chain of points needs no deep stack.
    QList<QPair<NetLine*, NetDock*>> pending {{line, from}};
    while (!pending.isEmpty()) {
        const auto [current, cameFrom] = pending.takeLast();
        takeLine(current);
        target->appendLine(current);
        // cameFrom is the dock already moved, so the walk never turns back along the line it came
        // in by.
        for (NetDock* dock : {current->start(), current->end()}) {
            if (!dock || dock == cameFrom)
                continue;
            if (NetPoint* point = asPoint(dock)) {
                removePoint(point);
                target->appendPoint(point);
                const QList<NetLine*> attached = point->lines();
                // Lines are pushed in reverse so that takeLast pops them in their original order.
                for (qsizetype i = attached.size() - 1; i >= 0; --i) {
                    if (attached.at(i) != current)
                        pending.append({attached.at(i), point});
                }
            } else if (Slot* slot = asSlot(dock)) {
                if (slot->isInput()) {
                    removeTarget(slot);
                    target->m_targets.append(slot);
                } else {
                    removeSource(slot);
                    target->m_sources.append(slot);
                    NetDock::netsChanged();
                }
            }
        }
    }
}

Net* Net::splitOffPart()
{
    if (m_lines.isEmpty())
        return nullptr;
    // linesAt lists the lines at each dock, so the walk below finds neighbours by lookup.
    QHash<const NetDock*, QList<NetLine*>> linesAt;
    for (NetLine* line : std::as_const(m_lines)) {
        linesAt[line->start()].append(line);
        linesAt[line->end()].append(line);
    }
    QSet<const NetLine*> reached;
    // Marks every line connected to the first one through shared docks, slots included.
    QList<NetLine*> pending {m_lines.first()};
    while (!pending.isEmpty()) {
        NetLine* line = pending.takeLast();
        if (reached.contains(line))
            continue;
        reached.insert(line);
        for (const NetDock* dock : {line->start(), line->end()}) {
            if (dock)
                pending.append(linesAt.value(dock));
        }
    }
    // The first unreached line is followed through corner points into a new Net. One part is split
    // per call, and null means every line was reached.
    for (NetLine* line : std::as_const(m_lines)) {
        if (!reached.contains(line)) {
            Net* part = new Net(m_canvas, m_owner);
            moveBranch(line, part, nullptr);
            return part;
        }
    }
    return nullptr;
}
