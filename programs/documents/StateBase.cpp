/*
 * Provides the shared base of function-block programs and sequence charts: a canvas clamped to a
 * maximum side with four border lines, a datatips timer, an undo recorder, and the net list. A
 * start and a stop each hold the recursive run lock. A start resets the document and starts its
 * processing. A stop raises the abort flag, stops processing, and finishes the GUI-side work only
 * on the object's own thread; it then releases the lock before reporting to the starting chart.
 * Net edits run under the list lock and are recorded for undo first. A net split off by an edit
 * stays only while it still has a source and a target. Saving, loading attributes and the caption
 * keep the modified flag and the main window in step.
 */
#include "programs/documents/StateBase.h"

#include "platform/ThreadHandOver.h"
#include "platform/XmlAccess.h"
#include "programs/canvas/NodePixmap.h"
#include "programs/canvas/NodeRect.h"
#include "programs/canvas/NodeText.h"
#include "programs/documents/DocumentClipboard.h"
#include "programs/documents/DocumentEditor.h"
#include "programs/documents/UndoRecorder.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"
#include "programs/engine/ShowDatatipsEvent.h"
#include "programs/engine/StateBaseCaptionChangedEvent.h"
#include "programs/engine/StateBaseStopEvent.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <mutex>

const QColor programBackground = QColor(Qt::white);
const QColor chartBackground = QColor(194, 233, 234);
const QColor programGridColour = QColor(210, 210, 210);
const QColor chartGridColour = QColor(183, 183, 183);

namespace {

// Larger canvases only come from damaged files.
constexpr int maxCanvasSide = 100000;

} // namespace

StateBase::StateBase(StateBase_t::statebase_t kind, int id) : m_kind(kind), m_id(id)
{
    // The configured default size is clamped to 0..maxCanvasSide on each side. For example, a
    // width of 200000 becomes 100000 and a negative height becomes 0.
    const QSize size = ShellServices::current().defaultCanvasSize();
    m_canvas =
        new QGraphicsScene(0, 0, qBound(0, size.width(), maxCanvasSide), qBound(0, size.height(), maxCanvasSide));
    // The border lines need the canvas, so they are made after it exists.
    createBorderLines();
    m_canvas->update();
    m_datatipTimer = new QTimer(this);
    connect(m_datatipTimer, &QTimer::timeout, this, &StateBase::datatipTimer_timeout);
    // A change of the scene rectangle reaches the virtual canvasResized through this slot.
    connect(m_canvas, &QGraphicsScene::sceneRectChanged, this, &StateBase::canvasResized_Slot);
    m_undoStack = UndoRecorder::create(this);
}

StateBase::~StateBase()
{
    // Set first, so that netPointRemoved and netLineRemoved, called while the nets are deleted,
    // leave the editor alone.
    m_destroying = true;
    // Nets still listed go before the canvas, which would delete their items under them.
    const QList<Net*> nets = m_netList;
    // The lists are emptied before the nets are deleted, so no listed net is being deleted.
    m_netList.clear();
    m_listedNets.clear();
    qDeleteAll(nets);
    delete m_undoStack;
    m_undoStack = nullptr;
    delete m_datatipTimer;
    m_datatipTimer = nullptr;
    // The canvas goes last, after the nets and the timer.
    delete m_canvas;
}

void StateBase::createBorderLines()
{
    // The border lines are drawn in the background colour of the document's kind.
    const QColor colour = m_kind == StateBase_t::Chart ? chartBackground : programBackground;
    for (auto& line : m_borderLines) {
        line = new QGraphicsLineItem();
        line->setPen(QPen(colour, 1, Qt::SolidLine));
        // A Z value of 100 puts the lines above items at the default height 0.
        line->setZValue(100);
        m_canvas->addItem(line);
    }
    updateBorderLines();
}

void StateBase::setStepMode(bool on)
{
    // Only stores the flag; kinds of document may override this to do more.
    m_stepMode.store(on);
}

void StateBase::canvasResized()
{
}

std::mutex& StateBase::stepLockOf(const Node*)
{
    // The base has one step lock for every node; State overrides this for image blocks.
    return m_stepLock;
}

Node* StateBase::nodeOfItem(QGraphicsItem* item)
{
    // Tries the three item kinds a block shows on the canvas. Net lines, border lines and anything
    // else give null.
    if (auto* icon = dynamic_cast<NodePixmap*>(item))
        return icon->node();
    if (auto* frame = dynamic_cast<NodeRect*>(item))
        return frame->node();
    if (auto* caption = dynamic_cast<NodeText*>(item))
        return caption->node();
    return nullptr;
}

void StateBase::takeItemsOffCanvas()
{
    // An item leaves the canvas's list of its items through a search of that list and a
    // move of the items after it; only the first goes at once. Taken off in the list's own
    // order, every item is the first, and a program of many blocks goes in time linear in
    // its size rather than quadratic. The list keeps the order in which items were added,
    // once an item is added; items of equal height are listed in that order too, so the
    // items leaving are given one height meanwhile. The others step aside first and come
    // back afterwards, in their order.
    QSet<QGraphicsItem*> leaving;
    // Gathers every item of every block and every net line and point into one set, for cheap
    // membership tests below.
    for (Node* node : nodes()) {
        for (QGraphicsItem* item : node->canvasItems())
            leaving.insert(item);
    }
    for (Net* net : std::as_const(m_netList)) {
        for (NetLine* line : net->lines())
            leaving.insert(line);
        for (NetPoint* point : net->points())
            leaving.insert(point);
    }
    if (leaving.isEmpty())
        return;
    // Items added without an event loop since (kdwrun) are indexed first.
    QCoreApplication::sendPostedEvents(m_canvas, QEvent::MetaCall);
    // Only top-level items of this canvas are flattened; child items move with their parents.
    for (QGraphicsItem* item : std::as_const(leaving)) {
        if (item->scene() == m_canvas && !item->parentItem())
            item->setZValue(0.0);
    }
    // The marker lives on the stack, so it is removed again before it goes out of scope and the
    // canvas never owns it.
    QGraphicsRectItem marker;
    m_canvas->addItem(&marker);
    m_canvas->removeItem(&marker);
    // Ascending stacking order; the staying items are taken off first and re-added in this order,
    // so their relative order is kept.
    const QList<QGraphicsItem*> ordered = m_canvas->items(Qt::AscendingOrder);
    QList<QGraphicsItem*> staying;
    for (QGraphicsItem* item : ordered) {
        if (!item->parentItem() && !leaving.contains(item)) {
            staying.append(item);
            m_canvas->removeItem(item);
        }
    }
    // What remains at the top level is the leaving items, each one now first in the canvas's list.
    for (QGraphicsItem* item : ordered) {
        if (!item->parentItem() && item->scene() == m_canvas)
            m_canvas->removeItem(item);
    }
    for (QGraphicsItem* item : std::as_const(staying))
        m_canvas->addItem(item);
}

void StateBase::renumberIds()
{
    // Ids start at 1, and the next id is one past the last. For example, three blocks get 1, 2 and
    // 3, and m_nextNodeId becomes 4.
    unsigned nextId = 1;
    for (Node* node : nodes())
        node->setId(nextId++);
    m_nextNodeId = int(nextId);
    unsigned nextNet = 1;
    for (Net* net : std::as_const(m_netList)) {
        net->setId(nextNet++);
        // Each net's points are renumbered as well.
        net->renumberPoints();
    }
    m_nextNetId = int(nextNet);
}

Node* StateBase::loadItem(xmlNode*)
{
    // The base kind has no loadable elements.
    return nullptr;
}

void StateBase::setSettingsPanes(QWidget* dialogArea, DialogView* dialogs, ConstView* constants)
{
    m_dialogArea = dialogArea;
    m_dialogView = dialogs;
    m_constView = constants;
}

// ---- run control ----

void StateBase::start(StateChart* chart)
{
    // The run lock is held for the whole start, so a stop on another thread waits until the
    // program is fully started. The abort flag is cleared before prepareStart, the starter is
    // recorded, and the step count is zeroed before reset and startProcessing.
    const std::lock_guard running(m_runLock);
    m_aborted.store(false);
    prepareStart();
    m_startedBy.store(chart);
    m_steps.store(0);
    reset();
    startProcessing();
    // Datatips are handed to this object as an event; customEvent then starts the timer only if
    // the program is running.
    if (m_datatips)
        postHandOver(this, new ShowDatatipsEvent());
}

void StateBase::stop()
{
    // Blocks until any start or stop in flight on another thread has finished.
    stop(StopClaim(m_runLock));
}

void StateBase::stop(StopClaim claim)
{
    // A claim from tryClaimStop may own nothing; stopping with such a claim is not allowed.
    Q_ASSERT(claim.owns_lock());
    // Aborted, out of step mode and with no granted steps before processing stops, so the engine
    // runs no further cycles.
    m_aborted.store(true);
    m_stepMode.store(false);
    m_steps.store(0);
    // A program reports its end to the chart that started it, which may start it again
    // at once: the starter is taken before the report can set a new one.
    StateChart* starter = m_kind == StateBase_t::Program ? takeStarter() : nullptr;
    if (starter)
        announceEndTo(starter);
    stopProcessing();
    // Timers and the canvas belong to the GUI thread. A stop on the engine's thread
    // leaves them to the datatips timer, whose next tick finds the program stopped:
    // nothing is handed across threads.
    if (QThread::currentThread() == thread())
        finishStopInGuiThread();
    if (!starter) {
        // Nothing to report; the claim's destructor releases the run lock on return.
        m_startedBy.store(nullptr);
        return;
    }
    // The chart's lock is taken only after this program's run lock is released: a chart
    // that stops takes its own lock first and then the run locks of its programs.
    claim.unlock();
    reportEndTo(starter);
}

void StateBase::announceEndTo(StateChart*)
{
}

void StateBase::reportEndTo(StateChart*)
{
}

void StateBase::finishStopInGuiThread()
{
    // With no timer running there are no live datatips, so there is no final refresh.
    if (!m_datatipTimer || !m_datatipTimer->isActive())
        return;
    m_datatipTimer->stop();
    updateDatatips();
    m_canvas->update();
}

void StateBase::postStopEvent()
{
    postToMainWindow(new StateBaseStopEvent(m_id));
}

void StateBase::postToMainWindow(QEvent* event)
{
    // When there is no main window, the event is deleted here because nothing will receive it.
    if (QObject* receiver = ShellServices::current().mainWindow())
        postHandOver(receiver, event);
    else
        delete event;
}

// ---- document state ----

void StateBase::setFileName(const QString& name, bool untitled)
{
    m_fileName = name;
    m_hasFileName = !untitled;
}

bool StateBase::writeDocument(xmlDoc* document)
{
    // The document is serialised and then freed, whether or not the write succeeds.
    const QByteArray text = WorkspaceFile::serialize(document);
    xmlFreeDoc(document);
    const bool written = WorkspaceFile::writeText(text, m_fileName, m_saveError);
    if (!written)
        return false; // the old file stays as it was and the document stays modified
    clearModified();
    updateCaption();
    return true;
}

void StateBase::setModified()
{
    // Ignored before setReady, so loading does not mark the document modified, and ignored when
    // already modified, so the caption changes once per change from a clean state.
    if (m_modified || !m_ready)
        return;
    m_modified = true;
    updateCaption();
}

QString StateBase::displayName() const
{
    // Takes the last path component and cuts the extension. For example, "dir/pump.xyz" gives
    // "pump.xyz", whose suffix "xyz" is removed as ".xyz" to give "pump". A name without a dot
    // comes back unchanged.
    QString name = QFileInfo(m_fileName).fileName();
    const QFileInfo info(name);
    const QString extension = info.suffix();
    if (extension.isEmpty() || !name.contains(QLatin1Char('.')))
        return name;
    return name.remove(QLatin1Char('.') + extension);
}

void StateBase::updateCaption()
{
    if (!m_viewWidget)
        return;
    // A modified document gets a trailing "*", and the main window is told that the caption
    // changed.
    m_viewWidget->setWindowTitle(displayName() + (m_modified ? QStringLiteral("*") : QString()));
    postToMainWindow(new StateBaseCaptionChangedEvent(m_id));
}

QString StateBase::caption() const
{
    return m_viewWidget ? m_viewWidget->windowTitle() : QString();
}

QGraphicsLineItem* StateBase::borderLine(int n) const
{
    // Indices outside 0..3 give null.
    return (n >= 0 && n < 4) ? m_borderLines[n] : nullptr;
}

void StateBase::updateBorderLines()
{
    // The four lines trace the edges of the scene rectangle from (0,0) to (w,h).
    const qreal w = m_canvas->width();
    const qreal h = m_canvas->height();
    m_borderLines[LeftBorder]->setLine(0, 0, 0, h);
    m_borderLines[RightBorder]->setLine(w, 0, w, h);
    m_borderLines[TopBorder]->setLine(0, 0, w, 0);
    m_borderLines[BottomBorder]->setLine(0, h, w, h);
}

QSize StateBase::itemsExtent() const
{
    int right = -1;
    int bottom = -1;
    bool any = false;
    // In no particular order (-1), which the canvas takes for none: a program's worth of
    // items is not sorted for nothing.
    const QList<QGraphicsItem*> items = m_canvas->items(Qt::SortOrder(-1));
    for (const QGraphicsItem* item : items) {
        // Border lines sit on the canvas edges, so they are skipped or they would always set the
        // extent.
        if (std::find(std::begin(m_borderLines), std::end(m_borderLines), item) != std::end(m_borderLines))
            continue;
        const QRect bounds = item->sceneBoundingRect().toAlignedRect();
        right = any ? std::max(right, bounds.right()) : bounds.right();
        bottom = any ? std::max(bottom, bounds.bottom()) : bounds.bottom();
        any = true;
    }
    // With no items the result is (-1, -1), which loses to any requested size in setCanvasSize.
    if (!any)
        return QSize(-1, -1);
    // Adds a margin of 12. For example, items reaching right 500 and bottom 300 give 512 by 312.
    return QSize(right + 12, bottom + 12);
}

void StateBase::setCanvasSize(int width, int height)
{
    width = qBound(0, width, maxCanvasSide);
    height = qBound(0, height, maxCanvasSide);
    if (m_canvas->width() == width && m_canvas->height() == height)
        return;
    // Marks modified directly, without setModified, so the caption is not updated and the ready
    // state is not checked.
    m_modified = true;
    const QSize extent = itemsExtent();
    // The canvas never shrinks below its items. A request for 800 wide with an item reaching right
    // 900 gives 912.
    m_canvas->setSceneRect(0, 0, std::max(width, extent.width()), std::max(height, extent.height()));
    updateBorderLines();
    m_canvas->update();
}

void StateBase::writeAttributes(xmlNode* root) const
{
    writeAttribute(root, "datatips", QString::number(m_datatips ? 1 : 0));
    // Grid settings are written only while the document has a view.
    if (m_viewWidget) {
        writeAttribute(root, "gridspace", QString::number(m_gridSpace));
        writeAttribute(root, "grid", QString::number(m_grid ? 1 : 0));
    }
    writeAttribute(root, "sizex", QString::number(static_cast<int>(m_canvas->width())));
    writeAttribute(root, "sizey", QString::number(static_cast<int>(m_canvas->height())));
    addTextElement(root, "info", m_info);
}

void StateBase::readAttributes(xmlNode* root)
{
    m_datatips = unsignedAttribute(root, "datatips") != 0;
    m_grid = unsignedAttribute(root, "grid") != 0;
    // The grid space is capped at 1000.
    m_gridSpace = static_cast<int>(std::min(unsignedAttribute(root, "gridspace"), 1000u));
    unsigned width = unsignedAttribute(root, "sizex");
    unsigned height = unsignedAttribute(root, "sizey");
    // A stored size of zero reads as 1000, and larger sizes are capped at maxCanvasSide.
    width = width == 0 ? 1000 : std::min(width, unsigned(maxCanvasSide));
    height = height == 0 ? 1000 : std::min(height, unsigned(maxCanvasSide));
    setCanvasSize(static_cast<int>(width), static_cast<int>(height));
    // setCanvasSize marked the document modified; a freshly read document is not.
    m_modified = false;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || xmlStrcmp(child->name, reinterpret_cast<const xmlChar*>("info")) != 0)
            continue;
        // Only the first "info" element is read, and only when its first child is text.
        if (child->children && child->children->type == XML_TEXT_NODE) {
            xmlChar* text = xmlNodeGetContent(child->children);
            m_info = QString::fromUtf8(reinterpret_cast<const char*>(text));
            xmlFree(text);
        }
        break;
    }
}

bool StateBase::loadOnFullCanvas(const std::function<bool()>& loadItems)
{
    // The stored size is taken before the canvas is enlarged. Restoring it at the end grows it to
    // the loaded items' extent where needed.
    const QSize stored(static_cast<int>(m_canvas->width()), static_cast<int>(m_canvas->height()));
    setCanvasSize(maxCanvasSide, maxCanvasSide);
    const bool loaded = loadItems();
    setCanvasSize(stored.width(), stored.height());
    return loaded;
}

// ---- datatips ----

void StateBase::setDatatips(bool on)
{
    m_datatips = on;
    showDatatips(on);
    // A running document gets its refresh timer; a stopped one gets a single refresh. Switching
    // off stops a running timer.
    if (on) {
        if (isRunning())
            startDatatipTimerIfRunning();
        else
            updateDatatips();
    } else if (isRunning() && m_datatipTimer->isActive()) {
        m_datatipTimer->stop();
    }
    m_canvas->update();
}

bool StateBase::isDatatipTimerActive() const
{
    return m_datatipTimer && m_datatipTimer->isActive();
}

void StateBase::startDatatipTimerIfRunning()
{
    // Refreshes every datatipInterval (75 ms) while running; a running timer is not restarted.
    if (isRunning() && !m_datatipTimer->isActive())
        m_datatipTimer->start(datatipInterval);
}

void StateBase::customEvent(QEvent* event)
{
    // The hand-over is received before its type is checked.
    receiveHandOver(event);
    if (event->type() == ShowDatatipsEvent::eventType)
        startDatatipTimerIfRunning();
}

void StateBase::datatipTimer_timeout()
{
    // The refresh happens before the running check, so the tick that finds the program stopped
    // still shows its final values.
    updateDatatips();
    m_canvas->update();
    if (!isRunning())
        m_datatipTimer->stop(); // the engine stopped the program: that was the last refresh
}

void StateBase::canvasResized_Slot()
{
    canvasResized();
}

// ---- editing ----

bool StateBase::addNet(Net* net)
{
    const std::lock_guard locker(m_listLock);
    // A net already listed is refused with false. A net with id 0 gets the next free id.
    if (m_listedNets.contains(net))
        return false;
    if (net->id() == 0)
        net->setId(static_cast<unsigned>(m_nextNetId++));
    m_netList.append(net);
    m_listedNets.insert(net);
    m_undoStack->recordAddNet(net);
    return true;
}

void StateBase::removeNet(Net* net)
{
    const std::lock_guard locker(m_listLock);
    // Undo is recorded only for a listed net, and before it leaves the list. The net is deleted
    // even when it was not listed.
    if (m_listedNets.remove(net)) {
        m_undoStack->recordNetModified(net);
        m_netList.removeOne(net);
    }
    delete net;
}

static bool isComplete(const Net* net)
{
    // A net counts as complete only with at least one source and one target.
    return net->sourceCount() > 0 && net->targetCount() > 0;
}

void StateBase::keepSplitOffNet(Net* net)
{
    // A net that joins no output to an input is deleted instead of listed.
    if (isComplete(net))
        addNet(net);
    else
        delete net;
}

void StateBase::removeNetLine(NetLine* line)
{
    if (!line || !line->net())
        return;
    // The list lock is recursive, so removeNet and addNet below can take it again.
    const std::lock_guard locker(m_listLock);
    Net* net = line->net();
    m_undoStack->recordNetModified(net);
    // Deleting a line can cut the net in two; the cut-off part comes back as a new net.
    Net* part = net->deleteLine(line);
    if (!isComplete(net))
        removeNet(net);
    if (part)
        keepSplitOffNet(part);
}

bool StateBase::removeNetPoint(NetPoint* point)
{
    if (!point || !point->net())
        return false;
    Net* net = point->net();
    // The net is recorded before the point changes it.
    m_undoStack->recordNetModified(net);
    const std::lock_guard locker(m_listLock);
    const bool dissolved = point->dissolve();
    if (dissolved)
        delete point;
    // Removing a junction can leave branches that no longer meet; each becomes a net
    // of its own and stays only when it still joins an output to an input.
    while (Net* part = net->splitOffPart())
        keepSplitOffNet(part);
    if (!isComplete(net))
        removeNet(net);
    return dissolved;
}

NetPoint* StateBase::insertNetPoint(NetLine* line, const QPoint& point)
{
    if (!line || !line->net())
        return nullptr;
    m_undoStack->recordNetModified(line->net());
    // The line's end dock drops and retakes the line; a running read pass must not see that.
    const std::lock_guard locker(m_listLock);
    return line->split(point);
}

void StateBase::mergeNet(Net* other, NetPoint* point)
{
    // Nothing is merged when either argument is null, the point has no net, or both nets are the
    // same.
    if (!other || !point || !point->net() || other == point->net())
        return;
    m_undoStack->recordNetModified(point->net());
    const std::lock_guard locker(m_listLock);
    point->net()->merge(other, point);
    // The merged net is deleted afterwards.
    removeNet(other);
}

Net* StateBase::netById(int id) const
{
    for (Net* net : m_netList) {
        // A negative id never matches. The search is linear in the number of nets.
        if (id >= 0 && net->id() == static_cast<unsigned>(id))
            return net;
    }
    return nullptr;
}

bool StateBase::removeNetById(int id)
{
    Net* net = netById(id);
    if (!net)
        return false;
    removeNet(net);
    return true;
}

bool StateBase::deleteNodeById(int id)
{
    Node* node = nodeById(id);
    if (!node)
        return false;
    // Deletion goes through deleteItem with the block's icon, the same path as deleting from the
    // canvas.
    deleteItem(node->iconItem());
    return true;
}

bool StateBase::moveNodeById(int id, const QPoint& point)
{
    Node* node = nodeById(id);
    if (!node)
        return false;
    moveNode(node, point);
    return true;
}

bool StateBase::moveNetPoint(int netId, int pointNumber, const QPoint& point)
{
    Net* net = netById(netId);
    NetPoint* netPoint = net ? net->pointByNumber(pointNumber) : nullptr;
    if (!netPoint)
        return false;
    // The old position is recorded for undo before the point moves.
    m_undoStack->recordMoveNetPoint(netPoint, netPoint->position());
    netPoint->moveTo(point);
    return true;
}

void StateBase::moveNodes(const QList<Node*>& nodes, const QPoint& offset)
{
    // Each block moves through the virtual moveNode, so each kind keeps its own move handling.
    for (Node* node : nodes)
        moveNode(node, node->position() + offset);
}

void StateBase::moveNetPoints(const QList<NetPoint*>& points, const QPoint& offset)
{
    for (NetPoint* point : points) {
        const QPoint old = point->position();
        m_undoStack->recordMoveNetPoint(point, old);
        point->moveTo(old + offset);
    }
}

void StateBase::moveNets(const QList<Net*>& nets, const QPoint& offset)
{
    QList<NetPoint*> points;
    // All points of the given nets move by one offset, each recorded for undo.
    for (Net* net : nets)
        points += net->points();
    moveNetPoints(points, offset);
}

void StateBase::netPointRemoved(NetPoint* point)
{
    // During destruction, and without an editor, there is nothing to deselect.
    if (!m_destroying && m_editor)
        m_editor->deselectNetPoint(point);
}

void StateBase::netLineRemoved(NetLine* line)
{
    if (!m_destroying && m_editor)
        m_editor->deselectNetLine(line);
}

// ---- undo and clipboard ----

bool StateBase::isUndoEmpty() const
{
    return m_undoStack->isUndoEmpty();
}

bool StateBase::isRedoEmpty() const
{
    return m_undoStack->isRedoEmpty();
}

void StateBase::undo()
{
    // A net half drawn is not part of the document the history describes.
    if (m_editor)
        m_editor->cancelNet();
    // After the half-drawn net is cancelled, the history is undone and the canvas repainted.
    m_undoStack->undo();
    m_canvas->update();
}

void StateBase::redo()
{
    if (m_editor)
        m_editor->cancelNet();
    // The same order as undo: cancel the net, redo, repaint.
    m_undoStack->redo();
    m_canvas->update();
}

void StateBase::beginUndoGroup()
{
    m_undoStack->beginGroup();
}

void StateBase::endUndoGroup()
{
    m_undoStack->endGroup();
}

void StateBase::beginNetChange(Net* net)
{
    m_undoStack->beginNetModification(net);
}

void StateBase::commitNetChange()
{
    m_undoStack->commitNetModification();
}

bool StateBase::nothingToPaste()
{
    return DocumentClipboard::instance().isEmptyFor(this);
}

void StateBase::copy()
{
    DocumentClipboard::instance().copy(this);
}

void StateBase::cut()
{
    // The copy is made before the selection is deleted. Without an editor, cut only copies.
    DocumentClipboard::instance().copy(this);
    if (m_editor)
        m_editor->deleteSelection();
}

void StateBase::paste()
{
    // One group, so a single undo removes the whole paste.
    beginUndoGroup();
    DocumentClipboard::instance().paste(this);
    endUndoGroup();
}

void StateBase::selectAll()
{
    // Selects every block and every listed net.
    if (m_editor)
        m_editor->selectItems(nodes(), m_netList);
}
