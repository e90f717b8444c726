/*
 * Records document edits as undo actions grouped per user operation, and replays groups for undo
 * and redo. Each record call appends only to the open group and does nothing without one. endGroup
 * moves a non-empty group onto the undo list and empties the redo list. While a group replays, the
 * open group is a fresh list, so whatever the replay records becomes the inverse that lands on the
 * other list. A net can be snapshotted ahead with beginNetModification, then either committed into
 * the open group or reverted.
 */
#include "programs/editor/UndoStack.h"

#include "programs/documents/StateBase.h"
#include "programs/editor/AddAction.h"
#include "programs/editor/MoveAction.h"
#include "programs/editor/NetModifiedAction.h"
#include "programs/editor/RemoveAction.h"
#include "programs/editor/UndoActionList.h"
#include "programs/model/Net.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"

// Each call makes a new stack for the given owner; the caller owns the returned object.
UndoRecorder* UndoRecorder::create(StateBase* owner)
{
    return new UndoStack(owner);
}

UndoStack::UndoStack(StateBase* owner) : m_owner(owner)
{
}

UndoStack::~UndoStack()
{
    delete m_pendingNetSnapshot;
    delete m_openGroup;
    clearHistory();
}

void UndoStack::clearHistory()
{
    qDeleteAll(m_undoList);
    m_undoList.clear();
    qDeleteAll(m_redoList);
    m_redoList.clear();
}

void UndoStack::beginGroup()
{
    // A second beginGroup keeps the open group, so everything up to the next endGroup joins one
    // group.
    if (m_openGroup)
        return;
    // The redo list is kept until the group turns out to hold a real edit.
    m_openGroup = new UndoActionList(m_owner);
}

void UndoStack::endGroup()
{
    if (!m_openGroup)
        return;
    UndoActionList* group = m_openGroup;
    m_openGroup = nullptr;
    // An empty group leaves both lists untouched, so redo stays possible after an operation that
    // changed nothing.
    if (group->isEmpty()) {
        delete group;
        return;
    }
    // A real edit invalidates the redo history. Then the oldest groups are trimmed: with maxGroups
    // at 100, appending a 101st group deletes the first.
    qDeleteAll(m_redoList);
    m_redoList.clear();
    m_undoList.append(group);
    while (m_undoList.size() > maxGroups)
        delete m_undoList.takeFirst();
}

void UndoStack::undo()
{
    replay(m_undoList, m_redoList);
}

void UndoStack::redo()
{
    replay(m_redoList, m_undoList);
}

void UndoStack::replay(QList<UndoActionList*>& from, QList<UndoActionList*>& to)
{
    // Closes any open group first, so the replay's recordings cannot mix into it.
    endGroup();
    if (from.isEmpty())
        return;
    auto* inverse = new UndoActionList(m_owner);
    // During group->undo() every record call made by the replayed actions lands in this inverse
    // list.
    m_openGroup = inverse;
    UndoActionList* group = from.takeLast();
    const bool replayed = group->undo();
    delete group;
    m_openGroup = nullptr;
    if (!replayed) {
        // The document no longer matches the history; replaying more would make it worse.
        delete inverse;
        clearHistory();
        return;
    }
    // A replay that recorded nothing leaves no entry on the target list.
    if (inverse->isEmpty()) {
        delete inverse;
        return;
    }
    to.append(inverse);
    while (to.size() > maxGroups)
        delete to.takeFirst();
}

void UndoStack::recordAddNode(Node* node)
{
    // Actions keep ids, not pointers; a node add carries net id 0 and a net add carries node id 0.
    if (m_openGroup && node)
        m_openGroup->append(new AddAction(m_owner, static_cast<int>(node->id()), 0));
}

void UndoStack::recordAddNet(Net* net)
{
    if (m_openGroup && net)
        m_openGroup->append(new AddAction(m_owner, 0, static_cast<int>(net->id())));
}

void UndoStack::recordRemove(QGraphicsItem* item)
{
    if (!m_openGroup || !item)
        return;
    // store() can refuse the item, and then nothing is recorded.
    auto* action = new RemoveAction(m_owner);
    if (action->store(item))
        m_openGroup->append(action);
    else
        delete action;
}

void UndoStack::recordMoveNode(Node* node, const QPoint& old)
{
    if (!m_openGroup || !node)
        return;
    const int id = static_cast<int>(node->id());
    // Only the first move of a block within a group is kept, so its old position is the one from
    // before the whole operation. For example, a drag through ten mouse moves yields one action
    // holding the start point.
    if (!hasMoveFor(id, 0, 0))
        m_openGroup->append(new MoveAction(m_owner, id, 0, 0, old));
}

void UndoStack::recordMoveNetPoint(NetPoint* point, const QPoint& old)
{
    if (!m_openGroup || !point || !point->net())
        return;
    // A net point is identified by its net's id and its number, with node id 0.
    const int netId = static_cast<int>(point->net()->id());
    const int number = static_cast<int>(point->number());
    if (!hasMoveFor(0, netId, number))
        m_openGroup->append(new MoveAction(m_owner, 0, netId, number, old));
}

void UndoStack::recordNetModified(Net* net)
{
    // A net outside the document (one being drawn) has no state to come back to.
    if (!m_openGroup || !net || !m_owner->nets().contains(net))
        return;
    // One snapshot per net per group: the first one holds the net as it was before the operation.
    if (hasNetModifiedFor(static_cast<int>(net->id())))
        return;
    auto* action = new NetModifiedAction(m_owner);
    if (action->store(net))
        m_openGroup->append(action);
    else
        delete action;
}

void UndoStack::beginNetModification(Net* net)
{
    // A newer snapshot replaces any pending one; a null net only clears it.
    delete m_pendingNetSnapshot;
    m_pendingNetSnapshot = nullptr;
    if (!net)
        return;
    auto* action = new NetModifiedAction(m_owner);
    if (action->store(net))
        m_pendingNetSnapshot = action;
    else
        delete action;
}

void UndoStack::commitNetModification()
{
    // Without an open group the snapshot stays pending and can still be committed or reverted
    // later.
    if (!m_pendingNetSnapshot || !m_openGroup)
        return;
    m_openGroup->append(m_pendingNetSnapshot);
    m_pendingNetSnapshot = nullptr;
}

bool UndoStack::hasMoveFor(int nodeId, int netId, int pointNumber) const
{
    // Callers check m_openGroup first; these lookups dereference it unconditionally.
    for (const UndoAction* action : m_openGroup->actions()) {
        if (action->type() == UndoAction::Move
            && static_cast<const MoveAction*>(action)->isFor(nodeId, netId, pointNumber))
            return true;
    }
    return false;
}

bool UndoStack::hasNetModifiedFor(int netId) const
{
    for (const UndoAction* action : m_openGroup->actions()) {
        if (action->type() == UndoAction::NetModified
            && static_cast<const NetModifiedAction*>(action)->netId() == netId)
            return true;
    }
    return false;
}

// Applies the pending snapshot and discards it in every case. Returns false when nothing was
// pending or the restore failed.
bool UndoStack::revertNetModification()
{
    NetModifiedAction* snapshot = m_pendingNetSnapshot;
    m_pendingNetSnapshot = nullptr;
    const bool reverted = snapshot && snapshot->undo();
    delete snapshot;
    return reverted;
}
