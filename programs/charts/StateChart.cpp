/*
 * A chart document of program elements, held in m_nodeList with the nets between them. Changes to
 * the list happen under m_stepLock. Each chart registers itself in a global list, which
 * stopAllStateCharts walks. Loading reads every "node" and "stateblock" element before any "net",
 * then renumbers ids and resets. Saving writes elements and then nets, after giving each
 * StateBlock the chart's folder. A run activates every Start element under m_transitionLock. The
 * step timer ends the run once no StateBlock holds control and no end report is pending.
 */
#include "programs/charts/StateChart.h"

#include "platform/XmlAccess.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/charts/ChartNode.h"
#include "programs/charts/Start.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/Sync.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/UndoRecorder.h"
#include "programs/editor/StateView.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

QList<StateChart*>& chartList()
{
    static QList<StateChart*> charts;
    return charts;
}

bool isElementNamed(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// Each program once, in order of first appearance.
QList<State*> withoutRepeats(const QList<State*>& programs)
{
    QList<State*> result;
    for (State* program : programs) {
        if (!result.contains(program))
            result.append(program);
    }
    return result;
}

} // namespace

const QList<StateChart*>& stateCharts()
{
    return chartList();
}

void stopAllStateCharts()
{
    // A copy is walked, so a chart's stop may change the global list without disturbing the loop.
    for (StateChart* chart : QList<StateChart*>(chartList()))
        chart->stop();
}

StateChart::StateChart(StateManager* manager, int id) : StateBase(StateBase_t::Chart, id), m_manager(manager)
{
    //: Unbenannt
    setFileName(tr("Unnamed") + QString::number(id), true);
    // Every element kind is registered before the first chart can load one.
    Start::nodeType();
    StateBlock::nodeType();
    Sync::nodeType();
    m_stepTimer = new QTimer(this);
    connect(m_stepTimer, &QTimer::timeout, this, &StateChart::stepTimerTimeout);
    chartList().append(this);
}

StateChart::~StateChart()
{
    // Set first, so that removeNode returns at once while the elements are deleted below.
    m_destroying = true;
    chartList().removeOne(this);
    stop();
    // Events posted to the chart would reach a half-destroyed object; they are dropped.
    QCoreApplication::removePostedEvents(this);
    deleteAll();
    delete m_view;
}

void StateChart::viewAdded()
{
    setReady();
}

QWidget* StateChart::widget()
{
    return m_view;
}

StateView* StateChart::stateView()
{
    return editor() ? editor()->editorView() : nullptr;
}

void StateChart::setStepMode(bool on)
{
    StateBase::setStepMode(on);
    // Each program element passes the mode on to its program.
    for (StateBlock* block : stateBlocks())
        block->setStepMode(on);
}

void StateChart::setSteps(unsigned n)
{
    m_steps.store(n);
    for (StateBlock* block : stateBlocks())
        block->setSteps(n);
}

bool StateChart::addNode(Node* node)
{
    // Only chart elements are accepted, and a node already listed is refused.
    if (!qobject_cast<ChartNode*>(node))
        return false;
    {
        std::unique_lock<std::mutex> locker(m_stepLock);
        if (m_nodeList.contains(node))
            return false;
        m_nodeList.append(node);
        // Id 0 means unassigned, as from a damaged file, and is replaced by the next free id.
        if (node->id() == 0)
            node->setId(takeNextNodeId());
    }
    // Marked modified and recorded for undo only once the node is actually in the list.
    setModified();
    undoStack()->recordAddNode(node);
    return true;
}

void StateChart::deleteItem(QGraphicsItem* item)
{
    if (!item)
        return;
    setModified();
    if (Node* node = nodeOfItem(item)) {
        undoStack()->recordRemove(node->iconItem());
        delete node; // its destructor takes it out of the chart
    } else if (auto* line = dynamic_cast<NetLine*>(item)) {
        // Any other item is ignored beyond marking the chart modified.
        removeNetLine(line);
    } else if (auto* point = dynamic_cast<NetPoint*>(item)) {
        removeNetPoint(point);
    }
}

Node* StateChart::createNode(const NodeType& type)
{
    if (!type.hasFlags(NodeType::ChartElement))
        return nullptr;
    State* program = nullptr;
    if (type.maintype() == StateBlock::maintype) {
        // No program element can be added while stepping or running, or without a manager.
        if (stepMode() || isRunning() || !m_manager)
            return nullptr;
        // A program closed since its library entry was made gives no element.
        program = qobject_cast<State*>(m_manager->stateById(type.subtypeData(0)));
        if (!program)
            return nullptr;
        // A program appears at most once per chart: the existing element is selected and shown
        // instead.
        if (StateBlock* existing = stateBlockOf(program)) {
            selectExisting(existing);
            return nullptr;
        }
    }
    // The element gets the current next id, which advances only after creation succeeds, so a
    // failed create uses up no id.
    ChartNode* node = ChartNode::create(this, m_canvas, type, unsigned(m_nextNodeId));
    if (!node)
        return nullptr;
    if (auto* block = qobject_cast<StateBlock*>(node))
        block->setState(program);
    takeNextNodeId();
    // A new element follows the chart's datatip setting.
    if (datatips())
        node->showDatatips(true);
    return node;
}

void StateChart::selectExisting(StateBlock* block)
{
    if (StateView* view = stateView()) {
        view->clearSelection();
        view->setSelectedNode(block, false, true);
        view->ensureNodeVisible(block);
    }
}

QWidget* StateChart::createView(QWidget* parent)
{
    // The view is built only on the first call; later calls ignore parent and return the same
    // view.
    if (!m_view) {
        auto* view = new StateView(parent, this);
        view->setGridVisible(grid());
        view->setGridSpacing(gridSpace());
        m_view = view;
        setViewWidget(view);
        updateCaption();
    }
    return m_view;
}

Node* StateChart::loadItem(xmlNode* element)
{
    // An element brought back (undo, paste) shows its data as a new one does.
    ChartNode* node = element ? loadElement(element) : nullptr;
    if (node && datatips())
        node->showDatatips(true);
    return node;
}

xmlDoc* StateChart::createDocument()
{
    xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* model = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("model"));
    xmlDocSetRootElement(document, model);
    writeAttribute(model, "type", QStringLiteral("statechart"));
    writeAttributes(model);
    const QString folder = QFileInfo(fileName()).absolutePath();
    // Each StateBlock gets the chart's folder before saving, so its stored relative path is taken
    // from where the chart file lives.
    for (StateBlock* block : stateBlocks())
        block->setBaseDir(folder);
    // Elements come before nets, the order in which load reads them back.
    for (Node* node : std::as_const(m_nodeList))
        node->saveXml(model);
    for (Net* net : std::as_const(m_netList))
        net->save(model);
    return document;
}

bool StateChart::save()
{
    return writeDocument(createDocument());
}

bool StateChart::isRunning() const
{
    // Running means some program element holds control; Start and Sync elements are not consulted.
    for (StateBlock* block : stateBlocks()) {
        if (block->isActive())
            return true;
    }
    return false;
}

unsigned StateChart::takeNextNodeId()
{
    const int id = m_nextNodeId;
    // Damaged files can store the largest id; a later load renumbers anyway.
    if (m_nextNodeId < INT_MAX)
        ++m_nextNodeId;
    return unsigned(id);
}

bool StateChart::isTicking() const
{
    return m_stepTimer->isActive();
}

void StateChart::reset()
{
    // Step count back to 0, and every element reset.
    setStepCount(0);
    for (Node* node : nodes())
        node->resetAll();
}

void StateChart::moveNode(Node* node, const QPoint& point)
{
    // The old position is recorded before the move so that undo can restore it.
    undoStack()->recordMoveNode(node, node->position());
    node->move(point);
}

Node* StateChart::nodeById(int id) const
{
    for (Node* node : m_nodeList) {
        // A negative id never matches; other ids are compared as unsigned.
        if (id >= 0 && node->id() == unsigned(id))
            return node;
    }
    return nullptr;
}

QList<Node*> StateChart::nodes() const
{
    // Returned by value, so callers can loop over it while elements are removed from the chart.
    return m_nodeList;
}

void StateChart::removeNode(Node* node)
{
    if (m_destroying || !node)
        return;
    // Removing one line may take others of the same net with it.
    for (NetLine* line : node->attachedLines()) {
        // Each line is checked against the node's current lines, since an earlier removal may
        // already have taken it.
        if (node->attachedLines().contains(line))
            removeNetLine(line);
    }
    {
        std::unique_lock<std::mutex> locker(m_stepLock);
        m_nodeList.removeOne(node);
    }
    if (editor())
        editor()->deselectNode(node);
}

void StateChart::prepareStart()
{
    // Every element is deactivated under the transition lock, so no transition runs partway
    // through.
    const std::lock_guard locker(m_transitionLock);
    for (Node* node : nodes())
        node->deactivate();
}

void StateChart::startProcessing()
{
    const std::lock_guard locker(m_transitionLock);
    for (Node* node : nodes()) {
        // Only Start elements are activated; the others get control through transitions.
        if (node->type()->maintype() == Start::maintype)
            node->activate();
    }
    m_stepTimer->start(tickInterval);
}

void StateChart::stopProcessing()
{
    {
        // Scoped so the lock is released before the timer stops and the stop event is posted.
        const std::lock_guard locker(m_transitionLock);
        for (Node* node : nodes())
            node->deactivate();
    }
    m_stepTimer->stop();
    postStopEvent();
}

void StateChart::deleteAll()
{
    // A copy is walked because removeNet changes m_netList.
    for (Net* net : QList<Net*>(m_netList))
        removeNet(net);
    QList<Node*> elements;
    {
        std::unique_lock<std::mutex> locker(m_stepLock);
        // The list is emptied under the lock, and the elements are deleted after it is released,
        // so their destructors do not run under m_stepLock.
        elements.swap(m_nodeList);
    }
    qDeleteAll(elements);
}

void StateChart::updateDatatips()
{
    for (Node* node : nodes())
        node->updateDatatips();
}

void StateChart::showDatatips(bool on)
{
    for (Node* node : nodes())
        node->showDatatips(on);
}

void StateChart::stepTimerTimeout()
{
    // Between a program's end and the start it hands over to, no element is in control.
    // The run lock first, as a start and a stop take it before the transition lock.
    const std::lock_guard running(runLock());
    const std::lock_guard locker(m_transitionLock);
    // With no element in control the chart stops, but only once no program end is still being
    // reported.
    if (!isRunning()) {
        if (m_pendingEndReports.load() == 0)
            stop();
        return;
    }
    // The step count advances on every tick when running freely, and in step mode only while steps
    // remain.
    if (!stepMode() || steps() > 0) {
        setStepCount(stepCount() + 1);
        ShellServices::current().updateProgramTab(this);
        m_canvas->update();
    }
    if (steps() > 0)
        takeStep();
}

QList<StateBlock*> StateChart::stateBlocks() const
{
    QList<StateBlock*> blocks;
    for (Node* node : m_nodeList) {
        if (auto* block = qobject_cast<StateBlock*>(node))
            blocks.append(block);
    }
    return blocks;
}

StateBlock* StateChart::stateBlockOf(const State* program) const
{
    for (StateBlock* block : stateBlocks()) {
        if (block->state() == program)
            return block;
    }
    return nullptr;
}

int StateChart::stateBlockCount() const
{
    return int(stateBlocks().size());
}

QList<State*> StateChart::referencedStates() const
{
    QList<State*> programs;
    for (StateBlock* block : stateBlocks())
        programs.append(block->state());
    return programs;
}

QList<State*> StateChart::statesToSave() const
{
    QList<State*> programs;
    for (State* program : referencedStates()) {
        // Null programs are skipped. A program that is modified or was never saved is listed, and
        // one referenced twice appears once.
        if (program && (program->isModified() || !program->hasFileName()))
            programs.append(program);
    }
    return withoutRepeats(programs);
}

QList<State*> StateChart::untitledStates() const
{
    QList<State*> programs;
    for (State* program : referencedStates()) {
        if (program && !program->hasFileName())
            programs.append(program);
    }
    return withoutRepeats(programs);
}

bool StateChart::load(xmlNode* root)
{
    readAttributes(root);
    // Relative program paths are resolved against the chart's folder, as they always were.
    QDir::setCurrent(QFileInfo(fileName()).absolutePath());
    // Elements are read first, as the nets connect to them.
    if (!loadElements(root))
        return false;
    if (!loadNets(root)) {
        // A net that fails removes every element and net read so far.
        deleteAll();
        return false;
    }
    clearModified();
    setHasFileName(true);
    updateCaption();
    setDatatips(datatips());
    // Ids are renumbered once everything is loaded, then the step count and elements are reset.
    renumberIds();
    reset();
    return true;
}

bool StateChart::loadElements(xmlNode* root)
{
    for (xmlNode* child = root->children; child; child = child->next) {
        if (!isElementNamed(child, "node") && !isElementNamed(child, "stateblock"))
            continue;
        ChartNode* element = loadElement(child);
        if (!element)
            return false;
        // Ids are renumbered after the load; until then the next one stays above them.
        const long long following = static_cast<long long>(element->id()) + 1;
        if (following > m_nextNodeId)
            m_nextNodeId = int(std::min<long long>(following, INT_MAX));
        element->show();
        addNode(element);
    }
    return true;
}

ChartNode* StateChart::loadElement(xmlNode* child)
{
    ChartNode* element = nullptr;
    if (isElementNamed(child, "node"))
        element = ChartNode::load(m_canvas, child, this);
    else if (isElementNamed(child, "stateblock"))
        element = StateBlock::load(m_canvas, child, this);
    // A program element read as a "node" (or the other way round) is refused.
    const bool programElement = element && element->type()->maintype() == StateBlock::maintype;
    // Maintype 1 must come from "stateblock" and every other maintype from "node"; a mismatch
    // deletes the element.
    if (element && programElement != isElementNamed(child, "stateblock")) {
        delete element;
        return nullptr;
    }
    return element;
}

bool StateChart::loadNets(xmlNode* root)
{
    for (xmlNode* child = root->children; child; child = child->next) {
        if (!isElementNamed(child, "net"))
            continue;
        Net* net = Net::load(m_canvas, this, child, nullptr);
        // One net that fails to load fails the whole chart.
        if (!net)
            return false;
        addNet(net);
        net->show();
    }
    return true;
}
