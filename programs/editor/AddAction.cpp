/*
 * Undoes an addition: deletes block nodeId when it is nonzero, else removes net netId, returning
 * the owner's result.
 */
#include "programs/editor/AddAction.h"

#include "programs/documents/StateBase.h"

AddAction::AddAction(StateBase* owner, int nodeId, int netId) : UndoAction(owner), m_nodeId(nodeId), m_netId(netId)
{
}

bool AddAction::undo()
{
    if (m_nodeId != 0)
        return owner()->deleteNodeById(m_nodeId);
    return owner()->removeNetById(m_netId);
}
