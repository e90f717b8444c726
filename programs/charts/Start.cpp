/*
 * The start element of a chart. Its descriptor, built once, has maintype 0 and a single output "S"
 * on the right, and building it registers Start::create. start sends along that output with no
 * data.
 */
#include "programs/charts/Start.h"

#include "programs/model/Slot.h"

Start::Start(StateChart* chart, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : ChartNode(chart, canvas, id, type)
{
}

NodeType Start::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = ChartNode::nodeType();
        type.setMaintype(maintype);
        type.setName(tr("Start"));
        type.addSubtype(tr("Start"), QStringLiteral("startnode.png"));
        type.addTransitionSlot(tr("S"), SlotSpec::Output, SlotSpec::Right);
        registerFactory(maintype, &Start::create);
    }
    return type;
}

ChartNode* Start::create(StateChart* chart, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    // The descriptor comes from nodeType, with only the requested subtype kept.
    return new Start(chart, canvas, id, nodeType().withSubtype(type.subtype()));
}

void Start::start()
{
    // Null data makes StateBlock::takeControl skip its exit-number check, so any connected program
    // input takes control.
    if (Slot* output = slot(SlotSpec::Right, 0))
        output->sendToConnected(nullptr);
}
