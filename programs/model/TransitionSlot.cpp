/*
 * Decides whether a control-message slot may join a given net, adding its own rules to the base
 * slot's checks and reporting each refusal through deny or the success through showStatus. reset
 * and fetch do nothing because the slot carries no value.
 */
#include "programs/model/TransitionSlot.h"

#include "programs/model/Net.h"

TransitionSlot::TransitionSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner) : Slot(canvas, spec, owner)
{
    setPixmaps(QStringLiteral("trans_idle.png"), QStringLiteral("trans_accept.png"),
               QStringLiteral("trans_reject.png"));
}

bool TransitionSlot::canConnect(Net* net)
{
    // A null net is accepted at once, before the base class is consulted.
    if (!net)
        return true;
    if (!Slot::canConnect(net))
        return false;
    // An output slot is refused a net that has no targets yet, and an input slot one that has no
    // sources.
    if (hasDirection(SlotSpec::Output) && net->targetCount() == 0)
        return deny(tr("Only outputs."));
    if (isInput() && net->sourceCount() == 0)
        return deny(tr("Only inputs."));
    // Refused when this slot already shares a net with any slot at either end of the offered net.
    for (const Slot* target : net->targets()) {
        if (sharesNetWith(target))
            return deny(tr("Double connection."));
    }
    for (const Slot* source : net->sources()) {
        if (sharesNetWith(source))
            return deny(tr("Double connection."));
    }
    showStatus(tr("Slot and net can be connected."));
    return true;
}

void TransitionSlot::reset()
{
}

void TransitionSlot::fetch()
{
}
