#include "programs/tests/spine_helper.h"

#include "programs/canvas/NodePixmap.h"
#include "programs/engine/StateBaseCaptionChangedEvent.h"
#include "programs/engine/StateBaseStopEvent.h"
#include "programs/model/Net.h"
#include "programs/model/Slot.h"

#include <QCoreApplication>
#include <QWidget>

SpineTestNode::SpineTestNode(QGraphicsScene* canvas, unsigned id, const NodeType& type, StateBase* owner)
    : Node(canvas, id, type, owner)
{
}

SpineTestNode::~SpineTestNode() = default;

SpineTestProgram::SpineTestProgram(int id, StateBase_t::statebase_t kind) : StateBase(kind, id)
{
}

SpineTestProgram::~SpineTestProgram()
{
    // Set first, so removeNode returns at once during the teardown; deleteAll empties m_nodeList
    // itself before deleting the blocks.
    m_destroying = true;
    deleteAll();
    // The view comes from createView; deleting a null pointer does nothing when no view was made.
    delete viewWidget();
}

bool SpineTestProgram::addNode(Node* node)
{
    // Id 0 means unassigned, and the block takes the next counter value; a nonzero id, such as one
    // from createNode, is kept as given.
    if (node->id() == 0)
        node->setId(static_cast<unsigned>(m_nextNodeId++));
    m_nodeList.append(node);
    return true;
}

void SpineTestProgram::deleteItem(QGraphicsItem* item)
{
    // Only a block's icon leads to a deletion; any other scene item is ignored.
    if (auto* icon = dynamic_cast<NodePixmap*>(item))
        deleteNode(icon->node());
}

Node* SpineTestProgram::createNode(const NodeType& type)
{
    // The counter advances here, but the block is not listed until addNode; place() does both
    // steps.
    return new SpineTestNode(canvas(), static_cast<unsigned>(m_nextNodeId++), type, this);
}

QWidget* SpineTestProgram::createView(QWidget* parent)
{
    auto* view = new QWidget(parent);
    // Stored before updateCaption runs; the program deletes this widget in its destructor.
    setViewWidget(view);
    updateCaption();
    return view;
}

void SpineTestProgram::reset()
{
    // Each block is reset first, then "reset" is logged once.
    for (Node* node : std::as_const(m_nodeList))
        node->resetAll();
    log << "reset";
}

Node* SpineTestProgram::nodeById(int id) const
{
    // This is a linear search on the id compared as int: the first match wins, and nullptr means
    // none.
    for (Node* node : m_nodeList) {
        if (static_cast<int>(node->id()) == id)
            return node;
    }
    return nullptr;
}

void SpineTestProgram::removeNode(Node* node)
{
    if (m_destroying)
        return;
    m_nodeList.removeOne(node);
}

void SpineTestProgram::startProcessing()
{
    running.store(true);
    log << "startProcessing";
}

void SpineTestProgram::stopProcessing()
{
    running.store(false);
    log << "stopProcessing";
}

void SpineTestProgram::deleteAll()
{
    // Iterates over copies, so the loops stay valid if removeNet changes m_netList; nets go before
    // the blocks they join.
    const QList<Net*> nets = m_netList;
    for (Net* net : nets)
        removeNet(net);
    const QList<Node*> nodes = m_nodeList;
    // Cleared before the deletes, so nodes() and nodeById never return a block that is being
    // destroyed.
    m_nodeList.clear();
    qDeleteAll(nodes);
}

void SpineTestProgram::updateDatatips()
{
    for (Node* node : std::as_const(m_nodeList))
        node->updateDatatips();
}

void SpineTestProgram::showDatatips(bool on)
{
    for (Node* node : std::as_const(m_nodeList))
        node->showDatatips(on);
}

SpineTestNode* SpineTestProgram::place(const NodeType& type, const QPoint& at)
{
    // The cast holds because createNode here builds only SpineTestNode.
    auto* node = static_cast<SpineTestNode*>(createNode(type));
    addNode(node);
    node->move(at);
    node->show();
    return node;
}

void SpineTestProgram::deleteNode(Node* node)
{
    // The block leaves the list before it is deleted, so the list never holds a dangling pointer.
    removeNode(node);
    delete node;
}

RecordingShell::RecordingShell() : m_window(new Window)
{
    // The destructor uninstalls before deleting the window, so mainWindow() never hands out a
    // deleted object through the services.
    ShellServices::install(this);
}

RecordingShell::~RecordingShell()
{
    ShellServices::install(nullptr);
    delete m_window;
}

QList<int> RecordingShell::receivedEvents()
{
    // Delivers the events queued for the window now, so events that were posted but not yet
    // processed appear in the list.
    QCoreApplication::sendPostedEvents(m_window);
    return m_window->events;
}

void RecordingShell::Window::customEvent(QEvent* event)
{
    // Every type is recorded, but only stop and caption-changed events add to ids, so ids matches
    // those two kinds only.
    events << event->type();
    if (event->type() == StateBaseStopEvent::eventType)
        ids << static_cast<StateBaseStopEvent*>(event)->id();
    if (event->type() == StateBaseCaptionChangedEvent::eventType)
        ids << static_cast<StateBaseCaptionChangedEvent*>(event)->id();
}

namespace spine {

namespace {

// Builds an engine-cycle function block with maintype 99 and the one subtype "Addition". The slots
// are named I1..In and O1..On: inputs 2 and outputs 1 give I1, I2 and O1. addSlot chooses the slot
// kind.
NodeType blockOf(int inputs, int outputs, void (*addSlot)(NodeType&, const QString&, int))
{
    NodeType type;
    type.setName(QStringLiteral("Test"));
    type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
    type.setMaintype(99);
    type.addSubtype(QStringLiteral("Addition"), QString());
    for (int i = 1; i <= inputs; ++i)
        addSlot(type, QStringLiteral("I%1").arg(i), SlotSpec::Input);
    for (int i = 1; i <= outputs; ++i)
        addSlot(type, QStringLiteral("O%1").arg(i), SlotSpec::Output);
    return type;
}

} // namespace

NodeType valueBlock(int inputs, int outputs)
{
    return blockOf(inputs, outputs, [](NodeType& type, const QString& name, int direction) {
        // Value inputs sit on the left and outputs on the right, each starting at 0.
        type.addValueSlot(name, direction, direction == SlotSpec::Input ? SlotSpec::Left : SlotSpec::Right, 0.0f);
    });
}

NodeType vectorBlock(int inputs, int outputs)
{
    return blockOf(inputs, outputs, [](NodeType& type, const QString& name, int direction) {
        type.addVectorSlot(name, direction, direction == SlotSpec::Input ? SlotSpec::Left : SlotSpec::Right, Vector());
    });
}

NodeType transitionBlock(int inputs, int outputs)
{
    return blockOf(inputs, outputs, [](NodeType& type, const QString& name, int direction) {
        // Transition inputs sit on top and outputs at the bottom.
        type.addTransitionSlot(name, direction, direction == SlotSpec::Input ? SlotSpec::Top : SlotSpec::Bottom);
    });
}

} // namespace spine
