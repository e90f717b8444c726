/*
 * Checks for an open dialog before posting, so a block without a dialog gets no event.
 */
#include "programs/dialogs/DialogRefresh.h"

#include "platform/ThreadHandOver.h"
#include "programs/dialogs/NodeDialogUpdateEvent.h"
#include "programs/model/StateNode.h"

#include <QCoreApplication>

void postDialogRefresh(StateNode& block)
{
    if (block.dialog())
        postHandOver(&block, new NodeDialogUpdateEvent(0));
}
