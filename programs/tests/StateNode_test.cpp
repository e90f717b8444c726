/*
 * Checks how a program node is read from and written to workspace XML, and also tests the XML
 * helper functions and the block factory registry. The NodeElement fixture loads model text
 * through a StateManager and keeps every loaded program so that TearDown can unregister and delete
 * it. It turns a block back into text by saving it under a fresh model root and serializing that
 * document. Most tests start from blockWith's node element and change one attribute or child by
 * text replacement. They then check either the loaded block or the failure of the whole load.
 */
#include "programs/tests/program_helper.h"

#include "platform/XmlAccess.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/model/DataSlot.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/StateNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NodeElement : public ::testing::Test
{
protected:
    void SetUp() override { registerTestBlocks(); }

    void TearDown() override
    {
        for (State* program : loaded) {
            manager.remove(program);
            delete program;
        }
    }

    // Each program that loads is remembered, including those from tests that expect a failure
    // elsewhere, so that TearDown can free it.
    State* load(const QString& body)
    {
        State* program = loadProgram(manager, workspace::model(body));
        if (program)
            loaded.append(program);
        return program;
    }

    // Returns null unless the program loaded with exactly one node. The cast assumes that this
    // node is a RecordingBlock.
    RecordingBlock* loadOne(const QString& nodeText)
    {
        State* program = load(nodeText);
        if (!program || program->nodes().size() != 1)
            return nullptr;
        return static_cast<RecordingBlock*>(program->nodes().first());
    }

    // The node element the block writes, as text.
    static QByteArray written(StateNode* block)
    {
        xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("model"));
        xmlDocSetRootElement(document, root);
        // This is EXPECT rather than ASSERT because an ASSERT can only appear in a void function,
        // and this helper returns the text.
        EXPECT_TRUE(block->saveXml(root));
        const QByteArray text = WorkspaceFile::serialize(document);
        xmlFreeDoc(document);
        return text;
    }

    StateManager manager;
    QList<State*> loaded;
};

// Builds a node element with id 5, the RecordingBlock kind, position (60, 66) and the name block.
// Tests change it by replacing pieces of its text.
QString blockWith(const QString& inner, const QString& attributes = QString())
{
    return workspace::node(5, RecordingBlock::kind, 60, 66, QStringLiteral("block"), inner, attributes);
}

} // namespace

// The block is written with id 1 although it was loaded with id 4. Parameters come out sorted by
// key, followed by the position and then one element per slot, named by side and index.
TEST_F(NodeElement, WritesItsItemsInOrder)
{
    RecordingBlock* block = loadOne(workspace::node(4, RecordingBlock::kind, 60, 66, QStringLiteral("Adder")));
    ASSERT_TRUE(block);
    block->parameterMap = {{QStringLiteral("zeta"), QStringLiteral("2")},
                           {QStringLiteral("alpha"), QStringLiteral("1")}};
    auto* input = dynamic_cast<DataSlot*>(block->slot(SlotSpec::Left, 1));
    ASSERT_TRUE(input);
    // Left slot 1 is the second left slot and is written as s1c1. Parameters 0 to 3 are written as
    // a to d, so the untouched parameter 2 stays 0.
    input->setTransform(2);
    input->setParameter(0, 3.14159265f);
    input->setParameter(1, 0.5f);
    input->setParameter(3, 1234567.0f);

    const QByteArray text = written(block);
    // Floats are written with six significant digits, so 3.14159265 becomes 3.14159 and 1234567
    // becomes 1.23457e+06.
    const QByteArray expected = "<node id=\"1\" maintype=\"200\" subtype=\"0\" identifier=\"\" active=\"1\">\n"
                                "    <name>Adder</name>\n"
                                "    <param name=\"alpha\">1</param>\n"
                                "    <param name=\"zeta\">2</param>\n"
                                "    <workspace>\n"
                                "      <position x=\"60\" y=\"66\"/>\n"
                                "    </workspace>\n"
                                "    <slots nleft=\"2\" nright=\"1\" ntop=\"0\" nbottom=\"0\">\n"
                                "      <s1c0 func=\"0\" a=\"0\" b=\"0\" c=\"0\" d=\"0\"/>\n"
                                "      <s1c1 func=\"2\" a=\"3.14159\" b=\"0.5\" c=\"0\" d=\"1.23457e+06\"/>\n"
                                "      <s2c0 func=\"0\" a=\"0\" b=\"0\" c=\"0\" d=\"0\"/>\n"
                                "    </slots>\n"
                                "  </node>";
    EXPECT_TRUE(text.contains(expected)) << text.constData();
}

// Stored slot settings are read back by slot element name, and attributes left out read as 0. A
// slot element beyond the slot counts, such as s9c9, is ignored without failing the load.
TEST_F(NodeElement, ReadsWhatItWrites)
{
    const QString inner =
        QStringLiteral("<param name=\"gain\">2.5</param><param name=\"empty\"/><param name=\"gain\">7</param>"
                       "<slots nleft=\"4\" nright=\"1\"><s1c0 func=\"2\" a=\"0.5\" b=\"1\"/><s1c3 func=\"1\" d=\"-2\"/>"
                       "<s9c9 func=\"3\"/></slots>");
    RecordingBlock* block = loadOne(blockWith(inner));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->type()->leftSlotCount(), 4u) << "stored count above the kind's raises it";
    EXPECT_EQ(block->parameterMap.value(QStringLiteral("gain")), QStringLiteral("7"))
        << "a repeated key keeps the later value";
    EXPECT_TRUE(block->parameterMap.contains(QStringLiteral("empty")));
    // A param element with no text is kept as a key with a null value rather than being left out.
    EXPECT_TRUE(block->parameterMap.value(QStringLiteral("empty")).isNull());

    auto* first = dynamic_cast<DataSlot*>(block->slot(SlotSpec::Left, 0));
    auto* fourth = dynamic_cast<DataSlot*>(block->slot(SlotSpec::Left, 3));
    ASSERT_TRUE(first && fourth);
    EXPECT_EQ(first->transform(), 2);
    EXPECT_EQ(first->parameter(0), 0.5f);
    EXPECT_EQ(first->parameter(1), 1.0f);
    EXPECT_EQ(first->parameter(2), 0.0f);
    EXPECT_EQ(first->parameter(3), 0.0f);
    EXPECT_EQ(fourth->transform(), 1);
    EXPECT_EQ(fourth->parameter(3), -2.0f);
}

// The kind gives two left slots and one right slot, so stored counts of 1 and 0 leave both
// unchanged.
TEST_F(NodeElement, StoredCountsNeverLowerTheKindsCounts)
{
    RecordingBlock* block = loadOne(blockWith(QStringLiteral("<slots nleft=\"1\" nright=\"0\"/>")));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->type()->leftSlotCount(), 2u);
    EXPECT_EQ(block->type()->rightSlotCount(), 1u);
}

// Both the huge count and the count just past the limit end at maximumSlotsPerSide.
TEST_F(NodeElement, StoredCountsAboveTheLimitAreClampedToIt)
{
    RecordingBlock* block = loadOne(blockWith(QStringLiteral("<slots nleft=\"100000\" nright=\"101\"/>")));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->type()->leftSlotCount(), StateNode::maximumSlotsPerSide);
    EXPECT_EQ(block->type()->rightSlotCount(), StateNode::maximumSlotsPerSide);
}

// Only the exact text 0 makes a node inactive; a missing attribute, yes and 00 all leave it
// active.
TEST_F(NodeElement, ActiveUnlessTheAttributeIsExactlyZero)
{
    struct Case
    {
        QString attributes;
        bool active;
    };
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral(" active=\"0\""), false},
        {QStringLiteral(" active=\"yes\""), true},
        {QStringLiteral(" active=\"00\""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes.toStdString());
        QString text = blockWith(QString());
        // The first case, with empty attributes, removes the attribute altogether.
        text.replace(QStringLiteral(" active=\"1\""), c.attributes);
        RecordingBlock* block = loadOne(text);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->isActive(), c.active);
    }
}

// On load, maintype 39 with subtype 1 is mapped to OrGateStandIn::kind with subtype 0.
TEST_F(NodeElement, LegacyMaintype39LoadsTheGateThatReplacedIt)
{
    QString text = blockWith(QString());
    text.replace(QStringLiteral("maintype=\"200\" subtype=\"0\""), QStringLiteral("maintype=\"39\" subtype=\"1\""));
    State* program = load(text);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->nodes().size(), 1);
    const NodeType* type = program->nodes().first()->type();
    EXPECT_EQ(type->maintype(), OrGateStandIn::kind);
    EXPECT_EQ(type->subtype(), 0);
}

// A name and a parameter full of XML special characters are written out, cut back out of the
// serialized text and loaded again, and both come back unchanged.
TEST_F(NodeElement, MarkupInNamesAndParametersSurvives)
{
    const QString name = QStringLiteral("a < b && c > \"d\" 'e' ümlaut");
    RecordingBlock* block = loadOne(blockWith(QString()));
    ASSERT_TRUE(block);
    block->setName(name);
    block->parameterMap.insert(QStringLiteral("text"), QStringLiteral("<tag attr=\"x\">&amp;</tag>"));
    const QByteArray text = written(block);
    QString body = QString::fromUtf8(text);
    // Keeps the text from the first node element up to, but not including, the closing model tag,
    // so that it can be wrapped in a new model.
    body = body.mid(body.indexOf(QStringLiteral("<node")));
    body.chop(body.size() - body.lastIndexOf(QStringLiteral("</model>")));
    RecordingBlock* again = loadOne(body);
    ASSERT_TRUE(again) << text.constData();
    EXPECT_EQ(again->type()->name(), name);
    EXPECT_EQ(again->parameterMap.value(QStringLiteral("text")), QStringLiteral("<tag attr=\"x\">&amp;</tag>"));
}

// Stored dialog geometry is clamped into the dialog area. In the second case, x -50 becomes 0,
// width 10 rises to 120 and height 99999 falls to 2000, and with that height y 5000 ends at 0. In
// the third case, the missing size reads as 120 by 60, x 1990 ends at 1880 so that x plus width is
// 2000, and the unreadable y reads as 0.
TEST_F(NodeElement, DialogGeometryIsKeptInsideTheDialogArea)
{
    struct Case
    {
        QString dialog;
        QPoint position;
        QSize size;
    };
    const Case cases[] = {
        {QStringLiteral("x=\"40\" y=\"60\" width=\"200\" height=\"120\""), {40, 60}, {200, 120}},
        {QStringLiteral("x=\"-50\" y=\"5000\" width=\"10\" height=\"99999\""), {0, 0}, {120, 2000}},
        {QStringLiteral("x=\"1990\" y=\"abc\""), {1880, 0}, {120, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.toStdString());
        QString text = blockWith(QString());
        text.replace(QStringLiteral("</workspace>"), QStringLiteral("<dialog %1/></workspace>").arg(c.dialog));
        RecordingBlock* block = loadOne(text);
        ASSERT_TRUE(block);
        EXPECT_TRUE(block->dialogWasOpen());
        EXPECT_EQ(block->dialogPos(), c.position);
        EXPECT_EQ(block->dialogSize(), c.size);
        // Without a program window nobody could re-open the dialog: the geometry is
        // written back rather than lost.
        EXPECT_TRUE(written(block).contains(QStringLiteral("<dialog x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                                                .arg(c.position.x())
                                                .arg(c.position.y())
                                                .arg(c.size.width())
                                                .arg(c.size.height())
                                                .toUtf8()));
    }
    // A block loaded without a dialog element writes none back.
    RecordingBlock* closed = loadOne(blockWith(QString()));
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->dialogWasOpen());
    EXPECT_FALSE(written(closed).contains("<dialog"));
}

// Each case damages one part of the second node. The file still fails as a whole even though a
// good node comes first, and the manager is left empty.
TEST_F(NodeElement, FailuresFailTheWholeFile)
{
    struct Case
    {
        const char* name;
        QString from, to;
    };
    const Case cases[] = {
        {"maintype 0", QStringLiteral("maintype=\"200\""), QStringLiteral("maintype=\"0\"")},
        {"maintype missing", QStringLiteral("maintype=\"200\""), QString()},
        {"maintype not a number", QStringLiteral("maintype=\"200\""), QStringLiteral("maintype=\"2OO\"")},
        {"maintype beyond 16 bits", QStringLiteral("maintype=\"200\""), QStringLiteral("maintype=\"65736\"")},
        {"no such kind", QStringLiteral("maintype=\"200\""), QStringLiteral("maintype=\"7\"")},
        {"legacy 39 with subtype 3", QStringLiteral("maintype=\"200\" subtype=\"0\""),
         QStringLiteral("maintype=\"39\" subtype=\"3\"")},
        {"no name", QStringLiteral("<name>block</name>"), QString()},
        {"no workspace", QStringLiteral("<workspace><position x=\"60\" y=\"66\"/></workspace>"), QString()},
        {"no position", QStringLiteral("<position x=\"60\" y=\"66\"/>"), QString()},
        {"x zero", QStringLiteral("x=\"60\""), QStringLiteral("x=\"0\"")},
        {"y negative", QStringLiteral("y=\"66\""), QStringLiteral("y=\"-6\"")},
        {"x missing", QStringLiteral("x=\"60\""), QString()},
        {"y not a number", QStringLiteral("y=\"66\""), QStringLiteral("y=\"6a\"")},
        {"param without name", QStringLiteral("<name>block</name>"),
         QStringLiteral("<name>block</name><param>1</param>")},
        {"param with empty name", QStringLiteral("<name>block</name>"),
         QStringLiteral("<name>block</name><param name=\"\">1</param>")},
    };
    // The good node has id 1 at (120, 66), separate from the damaged block's id 5.
    const QString good = workspace::node(1, RecordingBlock::kind, 120, 66);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString bad = blockWith(QString());
        // Stops a case whose search text no longer occurs: such a case would load the unchanged
        // block and check nothing.
        ASSERT_TRUE(bad.contains(c.from));
        bad.replace(c.from, c.to);
        EXPECT_EQ(load(good + bad), nullptr);
        EXPECT_TRUE(manager.isEmpty()) << "a failed load reserves no id";
    }
    EXPECT_TRUE(load(good + blockWith(QString()))) << "the unchanged file loads";
}

// Unknown elements, comments, a slot index past the counts and unknown children of slots do not
// make the load fail.
TEST_F(NodeElement, IgnoresWhatItDoesNotKnow)
{
    const QString inner = QStringLiteral("<colour>red</colour><!-- note --><slots><s1c7 func=\"1\"/><bogus/></slots>");
    EXPECT_TRUE(loadOne(blockWith(inner)));
}

// attributeText decodes entities and returns empty text for an empty or missing attribute and for
// a null node. childElement skips comments and text and returns the first matching element, or
// null when there is none or the parent is null.
TEST(XmlAccess, AttributesAndChildElements)
{
    WorkspaceFile file;
    ASSERT_TRUE(file.parse(
        "<model type=\"state\" empty=\"\" text=\"&lt;&#252;&gt;\"><!--c--><info/>x<node/><node id=\"2\"/></model>"));
    xmlNode* root = file.root();
    EXPECT_EQ(attributeText(root, QStringLiteral("type")), QStringLiteral("state"));
    EXPECT_EQ(attributeText(root, QStringLiteral("text")), QStringLiteral("<\u00fc>"));
    EXPECT_TRUE(attributeText(root, QStringLiteral("empty")).isEmpty());
    EXPECT_TRUE(attributeText(root, QStringLiteral("missing")).isEmpty());
    EXPECT_TRUE(attributeText(nullptr, QStringLiteral("type")).isEmpty());
    xmlNode* node = childElement(root, QStringLiteral("node"));
    ASSERT_TRUE(node);
    EXPECT_TRUE(attributeText(node, QStringLiteral("id")).isEmpty()) << "the first of two";
    EXPECT_EQ(childElement(root, QStringLiteral("net")), nullptr);
    EXPECT_EQ(childElement(nullptr, QStringLiteral("node")), nullptr);
}

// Maintype 7 has no registered factory, so create returns null, while RecordingBlock's kind maps
// to its own create function.
TEST(BlockRegistry, LooksUpFactoriesByMaintype)
{
    registerTestBlocks();
    EXPECT_EQ(StateNode::create(nullptr, nullptr, NodeType(7, 0, QString()), 1), nullptr);
    EXPECT_EQ(nodeFactories().value(RecordingBlock::kind), &RecordingBlock::create);

    // A second nodeType call matches the first in slot and subtype counts.
    const NodeType first = RecordingBlock::nodeType();
    const NodeType second = RecordingBlock::nodeType();
    EXPECT_EQ(second.slotCount(), first.slotCount()) << "a second call builds nothing again";
    EXPECT_EQ(second.subtypeCount(), first.subtypeCount());
    EXPECT_EQ(second.flags(), 5u);

    EXPECT_EQ(StateNode::baseType().flags(), 1u);
    EXPECT_EQ(StateNode::baseType().subtypeCount(), 0u);
    // Node's base type still needs a build and has no flags, unlike StateNode's base type.
    EXPECT_TRUE(Node::baseType().needsBuild());
    EXPECT_EQ(Node::baseType().flags(), 0u);
}

// Only maintype 39 with subtypes 0 to 2 is remapped, to 48, 49 and 50 with subtype 0; every other
// pair comes back unchanged.
TEST(BlockRegistry, MapsLegacyMaintypes)
{
    struct Case
    {
        unsigned maintype, subtype, newMaintype, newSubtype;
    };
    const Case cases[] = {{39, 0, 48, 0}, {39, 1, 49, 0}, {39, 2, 50, 0}, {39, 3, 39, 3}, {48, 2, 48, 2}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // Both outputs start at 1234, so a pair the function leaves unwritten shows up as a
        // mismatch.
        unsigned maintype = 1234;
        unsigned subtype = 1234;
        mapLegacyNodeType(c.maintype, c.subtype, maintype, subtype);
        EXPECT_EQ(maintype, c.newMaintype) << c.maintype << "/" << c.subtype;
        EXPECT_EQ(subtype, c.newSubtype) << c.maintype << "/" << c.subtype;
    }
}
