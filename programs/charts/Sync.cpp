/*
 * Decides when a Sync element passes control on. A notification at its input counts how many
 * elements on the input nets are still active. And fires the output once none are; Or fires as
 * soon as at least one has ended, after first calling receive on every source of the input nets.
 * Per-thread busy lists guard both receive and isActive, so a loop of transitions or of activity
 * queries that leads back to the same Sync stops there; a query that loops back counts as
 * inactive.
 */
#include "programs/charts/Sync.h"

#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Slot.h"

namespace {

// The Syncs that are firing or being asked in this thread: a loop of transitions back
// into one of them ends there instead of recursing without end.
thread_local QList<const Sync*> firingSyncs;
thread_local QList<const Sync*> askedSyncs;

// Marks a Sync as busy in this thread for the guard's life; false when it already was.
class ReentryGuard
{
public:
    // The Sync is appended only if no outer guard in this thread already holds it.
    ReentryGuard(QList<const Sync*>& busy, const Sync* sync) : m_busy(busy), m_sync(sync)
    {
        m_entered = !busy.contains(sync);
        if (m_entered)
            busy.append(sync);
    }
    // Only the guard that appended the Sync removes it, so a nested guard that was refused entry
    // leaves the outer guard's mark in place.
    ~ReentryGuard()
    {
        if (m_entered)
            m_busy.removeOne(m_sync);
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    QList<const Sync*>& m_busy;
    const Sync* m_sync;
    bool m_entered = false;
};

// Nodes that are not ChartNodes never count as running branches.
bool isActiveChartNode(const Node* node)
{
    const auto* element = qobject_cast<const ChartNode*>(node);
    return element && element->isActive();
}

} // namespace

Sync::Sync(StateChart* chart, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : ChartNode(chart, canvas, id, type)
{
}

NodeType Sync::nodeType()
{
    // Built on the first call and reused after that; the same first call registers create for
    // maintype.
    static NodeType type;
    if (type.needsBuild()) {
        type = ChartNode::nodeType();
        type.setMaintype(maintype);
        type.setName(tr("Sync"));
        //: Synchronisation Und
        type.addSubtype(tr("Synchronize And"), QStringLiteral("sync_and.png"));
        //: Synchronisation Oder
        type.addSubtype(tr("Synchronize Or"), QStringLiteral("sync_or.png"));
        type.addTransitionSlot(tr("x"), SlotSpec::Input, SlotSpec::Left);
        type.addTransitionSlot(tr("y"), SlotSpec::Output, SlotSpec::Right);
        registerFactory(maintype, &Sync::create);
    }
    return type;
}

ChartNode* Sync::create(StateChart* chart, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    // The requested subtype, And or Or, is applied to a copy of the shared type.
    return new Sync(chart, canvas, id, nodeType().withSubtype(type.subtype()));
}

void Sync::receive(void*, Slot* target, Slot*)
{
    // Only notifications arriving at the left input slot count; a null target or any other slot is
    // ignored.
    if (!target || target->spec().side() != SlotSpec::Left)
        return;
    // A transition loop that comes back into this Sync while it is still firing is dropped here.
    ReentryGuard guard(firingSyncs, this);
    if (!guard.entered())
        return;
    const QList<Node*> branches = target->connectedNodes();
    const int running = activeBranches(branches);
    switch (type()->subtype()) {
    // For example, with three branches and two still running nothing happens; when the last one
    // ends, running reaches 0 and the output fires.
    case And:
        if (running == 0)
            fire();
        break;
    case Or:
        // With three branches all running nothing fires; once one has ended, running is at most 2,
        // so the other sources are told and then the output fires.
        if (running < int(branches.size())) {
            stopOtherBranches(target);
            fire();
        }
        break;
    default: break;
    }
}

int Sync::activeBranches(const QList<Node*>& branches) const
{
    int running = 0;
    for (const Node* node : branches) {
        if (isActiveChartNode(node))
            ++running;
    }
    return running;
}

void Sync::stopOtherBranches(Slot* input)
{
    // A StateBlock told through one of its outputs stops its program without firing.
    for (NetLine* line : input->lines()) {
        // Every source on every net at the input is called with no data and with this input as the
        // source slot.
        const QList<Slot*> sources = line->net()->sources();
        for (Slot* source : sources)
            source->owner()->receive(nullptr, source, input);
    }
}

void Sync::fire()
{
    // Nothing is sent if the right output slot does not exist.
    if (Slot* output = slot(SlotSpec::Right, 0))
        output->sendToConnected(nullptr);
}

bool Sync::isActive() const
{
    // Uses its own busy list, separate from receive's, so activity can still be asked while this
    // Sync is firing.
    ReentryGuard guard(askedSyncs, this);
    if (!guard.entered())
        return false;
    const Slot* input = slot(SlotSpec::Left, 0);
    return input && activeBranches(input->connectedNodes()) > 0;
}
