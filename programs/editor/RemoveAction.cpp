/*
 * Snapshots a deleted block's element through its canvas icon and rebuilds the block from that
 * element on undo. store accepts only NodePixmap icons that carry a block, and a rebuilt block the
 * document refuses is deleted.
 */
#include "programs/editor/RemoveAction.h"

#include "programs/canvas/NodePixmap.h"
#include "programs/documents/StateBase.h"
#include "programs/model/Node.h"

RemoveAction::RemoveAction(StateBase* owner) : UndoAction(owner)
{
}

bool RemoveAction::store(QGraphicsItem* item)
{
    auto* icon = dynamic_cast<NodePixmap*>(item);
    if (!icon || !icon->node())
        return false;
    return icon->node()->saveXml(m_snapshot.root());
}

bool RemoveAction::undo()
{
    Node* node = owner()->loadItem(m_snapshot.firstElement());
    if (!node)
        return false;
    node->show();
    if (!owner()->addNode(node)) {
        delete node;
        return false;
    }
    return true;
}
