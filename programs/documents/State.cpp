/*
 * A program document: its blocks sit in two lists ordered by precedes, one stepped each engine
 * cycle and one each image cycle, joined by nets, with undo recording, XML saving and loading, and
 * the chart blocks that run it. Each list is guarded by its own step lock, which edits take and
 * which step and imageStep hold for a whole cycle, so a GUI edit never lands inside a running
 * step. m_listLock is held around the read and write phases. Loading reads blocks before nets:
 * m_loadingInOrder defers sorting to one pass, and m_readingNets makes nodeById answer from a map.
 */
#include "programs/documents/State.h"

#include "platform/XmlAccess.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/DocumentEditor.h"
#include "programs/documents/UndoRecorder.h"
#include "programs/engine/StateProcessor.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"
#include "programs/model/StateNode.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QSet>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <mutex>
#include <utility>

namespace {

// Only element nodes count; text and comment nodes between elements fail this test.
bool isElementNamed(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// Takes one granted cycle; false when none is left.
bool takeGranted(std::atomic<unsigned>& granted)
{
    // compare_exchange_weak reloads left when another thread took a cycle first, and a spurious
    // failure only retries; the count never drops below zero. With 2 granted, two calls succeed
    // and the third returns false.
    unsigned left = granted.load();
    while (left > 0) {
        if (granted.compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

} // namespace

State::State(int id) : StateBase(StateBase_t::Program, id)
{
    // For id 3 the name is the translated "Unnamed" followed by 3.
    setFileName(tr("Unnamed") + QString::number(id), true);
}

State::~State()
{
    // Set first: removeNode then returns at once, and deleteAll takes the items off the canvas.
    m_destroying = true;
    stop();
    // A net the user is drawing belongs to nobody yet.
    if (editor())
        editor()->cancelNet();
    // Chart elements that still run this program must not reach it any more.
    for (StateBlock* block : referringBlocks())
        block->forgetState();
    deleteAll();
    delete m_view;
}

void State::viewAdded()
{
    for (Node* node : nodes()) {
        if (auto* block = dynamic_cast<StateNode*>(node))
            block->showDialog(dialogArea(), true);
    }
    // Marks the view ready only after every block's dialog is shown; createDocument reads the
    // splitter sizes only when ready.
    setReady();
}

QWidget* State::widget()
{
    return m_view;
}

StateView* State::stateView()
{
    return editor() ? editor()->editorView() : nullptr;
}

void State::setSteps(unsigned n)
{
    // In step mode, grants n engine cycles and n image cycles.
    m_steps.store(n);
    m_imageSteps.store(n);
}

QList<Node*>* State::listFor(const Node* node)
{
    const NodeType* type = node->type();
    // EngineCycle is checked first, so a type with both flags lands in m_nodeList; a type with
    // neither has no list and addNode refuses it.
    if (type->hasFlags(NodeType::EngineCycle))
        return &m_nodeList;
    if (type->hasFlags(NodeType::ImageCycle))
        return &m_imageList;
    return nullptr;
}

bool State::isListed(const Node* node) const
{
    return m_nodeList.contains(node) || m_imageList.contains(node);
}

std::mutex& State::stepLockOf(const Node* node)
{
    const NodeType* type = node->type();
    // Chosen to match listFor: the image lock only where listFor picks the image list.
    if (!type->hasFlags(NodeType::EngineCycle) && type->hasFlags(NodeType::ImageCycle))
        return m_imageStepLock;
    return m_stepLock;
}

bool State::addNode(Node* node)
{
    // A file's blocks are new: the search of the lists for them is left out while it loads.
    if (!node || (!m_loadingInOrder && isListed(node)))
        return false;
    QList<Node*>* list = listFor(node);
    if (!list)
        return false;
    setModified();
    // Held across insertion, id assignment, undo recording and activation.
    const std::lock_guard locker(stepLockOf(node));
    insertSorted(node, *list);
    // A nonzero id is kept; id 0 takes the next free one.
    if (node->id() == 0)
        node->setId(unsigned(m_nextNodeId++));
    undoStack()->recordAddNode(node);
    // A block added to a running program starts at once and takes part from the next
    // cycle; the lock keeps its start out of a running step.
    if (isRunning())
        node->activate();
    return true;
}

void State::deleteItem(QGraphicsItem* item)
{
    if (!item)
        return;
    setModified();
    // Removing a block records its icon for undo first; lines and points go through their own
    // removals, and any other item only marks the program modified.
    if (Node* node = nodeOfItem(item)) {
        undoStack()->recordRemove(node->iconItem());
        deleteNode(node);
    } else if (auto* line = dynamic_cast<NetLine*>(item)) {
        removeNetLine(line);
    } else if (auto* point = dynamic_cast<NetPoint*>(item)) {
        removeNetPoint(point);
    }
}

void State::deleteNode(Node* node)
{
    removeNode(node);
    delete node;
}

Node* State::createNode(const NodeType& type)
{
    if (!type.hasFlags(NodeType::FunctionBlock))
        return nullptr;
    // The counter advances only when a block was created, so a failed create leaves the id for the
    // next.
    StateNode* block = StateNode::create(this, m_canvas, type, unsigned(m_nextNodeId));
    if (!block)
        return nullptr;
    ++m_nextNodeId;
    if (datatips())
        block->showDatatips(true);
    return block;
}

QWidget* State::createView(QWidget* parent)
{
    // The view is made once; later calls return the same widget.
    if (!m_view) {
        m_view = DocumentEditor::createProgramWindow(parent, this);
        setViewWidget(m_view);
        if (editor()) {
            editor()->setGridVisible(grid());
            editor()->setGridSpacing(gridSpace());
        }
        updateCaption();
    }
    return m_view;
}

bool State::isRunning() const
{
    // A program counts as running while a processor has it listed.
    return m_listedBy.load() != nullptr;
}

void State::reset()
{
    if (isRunning())
        return;
    setStepCount(0);
    setExitCode(0);
    for (Node* node : std::as_const(m_nodeList))
        node->resetAll();
    for (Node* node : std::as_const(m_imageList))
        node->resetAll();
}

void State::moveNode(Node* node, const QPoint& point)
{
    // The old position is recorded before the move; a listed block is then taken out and inserted
    // again, so its place in the list follows the new position.
    undoStack()->recordMoveNode(node, node->position());
    node->move(point);
    QList<Node*>* list = listFor(node);
    if (!list)
        return;
    const std::lock_guard locker(stepLockOf(node));
    if (list->removeOne(node))
        insertSorted(node, *list);
}

Node* State::nodeById(int id) const
{
    // While nets load, ids come from the map built in loadNets; otherwise the cycle list is
    // searched before the image list, and the first match wins.
    if (m_readingNets)
        return m_loadingNodesById.value(id, nullptr);
    for (Node* node : m_nodeList) {
        if (int(node->id()) == id)
            return node;
    }
    for (Node* node : m_imageList) {
        if (int(node->id()) == id)
            return node;
    }
    return nullptr;
}

QList<Node*> State::nodes() const
{
    return m_nodeList + m_imageList;
}

void State::removeNode(Node* node)
{
    if (m_destroying || !node || !isListed(node))
        return;
    if (editor())
        editor()->deselectNode(node);
    // Removing one line may take others of the same net with it: remove only lines
    // that are still attached.
    for (NetLine* line : node->attachedLines()) {
        if (node->attachedLines().contains(line))
            removeNetLine(line);
    }
    QList<Node*>* list = listFor(node);
    const std::lock_guard locker(stepLockOf(node));
    // Renumbered so the order indexes stay 0 to size minus one without gaps; the block itself is
    // not deleted here.
    if (list->removeOne(node))
        renumber(*list);
}

Node* State::loadItem(xmlNode* element)
{
    if (!element || !isElementNamed(element, "node"))
        return nullptr;
    // A block brought back (undo, paste) shows its data as a new one does.
    StateNode* block = StateNode::load(m_canvas, element, this);
    if (block && datatips())
        block->showDatatips(true);
    return block;
}

void State::prepareStart()
{
}

void State::startProcessing()
{
    // Blocks are activated only when the program is not already running. Zeroing the image grants
    // makes image cycles in step mode wait for setSteps.
    if (!isRunning())
        forEachListedBlock([](Node* node) { node->activate(); });
    m_imageSteps.store(0);
    StateProcessor::current().addState(this);
}

void State::stopProcessing()
{
    // Only a listed program is stopped: it leaves the processor before its blocks are deactivated
    // under the list locks.
    if (StateProcessor* engine = m_listedBy.load()) {
        engine->removeState(this);
        forEachListedBlock([](Node* node) { node->deactivate(); });
    }
}

void State::announceEndTo(StateChart* starter)
{
    // Raises the chart's count of pending end reports; reportEndTo lowers it again once the
    // chart's blocks have heard.
    starter->endReportPending(+1);
}

void State::reportEndTo(StateChart* starter)
{
    // The chart's elements leave the referrers only under this lock. Elements of other charts
    // may go at any moment: they are only looked at under the referrers' own lock.
    const std::lock_guard locker(starter->transitionLock());
    // The blocks are gathered under the referrers' lock and told after it is released, so
    // stateFinished runs without m_referrersLock held.
    QList<StateBlock*> startersBlocks;
    {
        const std::lock_guard referrersLocker(m_referrersLock);
        for (StateBlock* block : m_referrers) {
            if (block->chart() == starter)
                startersBlocks.append(block);
        }
    }
    for (StateBlock* block : startersBlocks)
        block->stateFinished();
    starter->endReportPending(-1);
}

QList<StateBlock*> State::referringBlocks() const
{
    const std::lock_guard locker(m_referrersLock);
    // A copy, so callers iterate without holding the lock.
    return m_referrers;
}

bool State::isReferenced() const
{
    const std::lock_guard locker(m_referrersLock);
    return !m_referrers.isEmpty();
}

void State::addReferrer(StateBlock* block)
{
    const std::lock_guard locker(m_referrersLock);
    m_referrers.append(block);
}

void State::removeReferrer(StateBlock* block)
{
    const std::lock_guard locker(m_referrersLock);
    m_referrers.removeOne(block);
}

QList<StateChart*> State::referringCharts() const
{
    const std::lock_guard locker(m_referrersLock);
    QList<StateChart*> charts;
    for (StateBlock* block : m_referrers)
        charts.append(block->chart());
    return charts;
}

StateChart* State::runningReferringChart() const
{
    // Each chart is checked on a copy, outside the referrers' lock; the first running one is
    // returned.
    for (StateChart* chart : referringCharts()) {
        if (chart->isRunning())
            return chart;
    }
    return nullptr;
}

StateChart* State::steppedReferringChart() const
{
    for (StateChart* chart : referringCharts()) {
        if (chart->stepMode())
            return chart;
    }
    return nullptr;
}

void State::forEachListedBlock(const std::function<void(Node*)>& action)
{
    // The stop may run on the cycle thread while the GUI thread edits the lists; edits
    // take the same locks.
    {
        const std::lock_guard locker(m_stepLock);
        for (Node* node : std::as_const(m_nodeList))
            action(node);
    }
    // The two locks are never held together: the cycle list's is released before the image list's
    // is taken.
    const std::lock_guard locker(m_imageStepLock);
    for (Node* node : std::as_const(m_imageList))
        action(node);
}

void State::deleteAll()
{
    if (m_destroying)
        takeItemsOffCanvas();
    // Iterates a copy, so removeNet may change m_netList meanwhile.
    for (Net* net : QList<Net*>(m_netList))
        removeNet(net);
    QList<Node*> cycleBlocks;
    QList<Node*> imageBlocks;
    {
        const std::lock_guard locker(m_stepLock);
        // The lists are emptied under their locks and the blocks deleted afterwards, outside them.
        cycleBlocks.swap(m_nodeList);
    }
    {
        const std::lock_guard locker(m_imageStepLock);
        imageBlocks.swap(m_imageList);
    }
    // The canvas polishes new items once the event loop runs; an item still waiting for it
    // is searched for among all others when it goes, which without an event loop (kdwrun)
    // grows with the square of the program's size.
    if (m_canvas)
        QCoreApplication::sendPostedEvents(m_canvas, QEvent::MetaCall);
    qDeleteAll(cycleBlocks);
    qDeleteAll(imageBlocks);
}

void State::updateDatatips()
{
    for (Node* node : nodes())
        node->updateDatatips();
}

void State::showDatatips(bool on)
{
    for (Node* node : nodes())
        node->showDatatips(on);
}

void State::setShowSortIndex(bool on)
{
    m_showSortIndex = on;
    updateOrderBadges(m_nodeList);
    updateOrderBadges(m_imageList);
    m_canvas->update();
}

void State::insertSorted(Node* node, QList<Node*>& list)
{
    if (m_loadingInOrder) {
        // Put in order once the file's last block is in (sortLoadedBlocks).
        list.append(node);
        return;
    }
    qsizetype position = 0;
    // Goes before the first block it precedes and after all others: with [A, B], a block N that
    // precedes B but not A gives [A, N, B], numbered 0, 1, 2.
    while (position < list.size() && !node->precedes(list.at(position)))
        ++position;
    list.insert(position, node);
    renumber(list);
}

void State::renumber(QList<Node*>& list, qsizetype from)
{
    // Every index from from to the end is rewritten to its position; badges are refreshed only
    // while shown.
    for (qsizetype i = from; i < list.size(); ++i)
        list.at(i)->setOrderIndex(unsigned(i));
    if (!m_showSortIndex)
        return;
    updateOrderBadges(list);
    m_canvas->update();
}

void State::updateOrderBadges(QList<Node*>& list)
{
    for (Node* node : std::as_const(list))
        node->showOrderBadge(m_showSortIndex);
}

QList<Node*> State::constNodes() const
{
    constexpr unsigned short constantMaintype = 6;
    QList<Node*> constants;
    for (Node* node : m_nodeList) {
        if (node->type()->maintype() == constantMaintype)
            constants.append(node);
    }
    return constants;
}

bool State::takeCycleStep()
{
    // Outside step mode every cycle runs; in step mode each cycle uses one grant.
    return !stepMode() || takeGranted(m_steps);
}

bool State::takeImageStep()
{
    return !stepMode() || takeGranted(m_imageSteps);
}

void State::step()
{
    // The cycle lock is held for the whole cycle; the step count rises and the exit code is
    // cleared before any block runs.
    const std::lock_guard stepLocker(m_stepLock);
    setStepCount(stepCount() + 1);
    setExitCode(0);
    if (mode() != Parallel)
        stepSequential();
    else
        stepParallel();
}

void State::stepSequential()
{
    const std::lock_guard listLocker(m_listLock);
    int result = 0;
    // Each block reads, steps and writes before the next one reads, so a later block sees what
    // earlier ones wrote this cycle.
    for (Node* node : std::as_const(m_nodeList)) {
        if (isAborted())
            break;
        node->updateActivationAndRead();
        result = node->stepIfRunning();
        if (result > 0)
            break; // the exiting block writes nothing, later blocks are untouched
        node->writeIfRunning();
    }
    setExitCode(result);
}

// All blocks read, then all step, then all write, so every block reads the values as they stood
// before the cycle. The step phase runs without m_listLock.
void State::stepParallel()
{
    {
        const std::lock_guard listLocker(m_listLock);
        for (Node* node : std::as_const(m_nodeList)) {
            if (isAborted())
                break;
            node->updateActivationAndRead();
        }
    }
    int result = 0;
    for (Node* node : std::as_const(m_nodeList)) {
        if (isAborted())
            break;
        result = node->stepIfRunning();
        if (result > 0)
            break;
    }
    setExitCode(result);
    if (result > 0)
        return; // no block writes in a cycle that ends through an exit
    const std::lock_guard listLocker(m_listLock);
    for (Node* node : std::as_const(m_nodeList)) {
        if (isAborted())
            break;
        node->writeIfRunning();
    }
}

void State::imageStep()
{
    // Image cycles follow the same two patterns but have no exit code: step results are ignored.
    const std::lock_guard stepLocker(m_imageStepLock);
    if (mode() != Parallel)
        stepImagesSequential();
    else
        stepImagesParallel();
}

void State::stepImagesSequential()
{
    const std::lock_guard listLocker(m_listLock);
    for (Node* node : std::as_const(m_imageList)) {
        if (isAborted())
            break;
        node->updateActivationAndRead();
        node->stepIfRunning();
        node->writeIfRunning();
    }
}

void State::stepImagesParallel()
{
    {
        const std::lock_guard listLocker(m_listLock);
        for (Node* node : std::as_const(m_imageList)) {
            if (isAborted())
                break;
            node->updateActivationAndRead();
        }
    }
    for (Node* node : std::as_const(m_imageList)) {
        if (isAborted())
            break;
        node->stepIfRunning();
    }
    const std::lock_guard listLocker(m_listLock);
    for (Node* node : std::as_const(m_imageList)) {
        if (isAborted())
            break;
        node->writeIfRunning();
    }
}

xmlDoc* State::createDocument() const
{
    xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* model = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("model"));
    xmlDocSetRootElement(document, model);
    writeAttribute(model, "type", QStringLiteral("state"));
    writeAttribute(model, "mode", mode());
    writeAttribute(model, "sortIndex", m_showSortIndex ? 1 : 0);
    // The split of a shown window, as the user left it, is what the file keeps.
    const auto* splitter = isReady() ? qobject_cast<const QSplitter*>(m_view.data()) : nullptr;
    const QList<int> sizes = splitter ? splitter->sizes() : QList<int>();
    writeAttribute(model, "size0", sizes.size() == 2 ? sizes.at(0) : m_size0);
    writeAttribute(model, "size1", sizes.size() == 2 ? sizes.at(1) : m_size1);
    writeAttributes(model);
    for (Node* node : m_nodeList)
        node->saveXml(model);
    for (Node* node : m_imageList)
        node->saveXml(model);
    for (Net* net : m_netList)
        net->save(model);
    return document;
}

bool State::save()
{
    return writeDocument(createDocument());
}

bool State::load(xmlNode* model)
{
    readAttributes(model);
    // Nets are read only when every block loaded, since they find their blocks by id.
    const bool loaded = loadOnFullCanvas([this, model] {
        bool ok = true;
        loadNodes(model, ok);
        if (ok)
            loadNets(model);
        return ok;
    });
    // On failure the document keeps its modified flag, file name state and caption.
    if (!loaded)
        return false;
    clearModified();
    setHasFileName(true);
    updateCaption();
    setDatatips(datatips());
    readModelAttributes(model);
    renumberIds();
    reset();
    return true;
}

void State::loadNodes(xmlNode* model, bool& ok)
{
    // Sorting is deferred only when loading into an empty program; blocks loaded into one that
    // already has some are each inserted in sorted place.
    m_loadingInOrder = m_nodeList.isEmpty() && m_imageList.isEmpty();
    for (xmlNode* child = model->children; child && ok; child = child->next) {
        if (!isElementNamed(child, "node"))
            continue;
        StateNode* block = StateNode::load(m_canvas, child, this);
        // A block that fails to load or to be added is deleted, and ok false ends the loop and the
        // load.
        if (!block || !addNode(block)) {
            delete block;
            ok = false;
            continue;
        }
        block->show();
    }
    if (m_loadingInOrder) {
        sortLoadedBlocks(m_nodeList, m_stepLock);
        sortLoadedBlocks(m_imageList, m_imageStepLock);
    }
    m_loadingInOrder = false;
}

void State::sortLoadedBlocks(QList<Node*>& list, std::mutex& stepLock)
{
    // Blocks of equal place keep the order of the file, as when each was inserted after
    // those it does not precede.
    const std::lock_guard locker(stepLock);
    std::stable_sort(list.begin(), list.end(), [](const Node* a, const Node* b) { return a->precedes(b); });
    renumber(list);
}

void State::loadNets(xmlNode* model)
{
    // The first block of an id wins, as in the search of the lists.
    m_loadingNodesById.clear();
    for (const QList<Node*>* list : {&m_nodeList, &m_imageList}) {
        for (Node* node : *list) {
            if (!m_loadingNodesById.contains(int(node->id())))
                m_loadingNodesById.insert(int(node->id()), node);
        }
    }
    m_readingNets = true;
    readNets(model);
    m_readingNets = false;
    m_loadingNodesById.clear();
}

void State::readNets(xmlNode* model)
{
    // An input carries one net: a later net keeps its lines to other inputs but loses
    // those to an input already served.
    QSet<const Slot*> servedInputs;
    for (xmlNode* child = model->children; child; child = child->next) {
        if (!isElementNamed(child, "net"))
            continue;
        // Net::load is given the inputs already served; a net's targets are added only after
        // addNet accepts it.
        Net* net = Net::load(m_canvas, this, child, nullptr, &servedInputs);
        if (!net)
            continue;
        if (!addNet(net)) {
            removeNet(net);
            continue;
        }
        for (const Slot* target : net->targets())
            servedInputs.insert(target);
        net->show();
    }
}

void State::readModelAttributes(xmlNode* model)
{
    bool valid = false;
    const unsigned storedMode = attributeText(model, QStringLiteral("mode")).toUInt(&valid);
    // A missing or non-numeric mode means Parallel; a value beyond INT_MAX is clamped to it.
    setMode(valid ? int(qMin(storedMode, unsigned(INT_MAX))) : Parallel);
    const int size0 = attributeText(model, QStringLiteral("size0")).toInt(&valid);
    if (valid)
        m_size0 = size0;
    const int size1 = attributeText(model, QStringLiteral("size1")).toInt(&valid);
    if (valid)
        m_size1 = size1;
    const unsigned sortIndex = attributeText(model, QStringLiteral("sortIndex")).toUInt(&valid);
    // Only a positive sortIndex turns badges on; 0 or a missing attribute leaves the current
    // setting.
    if (valid && sortIndex > 0)
        setShowSortIndex(true);
}
