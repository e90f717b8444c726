/*
 * Implements the base canvas element. The constructor lays out its own copy of the descriptor,
 * names the node from the subtype name and id, then builds one Slot per slot spec and the frame,
 * icon, selection and caption items. Slots are held three ways (an ordered list, a per-side map by
 * index and a per-side vector by index), and appendSlot and removeLastSlotLocked keep all three in
 * step. The engine wrappers compare m_running with isActive so start and stop run once per change,
 * and they gate reading, stepping and writing on m_running. Slot-count edits go through
 * changeSlots, and relayout then re-places every item through move.
 */
#include "programs/model/Node.h"

#include "programs/canvas/Datatip.h"
#include "programs/canvas/EditorGeometry.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/canvas/NodeRect.h"
#include "programs/canvas/NodeText.h"
#include "programs/canvas/SelectRect.h"
#include "programs/documents/StateBase.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Slot.h"
#include "programs/model/SlotFactory.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <mutex>

Node::Node(QGraphicsScene* canvas, unsigned id, const NodeType& type, StateBase* owner)
    : m_type(type), m_id(id), m_canvas(canvas), m_owner(owner)
{
    // Layout runs before anything is built, because createSlots and createItems read the slot
    // geometry and the frame, icon and select rects it computes.
    m_type.layout();
    // The id is widened before adding 10, so it cannot wrap: subtype name "Add" with id 3 gives
    // "Add (13)". Only the descriptor is named here; the caption waits for show().
    m_type.setName(m_type.subtypeName() + QStringLiteral(" (") + QString::number(qulonglong(id) + 10)
                   + QLatin1Char(')'));
    // Icons are cached by subtype index so showSubtypeIcon can index them directly by the current
    // subtype.
    for (unsigned i = 0; i < m_type.subtypeCount(); ++i)
        m_icons.append(m_type.icon(i));
    createSlots();
    createItems();
    // Re-applying the node's own subtype pushes it into the slot specs and slots and draws the
    // first icon, with the cross if the node is inactive.
    setSubtype(m_type.subtype());
}

Node::~Node()
{
    // The owner drops the node before its items and slots are deleted.
    if (m_owner)
        m_owner->removeNode(this);
    delete m_selection;
    delete m_frame;
    delete m_iconItem;
    delete m_caption;
    qDeleteAll(m_slotList);
}

NodeType Node::baseType()
{
    return NodeType();
}

void Node::setParameters(QMap<QString, QString>)
{
}

QMap<QString, QString> Node::parameters() const
{
    return {};
}

void Node::connectionChanged(Slot*)
{
}

void Node::receive(void*, Slot*, Slot*)
{
}

void Node::start()
{
}

void Node::stop()
{
}

void Node::reset()
{
}

void Node::readInputs()
{
}

void Node::writeOutputs()
{
}

int Node::step()
{
    return 0;
}

void Node::createSlots()
{
    for (unsigned n = 0; n < m_type.slotCount(); ++n)
        appendSlot(m_type.slotSpecAt(n));
}

Slot* Node::appendSlot(const SlotSpec& spec)
{
    // createSlot can return null, and then nothing is recorded and the caller gets null.
    Slot* slot = createSlot(m_canvas, spec, this);
    if (!slot)
        return nullptr;
    m_slotList.append(slot);
    // Sides are numbered 1 to 4, so side - 1 selects the per-side map and vector.
    m_slotMaps[spec.side() - 1].insert(spec.index(), slot);
    std::vector<Slot*>& bySide = m_slotsByIndex[spec.side() - 1];
    const auto index = static_cast<std::size_t>(spec.index());
    // The vector grows to fit the index and fills gaps with null: index 3 in an empty vector
    // resizes it to 4 with entries 0 to 2 null.
    if (index >= bySide.size())
        bySide.resize(index + 1, nullptr);
    bySide[index] = slot;
    return slot;
}

void Node::createItems()
{
    m_iconItem = new NodePixmap(m_canvas, m_type.iconRect(), this);
    m_iconItem->setIcon(m_type.icon());
    m_selection = new SelectRect(m_canvas, m_type.selectRect());
    m_frame = new NodeRect(m_canvas, m_type.frameRect(), this);
    m_caption = new NodeText(m_canvas, this);
}

QRect Node::rect() const
{
    // Follows the selection item, so it reflects the last moveTo of that item.
    return m_selection->canvasRect();
}

void Node::activate()
{
    // An inactive node is not started and m_running stays false.
    if (!isActive())
        return;
    m_running = true;
    start();
}

void Node::deactivate()
{
    m_running = false;
    stop();
}

void Node::updateActivationAndRead()
{
    // Activity is read once, so the start/stop decision and the gate below use the same value even
    // if setActive stores a new one meanwhile.
    const bool active = isActive();
    if (!active && m_running) {
        m_running = false;
        stop();
    } else if (active && !m_running) {
        m_running = true;
        start();
    }
    if (!m_running)
        return;
    // Every slot fetches before the readInputs hook, so the hook sees this cycle's inputs.
    for (Slot* slot : std::as_const(m_slotList))
        slot->fetch();
    readInputs();
}

int Node::stepIfRunning()
{
    return m_running ? step() : 0;
}

void Node::writeIfRunning()
{
    if (m_running)
        writeOutputs();
}

void Node::resetAll()
{
    // Slots are reset before the node's own reset hook runs.
    for (Slot* slot : std::as_const(m_slotList))
        slot->reset();
    reset();
}

void Node::setName(const QString& name)
{
    m_type.setName(name);
    m_caption->setText(name);
    // Clearing the flag keeps show() from laying out the caption a second time.
    m_captionPending = false;
    updateCanvas();
}

void Node::setActive(bool on)
{
    // The flag is atomic because the engine reads it through isActive; setModified marks the
    // owning document changed.
    m_active.store(on);
    showSubtypeIcon();
    updateCanvas();
    setModified();
}

void Node::showSubtypeIcon()
{
    const unsigned subtype = m_type.subtype();
    // A subtype past the cached icons yields a null pixmap.
    QPixmap icon = subtype < static_cast<unsigned>(m_icons.size()) ? m_icons.at(subtype) : QPixmap();
    if (!isActive()) {
        // With no icon, a transparent pixmap the size of the icon rect (25 by 25 after layout) is
        // made so the cross can still be drawn.
        if (icon.isNull()) {
            icon = QPixmap(m_type.iconRect().size());
            icon.fill(Qt::transparent);
        }
        // QPixmap is implicitly shared, so painting on icon detaches it and the cached entry in
        // m_icons stays unmarked.
        QPainter painter(&icon);
        painter.setPen(QPen(Qt::red, 3));
        // Two corner-to-corner diagonals in a 3-pixel red pen form the cross.
        painter.drawLine(0, 0, icon.width() - 1, icon.height() - 1);
        painter.drawLine(0, icon.height() - 1, icon.width() - 1, 0);
    }
    m_iconItem->setIcon(icon);
}

void Node::setIcon(const QPixmap& icon)
{
    m_iconItem->setIcon(icon);
}

void Node::showFirstIcon()
{
    m_iconItem->setIcon(m_icons.isEmpty() ? QPixmap() : m_icons.first());
}

void Node::setSubtype(int subtype)
{
    // The subtype is read back because NodeType::setSubtype falls back to 0 when out of range:
    // asking for 5 with three subtypes gives 0.
    m_type.setSubtype(static_cast<unsigned short>(subtype));
    const int current = m_type.subtype();
    // Both the descriptor's slot specs and the live slots take the resulting subtype.
    m_type.setSlotSubtypes(current);
    for (Slot* slot : std::as_const(m_slotList))
        slot->setSubtype(current);
    showSubtypeIcon();
    updateCanvas();
}

void Node::setModified()
{
    if (m_owner)
        m_owner->setModified();
}

void Node::move(const QPoint& point)
{
    QPoint target = point;
    if (m_canvas) {
        // The point is clamped into 0 to width and 0 to height of the scene before snapping.
        const int width = static_cast<int>(m_canvas->width());
        const int height = static_cast<int>(m_canvas->height());
        target.setX(qBound(0, target.x(), width));
        target.setY(qBound(0, target.y(), height));
    }
    // Always on the grid, so that net ends meet the slots.
    m_position = snapToGrid(target, grid);
    // The selection is moved first because pushOffBorderLines tests overlap against its canvas
    // rect.
    m_selection->moveTo(origin());
    pushOffBorderLines();
    setModified();
    // Items are placed only after the border push, so all of them share the final position.
    placeItems();
}

void Node::pushOffBorderLines()
{
    if (!m_owner)
        return;
    // The line's end points are normalized into a rect, so lines drawn right to left or bottom to
    // top still give a usable rect to test.
    auto collides = [this](int n) {
        const QGraphicsLineItem* border = m_owner->borderLine(n);
        if (!border)
            return false;
        const QRect lineRect = QRect(border->line().p1().toPoint(), border->line().p2().toPoint()).normalized();
        return m_selection->canvasRect().intersects(lineRect);
    };
    // Each border pushes one grid step inward (the left border moves the node right by 6, the
    // bottom border moves it up by 6), so the position stays on the grid.
    const struct
    {
        int line;
        QPoint step;
    } pushes[4] = {
        {StateBase::LeftBorder, QPoint(grid, 0)},
        {StateBase::RightBorder, QPoint(-grid, 0)},
        {StateBase::TopBorder, QPoint(0, grid)},
        {StateBase::BottomBorder, QPoint(0, -grid)},
    };
    for (const auto& push : pushes) {
        while (collides(push.line)) {
            m_position += push.step;
            m_selection->moveTo(origin());
        }
    }
}

void Node::placeItems()
{
    // Every item is moved to the same origin, which is the position minus the icon centre:
    // position (60, 60) with icon centre (27, 15) gives origin (33, 45).
    const QPoint o = origin();
    for (Slot* slot : std::as_const(m_slotList))
        slot->moveTo(o);
    m_iconItem->moveTo(o);
    m_frame->moveTo(o);
    m_caption->moveTo(o);
    m_selection->moveTo(o);
}

void Node::show()
{
    // A pending caption is set from the descriptor name only on the first show.
    if (m_captionPending) {
        m_caption->setText(m_type.name());
        m_captionPending = false;
    }
    for (Slot* slot : std::as_const(m_slotList))
        slot->show();
    m_frame->show();
    m_iconItem->show();
    m_caption->show();
}

void Node::setSelected(bool on)
{
    for (Slot* slot : std::as_const(m_slotList))
        slot->setSelected(on);
    // Selecting raises the frame and icon by switching their z-values.
    m_frame->setZValue(on ? NodeRect::selectedZ : NodeRect::idleZ);
    m_iconItem->setZValue(on ? NodePixmap::selectedZ : NodePixmap::idleZ);
    m_selection->setVisible(on);
}

bool Node::isSelected() const
{
    // Visibility of the selection rect is the selected state, which the attention blinking also
    // toggles.
    return m_selection->isVisible();
}

void Node::startAttention()
{
    // Every view of the scene scrolls so the node is in sight.
    if (m_canvas) {
        const QList<QGraphicsView*> views = m_canvas->views();
        for (QGraphicsView* view : views)
            view->ensureVisible(rect());
    }
    // Made when first needed: most blocks never ask for attention.
    if (!m_attentionTimer) {
        // The timer is parented to the node, so Qt deletes it with the node.
        m_attentionTimer = new QTimer(this);
        connect(m_attentionTimer, &QTimer::timeout, this, &Node::attentionTimerTimeout);
    }
    // Restarting an active timer restarts its 300 ms interval.
    m_attentionTimer->start(300);
}

void Node::attentionTimerTimeout()
{
    // Four ticks toggle the selection and the fifth stops the timer and resets the count. The even
    // number of toggles returns the selection to its starting state after about 1.5 seconds.
    if (m_attentionCount < 4) {
        ++m_attentionCount;
        setSelected(!m_selection->isVisible());
    } else {
        m_attentionCount = 0;
        if (m_attentionTimer)
            m_attentionTimer->stop();
    }
    updateCanvas();
}

void Node::showDatatips(bool on)
{
    for (Slot* slot : std::as_const(m_slotList))
        slot->showDatatip(on);
}

void Node::updateDatatips()
{
    for (Slot* slot : std::as_const(m_slotList))
        slot->updateDatatip();
}

void Node::showOrderBadge(bool on)
{
    m_iconItem->showBadge(on);
}

bool Node::precedes(const Node* other) const
{
    // Orders by x, then by y: (12, 30) precedes (18, 0), and (12, 6) precedes (12, 30).
    if (m_position.x() != other->m_position.x())
        return m_position.x() < other->m_position.x();
    return m_position.y() < other->m_position.y();
}

QList<NetLine*> Node::attachedLines() const
{
    QList<NetLine*> result;
    // Every line on a non-input slot is listed first.
    for (Slot* slot : m_slotList) {
        if (!slot->isInput())
            result.append(slot->lines());
    }
    for (Slot* slot : m_slotList) {
        if (!slot->isInput())
            continue;
        for (NetLine* line : slot->lines()) {
            // An input line is skipped when any line already listed belongs to its net, whether it
            // came from an output or an earlier input, so each net reached through inputs adds one
            // line.
            const bool netListed = std::any_of(result.cbegin(), result.cend(),
                                               [line](const NetLine* listed) { return listed->net() == line->net(); });
            if (!netListed)
                result.append(line);
        }
    }
    return result;
}

QList<QGraphicsItem*> Node::canvasItems() const
{
    QList<QGraphicsItem*> items {m_iconItem, m_selection, m_frame, m_caption};
    for (Slot* slot : m_slotList) {
        items.append(slot);
        items.append(slot->datatip());
    }
    return items;
}

Slot* Node::slotAt(unsigned n) const
{
    // A flat index walks sides 1 to 4 in order: with 2 slots on side 1 and 3 on side 2, n = 3
    // gives the second slot of side 2. Past the end it gives null.
    for (int side = 1; side <= 4; ++side) {
        const unsigned count = static_cast<unsigned>(m_slotMaps[side - 1].size());
        if (n < count)
            return std::next(m_slotMaps[side - 1].cbegin(), n).value();
        n -= count;
    }
    return nullptr;
}

bool Node::changeSlots(int side, bool (Node::*change)(int))
{
    // A side with no slots is refused, because adding duplicates the last slot and removing needs
    // one.
    if (!isValidSide(side) || m_slotMaps[side - 1].isEmpty())
        return false;
    // A running step must not walk the slots while they change.
    std::unique_lock<std::mutex> stepLocker;
    // With an owner, its step lock for this node is taken before the node mutex; without one, only
    // the node mutex is held.
    if (m_owner)
        stepLocker = std::unique_lock(m_owner->stepLockOf(this));
    const std::lock_guard nodeLocker(m_mutex);
    return (this->*change)(side);
}

bool Node::addSlot(int side)
{
    return changeSlots(side, &Node::addSlotLocked);
}

bool Node::addSlotLocked(int side)
{
    // The previous last slot is captured before the spec is added, so the new slot can copy its
    // datatip and raised state.
    Slot* previous = m_slotMaps[side - 1].last();
    // The descriptor gains the duplicate spec first, so lastSlotSpec below returns that new spec.
    if (!m_type.duplicateLastSlot(side))
        return false;
    Slot* added = appendSlot(m_type.lastSlotSpec(side));
    if (!added) {
        // If no slot can be made, the spec is dropped again so the descriptor and the slots keep
        // the same count.
        m_type.removeLastSlot(side);
        return false;
    }
    added->setSubtype(m_type.subtype());
    added->show();
    if (previous->isDatatipVisible())
        added->showDatatip(true);
    if (previous->isRaised())
        added->setSelected(true);
    // Relayout is needed because the frame grows and every slot on the side is re-centred.
    relayout();
    return true;
}

bool Node::removeLastSlot(int side)
{
    return changeSlots(side, &Node::removeLastSlotLocked);
}

bool Node::removeLastSlotLocked(int side)
{
    QMap<int, Slot*>& sideMap = m_slotMaps[side - 1];
    Slot* last = sideMap.last();
    // A connected slot is never removed.
    if (!last->lines().isEmpty())
        return false;
    // The descriptor drops the spec with key count - 1, which matches lastKey because indices on a
    // side run from 0 without gaps.
    m_type.removeLastSlot(side);
    std::vector<Slot*>& bySide = m_slotsByIndex[side - 1];
    // The entry is nulled and trailing nulls are trimmed: [a, b, c] losing c becomes [a, b].
    bySide[static_cast<std::size_t>(sideMap.lastKey())] = nullptr;
    while (!bySide.empty() && !bySide.back())
        bySide.pop_back();
    sideMap.remove(sideMap.lastKey());
    m_slotList.removeOne(last);
    // The slot is deleted only after it has left all three collections.
    delete last;
    relayout();
    return true;
}

unsigned Node::setSlotCount(int side, unsigned n)
{
    if (!isValidSide(side))
        return 0;
    n = std::min(n, maxSlotsPerSide);
    // Each loop stops at the target or at the first refused change, for example a connected last
    // slot, so the returned count can differ from n. A side with no slots stays at 0.
    while (static_cast<unsigned>(m_slotMaps[side - 1].size()) < n && addSlot(side)) {
    }
    while (static_cast<unsigned>(m_slotMaps[side - 1].size()) > n && removeLastSlot(side)) {
    }
    return static_cast<unsigned>(m_slotMaps[side - 1].size());
}

void Node::relayout()
{
    m_type.layout();
    for (Slot* slot : std::as_const(m_slotList))
        slot->setSpec(m_type.slotSpec(slot->spec().side(), static_cast<unsigned>(slot->spec().index())));
    m_frame->setRect(m_type.frameRect());
    m_selection->setRect(m_type.selectRect());
    m_iconItem->setRect(m_type.iconRect());
    // move re-clamps, snaps, pushes off the borders and places every item for the new frame size.
    move(m_position);
    updateCanvas();
}

void Node::updateCanvas()
{
    if (m_canvas)
        m_canvas->update();
}
