/*
 * Fixture and helpers for editor tests. A program is loaded from a workspace body into the
 * fixture's StateManager and shown in its window, and mouse input is mapped from canvas points to
 * the view's viewport and sent synchronously. documentState turns a document into a set of strings
 * so two states can be compared regardless of order. ConstStandIn registers a constant-like block
 * kind with the node factory the first time its type is built. load always closes the previous
 * program first, so a test may load several bodies in turn.
 */
#include "programs/tests/editor_helper.h"

#include "programs/documents/State.h"
#include "programs/editor/StateView.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Node.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/Slot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <libxml/tree.h>

void EditorTest::SetUp()
{
    registerTestBlocks();
}

void EditorTest::TearDown()
{
    closeProgram();
}

void EditorTest::closeProgram()
{
    if (program) {
        manager.remove(program);
        delete program;
    }
    // The pointer is cleared even when nothing was loaded, so a second call, such as TearDown's
    // after a test closed the program, deletes nothing.
    program = nullptr;
}

void EditorTest::load(const QString& body)
{
    closeProgram();
    program = loadProgram(manager, workspace::model(body));
    // ASSERT_TRUE returns only from load, so a caller should check for a fatal failure before
    // using program or view.
    ASSERT_TRUE(program);
    window = program->widget();
    ASSERT_TRUE(window);
    view = program->stateView();
    ASSERT_TRUE(view);
    window->resize(900, 700);
    window->show();
    program->viewAdded();
    QApplication::processEvents();
}

Node* EditorTest::block(int id) const
{
    return program->nodeById(id);
}

QPoint EditorTest::slotPoint(int id, int side, int index) const
{
    return block(id)->slot(side, index)->position();
}

void EditorTest::alignInputWithOutput(int from, int to, int input)
{
    // Side 2 is the output of from and side 1 the input of to. For example, an output at y 80 and
    // an input at y 70 give dy 10, moving to down by 10.
    const int dy = slotPoint(from, 2, 0).y() - slotPoint(to, 1, input).y();
    program->moveNode(block(to), block(to)->position() + QPoint(0, dy));
    // Every line in every net is told its end dock moved, so lines touching the moved block follow
    // it; the move is made through moveNode, not an undo group.
    for (Net* net : program->nets()) {
        for (NetLine* line : net->lines())
            line->dockMoved(line->end()->position(), line->end());
    }
}

namespace {

void send(StateView* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers)
{
    const QPointF local = view->mapFromScene(QPointF(at));
    QMouseEvent event(type, local, view->viewport()->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

void EditorTest::press(const QPoint& at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    send(view, QEvent::MouseButtonPress, at, button, button, modifiers);
}

void EditorTest::moveTo(const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    // Moves always report the left button held, so moveTo after press is a drag.
    send(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
}

void EditorTest::release(const QPoint& at, Qt::MouseButton button)
{
    send(view, QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
}

void EditorTest::click(const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    press(at, modifiers);
    release(at);
}

void EditorTest::doubleClick(const QPoint& at)
{
    click(at);
    // The DblClick event reports the left button held, and a final release ends it, following Qt's
    // press, release, double-click, release order.
    send(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    release(at);
}

void EditorTest::drag(const QPoint& from, const QPoint& to)
{
    press(from);
    moveTo(to);
    release(to);
}

namespace {

QString elementText(xmlNode* element)
{
    xmlBuffer* buffer = xmlBufferCreate();
    // The element is dumped without indentation or formatting, so equal elements give equal text.
    xmlNodeDump(buffer, element->doc, element, 0, 0);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return text;
}

QString dockText(const NetDock* dock)
{
    // Slots are named by owner id, side and index, and any other dock only by its position, so net
    // point ids never reach the text.
    if (const auto* slot = dynamic_cast<const Slot*>(dock))
        return QStringLiteral("slot %1/%2/%3")
            .arg(slot->owner()->id())
            .arg(slot->spec().side())
            .arg(slot->spec().index());
    return QStringLiteral("point %1,%2").arg(dock->position().x()).arg(dock->position().y());
}

QString netText(const Net* net)
{
    QStringList lines;
    for (const NetLine* line : net->lines()) {
        // Both ends of a line are sorted, and then all lines, so neither a line's direction nor
        // the order of lines changes the text.
        QStringList ends {dockText(line->start()), dockText(line->end())};
        ends.sort();
        lines.append(ends.join(QStringLiteral(" - ")));
    }
    lines.sort();
    return QStringLiteral("net %1: ").arg(net->id()) + lines.join(QStringLiteral("; "));
}

} // namespace

QSet<QString> documentState(StateBase* document)
{
    QSet<QString> state;
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("root"));
    for (Node* node : document->nodes()) {
        // saveXml appends the node's element to root, and the last child picks it up. Freeing root
        // once releases every dumped element, and identical strings collapse in the set.
        node->saveXml(root);
        state.insert(elementText(xmlGetLastChild(root)));
    }
    xmlFreeNode(root);
    for (const Net* net : document->nets())
        state.insert(netText(net));
    return state;
}

QString twoJoinedBlocks()
{
    return workspace::node(1, RecordingBlock::kind, 60, 60, QStringLiteral("first"))
        + workspace::node(2, RecordingBlock::kind, 240, 60, QStringLiteral("second")) + workspace::net(1, 1, 2);
}

ConstStandIn::ConstStandIn(State* owner, QGraphicsScene* canvas, unsigned id) : StateNode(owner, canvas, id, nodeType())
{
}

NodeType ConstStandIn::nodeType()
{
    // The static type is built once while needsBuild holds. Building it also registers create for
    // kind 6, so models with that maintype produce a ConstStandIn.
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QStringLiteral("Constant"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(kind);
        type.addSubtype(QStringLiteral("Constant"), QStringLiteral("const.png"));
        type.addValueSlot(QStringLiteral("Output"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(kind, &ConstStandIn::create);
    }
    return type;
}

StateNode* ConstStandIn::create(State* owner, QGraphicsScene* canvas, const NodeType&, unsigned id)
{
    return new ConstStandIn(owner, canvas, id);
}

void ConstStandIn::setParameters(QMap<QString, QString> values)
{
    // A missing or non-numeric value reads as 0, as QString::toFloat returns.
    m_value = values.value(QStringLiteral("value")).toFloat();
}

QMap<QString, QString> ConstStandIn::parameters() const
{
    // The value is written with 6 significant digits; for example, 0.1f gives "0.1".
    return {{QStringLiteral("value"), QString::number(m_value, 'g', 6)}};
}
