/*
 * Keeps one clipboard for the whole program as a libxml element tree. Copy writes the selected
 * blocks of a document's view, then each net touched by a selected line, as children of a "root"
 * element, and records the document's kind. Paste loads them into a document of the same kind,
 * gives every item a fresh id, remaps net ends through an old-to-new id map, and places and
 * selects the result. Blocks are loaded before nets because loading a net takes the id map built
 * from the blocks. The tree is freed before each copy, after a failed copy and at destruction.
 */
#include "programs/editor/EditorClipboard.h"

#include "programs/canvas/EditorGeometry.h"
#include "programs/editor/StateView.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Node.h"

#include <libxml/tree.h>

#include <QMap>

#include <algorithm>

namespace {

bool isElement(const xmlNode* node, const char* name)
{
    // True only for element nodes whose name matches exactly, so text and comment children between
    // elements never match.
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

QPoint centreOf(const QRect& rect)
{
    // Uses QRect's right and bottom, which are left + width - 1 and top + height - 1: a rect at
    // (0, 0) sized 100 x 50 gives (49, 24).
    return QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

} // namespace

DocumentClipboard& DocumentClipboard::instance()
{
    // The generic clipboard resolves to the editor's single instance, so every open document
    // copies into and pastes from the same tree.
    return EditorClipboard::editorClipboard();
}

EditorClipboard& EditorClipboard::editorClipboard()
{
    // Built on first use and destroyed at program exit, when the destructor frees the tree.
    static EditorClipboard clipboard;
    return clipboard;
}

EditorClipboard::~EditorClipboard()
{
    clear();
}

void EditorClipboard::clear()
{
    // xmlFreeNode frees the root together with all the children written under it.
    if (m_root)
        xmlFreeNode(m_root);
    m_root = nullptr;
}

bool EditorClipboard::isEmptyFor(StateBase* document) const
{
    // Nothing can be pasted without a tree or a document, or into a document of another kind than
    // the one copied from; m_kind is set only after a copy succeeds.
    return !m_root || !document || document->kind() != m_kind;
}

void EditorClipboard::copy(StateBase* document)
{
    // With no selected block the copy is skipped and the earlier contents stay, even if net lines
    // are selected.
    if (!document || !document->stateView() || document->stateView()->selectedNodes().isEmpty())
        return;
    clear();
    m_root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("root"));
    // A write that fails part way discards the whole tree, so a partial copy never stays on the
    // clipboard.
    if (!writeSelection(document)) {
        clear();
        return;
    }
    m_kind = document->kind();
}

bool EditorClipboard::writeSelection(StateBase* document)
{
    StateView* view = document->stateView();
    QList<Net*> nets;
    // Each net goes in once, however many of its lines are selected.
    for (NetLine* line : view->selectedNetLines()) {
        if (line->net() && !nets.contains(line->net()))
            nets.append(line->net());
    }
    // Blocks are written ahead of nets; paste relies on this order only through its two separate
    // passes.
    for (Node* node : view->selectedNodes()) {
        if (!node->saveXml(m_root))
            return false;
    }
    for (const Net* net : std::as_const(nets)) {
        if (!net->save(m_root))
            return false;
    }
    return true;
}

void EditorClipboard::paste(StateBase* document)
{
    if (isEmptyFor(document))
        return;
    QMap<unsigned, unsigned> ids;
    QList<Node*> nodes;
    QList<Net*> nets;
    QRect bounds;
    // First pass: every element that is not a net is loaded as a block.
    for (xmlNode* child = m_root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || isElement(child, "net"))
            continue;
        Node* node = document->loadItem(child);
        if (!node)
            continue;
        // The saved id is kept for the id map; the id read after addNode is the one the document
        // has given the copy.
        const unsigned oldId = node->id();
        node->setId(0);
        // Snapped to the block grid before it is added, so pasted blocks land on grid points.
        node->move(snapToGrid(node->position(), Node::grid));
        node->show();
        if (!document->addNode(node)) {
            delete node;
            continue;
        }
        ids.insert(oldId, node->id());
        nodes.append(node);
        uniteRect(bounds, node->rect());
    }
    // Second pass: nets are loaded with the id map so their ends attach to the pasted copies
    // rather than to the blocks they were copied from.
    for (xmlNode* child = m_root->children; child; child = child->next) {
        if (!isElement(child, "net"))
            continue;
        Net* net = Net::load(document->canvas(), document, child, &ids);
        if (!net)
            continue;
        net->setId(0);
        // A net the document will not take is handed back to the document to be removed.
        if (!document->addNet(net)) {
            document->removeNet(net);
            continue;
        }
        net->show();
        net->notifySlots();
        nets.append(net);
        uniteRect(bounds, net->boundingRect());
    }
    StateView* view = document->stateView();
    if (!view)
        return;
    // A lone block with no nets goes to the last mouse press on the canvas. Anything else is
    // shifted as a group so its centre meets the centre of the visible area: visible centre (500,
    // 400) and bounds centre (120, 100) give an offset of (380, 300).
    if (nodes.size() == 1 && nets.isEmpty()) {
        document->moveNodeById(static_cast<int>(nodes.first()->id()), view->pressPosition);
    } else if (!nodes.isEmpty()) {
        const QPoint offset = centreOf(view->visibleCanvasRect()) - centreOf(bounds);
        document->moveNodes(nodes, offset);
        document->moveNets(nets, offset);
    }
    // The pasted items replace the current selection.
    view->selectItems(nodes, nets);
}

void uniteRect(QRect& r, const QRect& s)
{
    // A default QRect has right -1 and bottom -1, so the first rect united into it replaces it.
    // Otherwise the union would stretch to include (0, 0); for example, an empty bounds united
    // with (100, 100, 40 x 20) becomes exactly that rect.
    if (r.right() == r.left() - 1 && r.bottom() == r.top() - 1) {
        r = s;
        return;
    }
    // Each edge is widened on its own side; right and bottom are inclusive edges.
    r.setLeft(std::min(r.left(), s.left()));
    r.setRight(std::max(r.right(), s.right()));
    r.setTop(std::min(r.top(), s.top()));
    r.setBottom(std::max(r.bottom(), s.bottom()));
}
