/*
 * Owns the actions of one undo group and deletes them on clear() or destruction. undo() first
 * undoes and drops each Remove action in recorded order, then undoes the remaining actions newest
 * first.
 */
#include "programs/editor/UndoActionList.h"

#include "programs/editor/UndoAction.h"

UndoActionList::UndoActionList(StateBase* owner) : m_owner(owner)
{
}

UndoActionList::~UndoActionList()
{
    clear();
}

void UndoActionList::clear()
{
    qDeleteAll(m_actions);
    m_actions.clear();
}

bool UndoActionList::undo()
{
    for (qsizetype i = 0; i < m_actions.size();) {
        UndoAction* action = m_actions.at(i);
        if (action->type() != UndoAction::Remove) {
            ++i;
            continue;
        }
        action->undo();
        delete action;
        m_actions.removeAt(i);
    }
    // A failing step deletes every remaining action and returns false, so a half-replayed group is
    // never kept.
    for (qsizetype i = m_actions.size() - 1; i >= 0; --i) {
        if (!m_actions.at(i)->undo()) {
            clear();
            return false;
        }
    }
    return true;
}
