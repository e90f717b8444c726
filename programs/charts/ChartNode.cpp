/*
 * Chart elements are made through a registry of factory functions keyed by maintype, and create
 * returns null when none is registered. saveXml writes the element with its id, types, name, one
 * "param" per parameter and a workspace position. load reads the types and id back, builds the
 * element through the registry and fills it with readElement, deleting it when that fails.
 * Factories must be registered before load can build anything.
 */
#include "programs/charts/ChartNode.h"

#include "platform/XmlAccess.h"
#include "programs/charts/StateChart.h"

#include <QMap>

namespace {

bool isElementNamed(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// A decimal attribute within 0 to high; 0 when missing, unreadable or out of range.
unsigned readBounded(xmlNode* element, const char* name, unsigned high)
{
    bool ok = false;
    const long long value = attributeText(element, name).trimmed().toLongLong(&ok);
    // For example, " 42 " gives 42 after trimming, while "-1", "abc" and 70000 against a high of
    // 0xFFFF all give 0.
    return (ok && value >= 0 && value <= high) ? unsigned(value) : 0u;
}

} // namespace

QMap<unsigned short, ChartNodeFactory>& chartNodeFactories()
{
    // A function-local static, built on first use, so every registration and lookup share one map.
    static QMap<unsigned short, ChartNodeFactory> factories;
    return factories;
}

ChartNode::ChartNode(StateChart* chart, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : Node(canvas, id, type, chart), m_chart(chart)
{
}

NodeType ChartNode::nodeType()
{
    static NodeType base;
    // Built once, on the first call: the node base type plus the ChartElement flag. Later calls
    // return copies of it.
    if (base.needsBuild()) {
        base = Node::baseType();
        base.setFlags(NodeType::ChartElement);
    }
    return base;
}

void ChartNode::registerFactory(unsigned short maintype, ChartNodeFactory factory)
{
    // A second factory for the same maintype replaces the first.
    chartNodeFactories().insert(maintype, factory);
}

ChartNode* ChartNode::create(StateChart* chart, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    const ChartNodeFactory factory = chartNodeFactories().value(type.maintype(), nullptr);
    return factory ? factory(chart, canvas, type, id) : nullptr;
}

bool ChartNode::saveXml(xmlNode* parent)
{
    const NodeType* descriptor = type();
    // Maintype 1 is written as a "stateblock" element and all others as "node".
    // StateChart::loadElement checks this pairing when reading.
    xmlNode* element = addElement(parent, descriptor->maintype() == 1 ? "stateblock" : "node");
    writeAttribute(element, "id", static_cast<long long>(id()));
    writeAttribute(element, "maintype", static_cast<long long>(descriptor->maintype()));
    writeAttribute(element, "subtype", static_cast<long long>(descriptor->subtype()));
    addTextElement(element, "name", descriptor->name());
    const QMap<QString, QString> values = parameters();
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        xmlNode* parameter = addTextElement(element, "param", entry.value());
        writeAttribute(parameter, "name", entry.key());
    }
    // The position goes under workspace/position as x and y, the path that readElement requires.
    xmlNode* place = addElement(addElement(element, "workspace"), "position");
    writeAttribute(place, "x", position().x());
    writeAttribute(place, "y", position().y());
    return true;
}

ChartNode* ChartNode::load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart)
{
    // Unreadable or out-of-range values become 0. A damaged maintype therefore builds a Start
    // (maintype 0), and a damaged id gives 0, which addNode replaces with a fresh id.
    const auto maintype = static_cast<unsigned short>(readBounded(element, "maintype", 0xFFFF));
    const auto subtype = static_cast<unsigned short>(readBounded(element, "subtype", 0xFFFF));
    const unsigned id = readBounded(element, "id", 0x7FFFFFFF);
    // The name is left empty: the factories rebuild the descriptor from their own nodeType and
    // keep only the subtype.
    ChartNode* node = create(chart, canvas, NodeType(maintype, subtype, QString()), id);
    // A null node, from an unregistered maintype, passes through as null.
    if (node && !node->readElement(element)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool ChartNode::readElement(xmlNode* element)
{
    xmlNode* nameElement = childElement(element, QStringLiteral("name"));
    xmlNode* place = childElement(childElement(element, QStringLiteral("workspace")), QStringLiteral("position"));
    // Both the name and the position are required; either one missing fails the element.
    if (!nameElement || !place)
        return false;
    setName(elementText(nameElement));
    const int x = intAttribute(place, "x");
    const int y = intAttribute(place, "y");
    // Coordinates must be positive, so a position of (0, 5) is refused.
    if (x <= 0 || y <= 0)
        return false;
    move(QPoint(x, y));
    QMap<QString, QString> values;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isElementNamed(child, "param"))
            continue;
        const QString key = attributeText(child, "name");
        // A param without a name fails the whole element. For a repeated name, the last value
        // wins.
        if (key.isEmpty())
            return false;
        values.insert(key, elementText(child));
    }
    // setParameters is called only when at least one param was read; otherwise the element keeps
    // what its constructor set.
    if (!values.isEmpty())
        setParameters(values);
    return true;
}
