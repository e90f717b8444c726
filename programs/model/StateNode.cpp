/*
 * Saves and loads a function block as a "node" XML element and manages the block's dialog. load
 * reads the type attributes, creates the block through the registered factory, then reads the
 * name, workspace geometry, parameters and slot settings in that order, deleting the block on
 * failure. m_dialog is atomic so any thread can see whether a dialog is open. A closed dialog
 * whose deletion is still posted is tracked by a QPointer, so deleteDialog can remove it at once
 * without deleting it twice.
 */
#include "programs/model/StateNode.h"

#include "platform/ThreadHandOver.h"
#include "platform/XmlAccess.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/dialogs/NodeDialogUpdateEvent.h"
#include "programs/documents/State.h"
#include "programs/model/DataSlot.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/Slot.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>

#include <algorithm>

namespace {

xmlNode* addChild(xmlNode* parent, const char* name)
{
    // The new child has no namespace and no content.
    return xmlNewChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name), nullptr);
}

// A decimal number; 0 when missing or not a number.
long long readInteger(xmlNode* element, const QString& name, bool* ok = nullptr)
{
    // ok lets a caller tell a stored 0 from a missing or malformed value, as load does for
    // maintype.
    bool valid = false;
    const long long value = attributeText(element, name).toLongLong(&valid);
    if (ok)
        *ok = valid;
    return valid ? value : 0;
}

float readFloat(xmlNode* element, const QString& name)
{
    bool valid = false;
    // The same rule as readInteger: missing or unparsable text gives 0.0.
    const float value = attributeText(element, name).toFloat(&valid);
    return valid ? value : 0.0f;
}

// The text of the element's first child; a null string when it has none.
QString firstChildText(xmlNode* element)
{
    xmlNode* child = element->children;
    // Only a text or CDATA first child counts; an empty param or one whose first child is an
    // element gives a null string.
    if (!child || (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE))
        return QString();
    return elementText(child);
}

bool isElementNamed(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

QString slotElementName(int side, int index)
{
    // Example: side 2, index 3 gives "s2c3".
    return QStringLiteral("s%1c%2").arg(side).arg(index);
}

// Indexed by side minus one, in SlotSpec's Left, Right, Top, Bottom order.
const char* const sideCountNames[4] = {"nleft", "nright", "ntop", "nbottom"};

QString formatParameter(float value)
{
    // Six significant digits in g format: 0.1f becomes "0.1", 1234567 becomes "1.23457e+06".
    return QString::number(double(value), 'g', 6);
}

} // namespace

// The dialog size starts invalid (-1,-1) and m_dialogWasOpen false, so restore ignores the
// geometry until a loaded dialog element sets both.
StateNode::StateNode(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : Node(canvas, id, type, owner), m_dialogSize(-1, -1), m_stateOwner(owner)
{
}

StateNode::~StateNode()
{
    // Derived members are already gone here; a second call after a derived destructor's call finds
    // both pointers empty and does nothing.
    deleteDialog();
}

void StateNode::dialogClosed()
{
    // Other threads calling dialog() see null from here on; the QPointer becomes null by itself
    // once the posted deletion runs.
    m_closedDialog = m_dialog.exchange(nullptr);
}

// A closed dialog is deleted from the event loop; the block may go before that, and the
// dialog must never reach a block that no longer exists.
void StateNode::deleteDialog()
{
    // An open dialog is handed to closeForBlockDeletion; only a dialog already closed is deleted
    // here.
    if (NodeDialog* open = m_dialog.exchange(nullptr))
        open->closeForBlockDeletion();
    // A null QPointer means the posted deletion already ran, so nothing is deleted twice; clearing
    // before delete keeps the pointer from ever naming a destroyed dialog.
    if (NodeDialog* closed = m_closedDialog.data()) {
        m_closedDialog.clear();
        delete closed;
    }
}

void StateNode::customEvent(QEvent* event)
{
    // Every custom event goes to receiveHandOver first; only dialog update events are passed on,
    // synchronously, to the dialog open at that moment.
    receiveHandOver(event);
    if (event->type() != NodeDialogUpdateEvent::eventType)
        return;
    if (NodeDialog* open = dialog())
        QCoreApplication::sendEvent(open, event);
}

NodeType StateNode::baseType()
{
    static NodeType base;
    // Built once from Node's base descriptor with the function-block flag; each call returns a
    // copy.
    if (base.needsBuild()) {
        base = Node::baseType();
        base.setFlags(NodeType::FunctionBlock);
    }
    return base;
}

StateNode* StateNode::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    // An unregistered maintype finds the null default, so no block is created.
    const NodeFactory factory = nodeFactories().value(type.maintype(), nullptr);
    return factory ? factory(owner, canvas, type, id) : nullptr;
}

void StateNode::showDialog(QWidget* parent, bool restore)
{
    // restore only reopens a dialog recorded as open in the loaded file.
    if (restore && !m_dialogWasOpen)
        return;
    // A user request for an open dialog draws attention to it; restore leaves it alone.
    if (NodeDialog* open = dialog()) {
        if (!restore)
            open->showAttention();
        return;
    }
    NodeDialog* created = createDialog(parent);
    m_dialog.store(created);
    // createDialog may return null; then nothing is shown.
    if (!created)
        return;
    if (!restore)
        created->setWindowTitle(type()->name());
    created->show();
    // The saved geometry is applied after show; load has already clamped it into the dialog area.
    if (restore) {
        created->move(m_dialogPos);
        created->resize(m_dialogSize);
    }
}

NodeDialog* StateNode::createDialog(QWidget* parent)
{
    return new NodeDialog(parent, this, {NodeDialog::ScalePage, NodeDialog::SettingsPage});
}

bool StateNode::saveXml(xmlNode* parent)
{
    const NodeType* descriptor = type();
    xmlNode* element = addChild(parent, "node");
    writeAttribute(element, "id", static_cast<long long>(id()));
    writeAttribute(element, "maintype", static_cast<long long>(descriptor->maintype()));
    writeAttribute(element, "subtype", static_cast<long long>(descriptor->subtype()));
    writeAttribute(element, "identifier", descriptor->identifier());
    // Written as 1 or 0; readElement treats any value but "0" as active.
    writeAttribute(element, "active", isActive() ? 1 : 0);
    addTextElement(element, "name", descriptor->name());
    const QMap<QString, QString> values = parameters();
    // One param element per entry, in key order because the map is a QMap.
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        xmlNode* parameter = addTextElement(element, "param", entry.value());
        writeAttribute(parameter, "name", entry.key());
    }
    writeWorkspace(element);
    writeSlots(element);
    return true;
}

void StateNode::writeWorkspace(xmlNode* element) const
{
    xmlNode* workspace = addChild(element, "workspace");
    xmlNode* place = addChild(workspace, "position");
    writeAttribute(place, "x", position().x());
    writeAttribute(place, "y", position().y());
    QPoint dialogPlace = m_dialogPos;
    QSize dialogExtent = m_dialogSize;
    // An open dialog writes its live geometry; a closed one writes the loaded geometry only while
    // it was open in the file and the state is not ready.
    if (const NodeDialog* open = dialog()) {
        dialogPlace = open->pos();
        dialogExtent = open->size();
    } else if (!m_dialogWasOpen || m_stateOwner->isReady()) {
        // Until the program window is shown nobody could re-open a loaded dialog, so its
        // geometry is kept rather than lost; once it is, a closed dialog writes nothing.
        return;
    }
    xmlNode* dialogElement = addChild(workspace, "dialog");
    writeAttribute(dialogElement, "x", dialogPlace.x());
    writeAttribute(dialogElement, "y", dialogPlace.y());
    writeAttribute(dialogElement, "width", dialogExtent.width());
    writeAttribute(dialogElement, "height", dialogExtent.height());
}

void StateNode::writeSlots(xmlNode* element) const
{
    const NodeType* descriptor = type();
    xmlNode* slotsElement = addChild(element, "slots");
    for (int side = SlotSpec::Left; side <= SlotSpec::Bottom; ++side)
        writeAttribute(slotsElement, sideCountNames[side - 1], static_cast<long long>(descriptor->slotCount(side)));
    for (unsigned n = 0; n < descriptor->slotCount(); ++n) {
        const SlotSpec& spec = descriptor->slotSpecAt(n);
        Slot* slotItem = slot(spec.side(), spec.index());
        const DataSlot* data = dynamic_cast<const DataSlot*>(slotItem);
        xmlNode* setting = addChild(slotsElement, slotElementName(spec.side(), spec.index()).toUtf8().constData());
        // Slots that are not data slots still get an element, with func 0 and zero parameters.
        writeAttribute(setting, "func", data ? data->transform() : 0);
        static const char* const parameterNames[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            writeAttribute(setting, parameterNames[i], formatParameter(data ? data->parameter(i) : 0.0f));
    }
}

StateNode* StateNode::load(QGraphicsScene* canvas, xmlNode* element, State* owner)
{
    bool maintypeValid = false;
    const long long storedMaintype = readInteger(element, QStringLiteral("maintype"), &maintypeValid);
    // maintype must parse and lie in 1 to 0xFFFF; anything else yields no block.
    if (!maintypeValid || storedMaintype <= 0 || storedMaintype > 0xFFFF)
        return nullptr;
    const long long storedSubtype = readInteger(element, QStringLiteral("subtype"));
    const long long storedId = readInteger(element, QStringLiteral("id"));
    unsigned maintype = 0;
    unsigned subtype = 0;
    // A subtype outside 16 bits becomes 0; the mapped pair, not the stored one, picks the factory
    // and descriptor.
    mapLegacyNodeType(unsigned(storedMaintype),
                      storedSubtype >= 0 && storedSubtype <= 0xFFFF ? unsigned(storedSubtype) : 0u, maintype, subtype);
    const NodeType descriptor(static_cast<unsigned short>(maintype), static_cast<unsigned short>(subtype),
                              attributeText(element, QStringLiteral("identifier")));
    // An id outside 1 to 0x7FFFFFFF, or a missing one, becomes 0.
    const unsigned id = storedId > 0 && storedId <= 0x7FFFFFFF ? unsigned(storedId) : 0u;
    StateNode* block = create(owner, canvas, descriptor, id);
    if (!block)
        return nullptr;
    if (!block->readElement(element)) {
        // A block that fails to read is deleted here, so the caller only ever gets a complete
        // block or null.
        delete block;
        return nullptr;
    }
    return block;
}

bool StateNode::readElement(xmlNode* element)
{
    // A missing attribute reads as empty, which is not "0", so the block loads active.
    setActive(attributeText(element, QStringLiteral("active")) != QLatin1String("0"));
    xmlNode* nameElement = childElement(element, QStringLiteral("name"));
    if (!nameElement)
        return false;
    setName(elementText(nameElement));
    // Steps run in order and stop at the first failure.
    return readWorkspace(element) && readParameters(element) && readSlots(element);
}

bool StateNode::readWorkspace(xmlNode* element)
{
    xmlNode* workspace = childElement(element, QStringLiteral("workspace"));
    xmlNode* place = childElement(workspace, QStringLiteral("position"));
    if (!place)
        return false;
    const long long x = readInteger(place, QStringLiteral("x"));
    const long long y = readInteger(place, QStringLiteral("y"));
    // A position of 0 or less on either axis, including a missing one, rejects the node.
    if (x <= 0 || y <= 0 || x > 0x7FFFFFFF || y > 0x7FFFFFFF)
        return false;
    move(QPoint(int(x), int(y)));
    if (xmlNode* dialogElement = childElement(workspace, QStringLiteral("dialog")))
        readDialogGeometry(dialogElement);
    return true;
}

void StateNode::readDialogGeometry(xmlNode* dialogElement)
{
    auto read = [&](const char* name, long long low, long long high) {
        // Example: a stored width of 5000 becomes 2000, a missing width becomes 120, and x 1900
        // with width 300 is clamped to 1700.
        return int(qBound(low, readInteger(dialogElement, QLatin1String(name)), high));
    };
    const int width = read("width", minimumDialogWidth, dialogAreaSize);
    const int height = read("height", minimumDialogHeight, dialogAreaSize);
    m_dialogSize = QSize(width, height);
    m_dialogPos = QPoint(read("x", 0, dialogAreaSize - width), read("y", 0, dialogAreaSize - height));
    // This is what lets showDialog with restore reopen the dialog.
    m_dialogWasOpen = true;
}

bool StateNode::readParameters(xmlNode* element)
{
    QMap<QString, QString> values;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isElementNamed(child, "param"))
            continue;
        const QString key = attributeText(child, QStringLiteral("name"));
        // A param without a name fails the whole node; for a repeated name the later value wins.
        if (key.isEmpty())
            return false;
        values.insert(key, firstChildText(child));
    }
    // With no params the block keeps its defaults; updateConstView runs either way.
    if (!values.isEmpty())
        setParameters(values);
    updateConstView();
    return true;
}

bool StateNode::readSlots(xmlNode* element)
{
    xmlNode* slotsElement = childElement(element, QStringLiteral("slots"));
    // A node element without slots keeps the type's slots and their settings.
    if (!slotsElement)
        return true;
    for (int side = SlotSpec::Left; side <= SlotSpec::Bottom; ++side) {
        // Counts are only ever raised, up to the limit: a damaged count costs no block.
        const long long stored = std::min(readInteger(slotsElement, QLatin1String(sideCountNames[side - 1])),
                                          static_cast<long long>(maximumSlotsPerSide));
        // Example: a stored 500 is cut to 100; a stored 2 on a side that already has 3 leaves 3,
        // as does a negative or missing count.
        if (stored > type()->slotCount(side))
            setSlotCount(side, unsigned(stored));
    }
    // The loop runs after the counts are raised, so added slots also get their settings; a slot
    // without a matching element keeps its own.
    for (unsigned n = 0; n < unsigned(slotList().size()); ++n) {
        Slot* slotItem = slotAt(n);
        DataSlot* data = dynamic_cast<DataSlot*>(slotItem);
        if (!data)
            continue;
        xmlNode* setting =
            childElement(slotsElement, slotElementName(slotItem->spec().side(), slotItem->spec().index()));
        if (!setting)
            continue;
        // A missing func reads as 0, and missing parameters read as 0.0.
        data->setTransform(int(readInteger(setting, QStringLiteral("func"))));
        static const char* const parameterNames[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            data->setParameter(i, readFloat(setting, QLatin1String(parameterNames[i])));
    }
    return true;
}
