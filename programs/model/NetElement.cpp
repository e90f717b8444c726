/*
 * Turns a stored net element into index-based docks and lines, then prunes and checks them without
 * touching any canvas. read makes two passes over the children. The first resolves every slot and
 * point and maps its id to its place in m_docks. The second looks up each line's startid and endid
 * in that map, so lines may sit anywhere among the docks. leaveOut and isTree both go by the kept
 * flags, so pruning counts only if leaveOut runs before isTree.
 */
#include "programs/model/NetElement.h"

#include "platform/XmlAccess.h"
#include "programs/documents/StateBase.h"
#include "programs/model/NetDock.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Coordinates are written with six significant digits; far-off values are clamped.
int coordinateProperty(xmlNode* node, const char* name)
{
    bool ok = false;
    const double value = attributeText(node, name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Clamping before lround keeps the int cast in range: text that fails to parse, NaN or
    // infinity reads as 0, 2.5e6 becomes 1000000 and 12.6 becomes 13.
    return static_cast<int>(std::lround(qBound(-1.0e6, value, 1.0e6)));
}

bool hasName(xmlNode* node, const char* name)
{
    return xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

} // namespace

bool NetElement::read(StateBase* owner, xmlNode* element, const QMap<unsigned, unsigned>* nodeIds)
{
    m_id = unsignedAttribute(element, "id");
    // A later dock of an id takes it from an earlier one, which then has no lines.
    QHash<unsigned, qsizetype> byId;
    // First pass: every element child that is not a line must read as a dock, and any other name
    // fails the whole read.
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (!hasName(child, "line") && !readDock(owner, child, nodeIds, byId))
            return false;
    }
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !hasName(child, "line"))
            continue;
        // An id found in no dock maps to -1, and the read fails for it, as it does for a line
        // whose two ends are the same dock.
        const qsizetype start = byId.value(unsignedAttribute(child, "startid"), -1);
        const qsizetype end = byId.value(unsignedAttribute(child, "endid"), -1);
        if (start < 0 || end < 0 || start == end)
            return false;
        m_lines.append({start, end, true});
    }
    return true;
}

bool NetElement::readDock(StateBase* owner, xmlNode* child, const QMap<unsigned, unsigned>* nodeIds,
                          QHash<unsigned, qsizetype>& byId)
{
    if (hasName(child, "slot")) {
        unsigned nodeId = unsignedAttribute(child, "nodeid");
        // Stored block ids are translated through nodeIds when it is given, and one missing from
        // the map is looked up as 0.
        if (nodeIds)
            nodeId = nodeIds->value(nodeId, 0);
        // nodeById takes an int, so an id above INT_MAX counts as no block.
        Node* node = nodeId <= unsigned(INT_MAX) ? owner->nodeById(static_cast<int>(nodeId)) : nullptr;
        const unsigned id = unsignedAttribute(child, "id");
        // A slot id of 0 fails here, and so does a position and channel for which node->slot
        // yields null.
        Slot* slot =
            node && id != 0 ? node->slot(intAttribute(child, "position"), intAttribute(child, "channel")) : nullptr;
        if (!slot)
            return false;
        byId.insert(id, m_docks.size());
        m_docks.append({slot, 0, QPoint(), true});
        return true;
    }
    if (hasName(child, "point")) {
        const int id = intAttribute(child, "id");
        if (id <= 0)
            return false;
        const auto number = static_cast<unsigned>(id);
        // Points numbered 3 and 7 leave m_nextPointNumber at 8.
        m_nextPointNumber = std::max(m_nextPointNumber, number + 1);
        byId.insert(number, m_docks.size());
        m_docks.append({nullptr, number, QPoint(coordinateProperty(child, "x"), coordinateProperty(child, "y")), true});
        return true;
    }
    return false;
}

void NetElement::leaveOut(const QSet<const Slot*>& inputs)
{
    // Counts each dock's lines, and dropLine lowers these counts as lines go.
    QList<int> lineCounts(m_docks.size(), 0);
    for (const Line& line : std::as_const(m_lines)) {
        ++lineCounts[line.start];
        ++lineCounts[line.end];
    }
    QList<qsizetype> touched;
    for (qsizetype i = 0; i < m_docks.size(); ++i) {
        Slot* slot = m_docks.at(i).slot;
        // Only listed slots that are inputs are left out, so a listed output stays.
        if (slot && slot->isInput() && inputs.contains(slot)) {
            m_docks[i].kept = false;
            touched.append(i);
        }
    }
    if (touched.isEmpty())
        return;
    // For each dock, the indices of the lines that touch it.
    QList<QList<qsizetype>> linesAt(m_docks.size());
    for (qsizetype k = 0; k < m_lines.size(); ++k) {
        linesAt[m_lines.at(k).start].append(k);
        linesAt[m_lines.at(k).end].append(k);
    }
    // A work list rather than recursion: a long chain of points needs no deep stack.
    while (!touched.isEmpty()) {
        const qsizetype i = touched.takeLast();
        Dock& dock = m_docks[i];
        // A dock popped here has just lost a line. A point left with fewer than two lines, or a
        // slot with none, goes too. For example, a point between a removed input and the rest
        // falls to one line and takes that line with it.
        if (dock.kept && lineCounts.at(i) < (dock.slot ? 1 : 2))
            dock.kept = false;
        if (dock.kept)
            continue;
        // Dropping every remaining kept line puts both of its ends back on the list, so the
        // pruning spreads along chains until it reaches docks that still hold.
        for (const qsizetype k : std::as_const(linesAt.at(i))) {
            if (m_lines.at(k).kept)
                dropLine(k, lineCounts, touched);
        }
    }
    // With no kept output or no kept input left, everything is unkept and the net comes out empty.
    if (!keepsBothEnds()) {
        for (Dock& dock : m_docks)
            dock.kept = false;
        for (Line& line : m_lines)
            line.kept = false;
    }
}

void NetElement::dropLine(qsizetype line, QList<int>& lineCounts, QList<qsizetype>& touched)
{
    // Each end goes back on the work list, so its check runs again with the lowered count.
    m_lines[line].kept = false;
    for (const qsizetype end : {m_lines.at(line).start, m_lines.at(line).end}) {
        --lineCounts[end];
        touched.append(end);
    }
}

bool NetElement::keepsBothEnds() const
{
    // Only kept slot docks decide, and points are ignored.
    bool output = false;
    bool input = false;
    for (const Dock& dock : m_docks) {
        if (dock.kept && dock.slot) {
            input = input || dock.slot->isInput();
            output = output || !dock.slot->isInput();
        }
    }
    return output && input;
}

bool NetElement::isTree() const
{
    return slotsFit() && linesJoinEveryDock();
}

bool NetElement::slotsFit() const
{
    QSet<const Slot*> seen;
    int kind = 0;
    int outputs = 0;
    for (const Dock& dock : m_docks) {
        if (!dock.kept || !dock.slot)
            continue;
        // The first kept slot sets the kind that every other kept slot must share, and a slot
        // listed twice fails.
        if (seen.isEmpty())
            kind = dock.slot->kind();
        if (dock.slot->kind() != kind || seen.contains(dock.slot))
            return false;
        seen.insert(dock.slot);
        // Inputs need no more checks. A slot that is not an input must have an Output spec, and
        // only those are counted.
        if (dock.slot->isInput())
            continue;
        if (dock.slot->spec().direction() != SlotSpec::Output)
            return false;
        ++outputs;
    }
    // With no kept slot, kind stays 0 and this passes. Only a kind carrying both bits is limited
    // to one output.
    const int dataNet = NetDock::SlotBit | NetDock::DataBit;
    return (kind & dataNet) != dataNet || outputs <= 1;
}

bool NetElement::linesJoinEveryDock() const
{
    qsizetype docks = 0;
    for (const Dock& dock : m_docks)
        docks += dock.kept ? 1 : 0;
    QList<QList<qsizetype>> neighbours(m_docks.size());
    qsizetype lines = 0;
    qsizetype first = -1;
    for (const Line& line : m_lines) {
        if (!line.kept)
            continue;
        ++lines;
        // The search starts from the start dock of the first kept line.
        first = first < 0 ? line.start : first;
        neighbours[line.start].append(line.end);
        neighbours[line.end].append(line.start);
    }
    // A tree over n docks has exactly n-1 lines, so 4 kept docks need 3 kept lines. With that
    // count, reaching every dock from one dock also rules out cycles.
    if (lines == 0 || lines != docks - 1)
        return false;
    QList<bool> reached(m_docks.size(), false);
    qsizetype reachedCount = 0;
    // Depth-first search with an explicit stack. Docks seen again are skipped at the reached
    // check.
    QList<qsizetype> pending {first};
    while (!pending.isEmpty()) {
        const qsizetype dock = pending.takeLast();
        if (reached.at(dock))
            continue;
        reached[dock] = true;
        ++reachedCount;
        pending.append(neighbours.at(dock));
    }
    return reachedCount == docks;
}
