/*
 * Saves a net as an XML element before it changes. On undo it loads that element again, removes
 * the net that now has the loaded net's id, and adds the loaded copy in its place. Nothing can be
 * undone unless store succeeded.
 */
#include "programs/editor/NetModifiedAction.h"

#include "programs/documents/StateBase.h"
#include "programs/model/Net.h"

#include <QGraphicsScene>

NetModifiedAction::NetModifiedAction(StateBase* owner) : UndoAction(owner)
{
}

bool NetModifiedAction::store(const Net* net)
{
    if (!net || !net->save(m_snapshot.root()))
        return false;
    m_netId = static_cast<int>(net->id());
    return true;
}

bool NetModifiedAction::undo()
{
    if (!m_snapshot.firstElementIs("net"))
        return false;
    // Loaded with no id map, so its slot references are read as saved; the loaded net's id then
    // selects which present net is removed.
    Net* old = Net::load(owner()->canvas(), owner(), m_snapshot.firstElement(), nullptr);
    if (!old)
        return false;
    owner()->removeNetById(static_cast<int>(old->id()));
    if (!owner()->addNet(old)) {
        owner()->removeNet(old);
        return false;
    }
    old->notifySlots();
    return true;
}
