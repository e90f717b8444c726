/*
 * Connection rules, scaling and source lookup for a slot that carries a value. canConnect checks
 * this slot against a net being drawn and reports why through deny or showStatus. setTransform and
 * setParameter store scaling that the cycle thread reads through relaxed atomics. findSource goes
 * from the first line to its net's first source.
 */
#include "programs/model/DataSlot.h"

#include "programs/model/Net.h"
#include "programs/model/NetLine.h"

#include <QGraphicsScene>

DataSlot::DataSlot(QGraphicsScene* canvas, const SlotSpec& spec, Node* owner) : Slot(canvas, spec, owner)
{
}

bool DataSlot::canConnect(Net* net)
{
    // An input that already has a net cannot even start a new one.
    if (isInput() && !lines().isEmpty())
        return deny(tr("Only one net per input."));
    if (!net)
        return true;
    if (!Slot::canConnect(net))
        return false;
    // An output may join only a net that already reaches an input and has no source, so it never
    // becomes a second source.
    if (hasDirection(SlotSpec::Output)) {
        if (net->targetCount() == 0)
            return deny(tr("Only outputs."));
        if (net->sourceCount() > 0)
            return deny(tr("Only one output per net."));
    }
    if (isInput() && net->sourceCount() == 0)
        return deny(tr("Only inputs."));
    showStatus(tr("Slot and net can be connected."));
    return true;
}

bool DataSlot::hasTransform() const
{
    return transform() != 0;
}

void DataSlot::setTransform(int index)
{
    m_transform.store(index, std::memory_order_relaxed);
    repaint();
    if (scene())
        scene()->update();
}

void DataSlot::setParameter(int i, float value)
{
    // Indices outside 0 to 3 are ignored, and parameter() answers 0 for them.
    if (i >= 0 && i < 4)
        m_parameters[i].store(value, std::memory_order_relaxed);
}

Slot* DataSlot::findSource() const
{
    if (lines().isEmpty())
        return nullptr;
    const Net* net = lines().first()->net();
    if (!net || net->sources().isEmpty())
        return nullptr;
    return net->sources().first();
}
