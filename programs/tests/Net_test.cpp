// Nets: drawing, join rules, the net element, and splitting, merging and pruning.
#include "platform/XmlAccess.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Slot.h"
#include "programs/tests/spine_helper.h"

#include <QGraphicsScene>
#include <QSet>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Prefix that refusals put before their reason, both in statusText and in the shell's last
// message.
const QString denied = QStringLiteral("Connection denied: ");

struct XmlDocDeleter
{
    // Lets unique_ptr free a libxml document with xmlFreeDoc when it goes out of scope.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Names of the element children in document order; text, whitespace and comment nodes are skipped,
// so the saved order can be compared as a list.
QStringList childNames(xmlNode* element)
{
    QStringList names;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            names << QString::fromUtf8(reinterpret_cast<const char*>(child->name));
    }
    return names;
}

XmlDoc parse(const QByteArray& text)
{
    // Recover mode lets broken or truncated text give a partial tree where libxml can; errors and
    // warnings are silenced and network access is off. The result is null when nothing can be
    // parsed.
    return XmlDoc(xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET));
}

// Every line joins docks of its net and is listed by both; lines form one tree.
void expectConsistent(const Net* net)
{
    // Collects every dock of the net: source slots, target slots and points.
    QSet<const NetDock*> docks;
    for (const Slot* slot : net->sources())
        docks.insert(slot);
    for (const Slot* slot : net->targets())
        docks.insert(slot);
    for (const NetPoint* point : net->points())
        docks.insert(point);
    for (const NetLine* line : net->lines()) {
        // Each end of every line must be a dock of this net and must list the line itself, and the
        // line must point back to this net.
        ASSERT_TRUE(docks.contains(line->start()));
        ASSERT_TRUE(docks.contains(line->end()));
        EXPECT_TRUE(line->start()->lines().contains(const_cast<NetLine*>(line)));
        EXPECT_TRUE(line->end()->lines().contains(const_cast<NetLine*>(line)));
        EXPECT_EQ(line->net(), net);
    }
    // The count matches a tree: n docks take n - 1 lines, so the branched net with 3 slots and 2
    // points has 4 lines; one more line would close a cycle.
    EXPECT_EQ(net->lines().size(), docks.size() - 1);
}

// Fixture with one program holding three blocks; the shell records the last message sent to it.
class NetTest : public ::testing::Test
{
protected:
    RecordingShell shell;
    SpineTestProgram program;
    SpineTestNode* source = nullptr;
    SpineTestNode* sinkA = nullptr;
    SpineTestNode* sinkB = nullptr;

    void SetUp() override
    {
        // The source's right slot serves as the output; sinkA has two left slots, and sinkB has a
        // left slot plus a right slot that later tests use as a second output.
        source = program.place(spine::valueBlock(0, 1), QPoint(60, 120));
        sinkA = program.place(spine::valueBlock(2, 0), QPoint(360, 60));
        sinkB = program.place(spine::valueBlock(1, 1), QPoint(360, 240));
    }

    Slot* out() const { return source->slot(SlotSpec::Right, 0); }
    Slot* inA() const { return sinkA->slot(SlotSpec::Left, 0); }
    Slot* inB() const { return sinkB->slot(SlotSpec::Left, 0); }

    // Output to a junction at (180, 120), on to input A and, through a corner, to input B.
    Net* drawBranchedNet()
    {
        // Draws output → junction (180, 120) → input A as one net and adds it to the program, then
        // draws input B → corner (240, 240) → junction as a second net.
        Net* net = new Net(program.canvas(), &program);
        net->connectDock(out());
        net->addPoint(QPoint(180, 120));
        net->connectDock(inA());
        program.addNet(net);
        NetPoint* junction = net->points().first();
        Net* branch = new Net(program.canvas(), &program);
        branch->connectDock(inB());
        branch->addPoint(QPoint(240, 240));
        branch->connectDock(junction);
        // The branch is merged in at the junction, leaving one net of 3 slots, 2 points and 4
        // lines, which is what gets returned.
        program.mergeNet(branch, junction);
        return net;
    }

    QByteArray saved(const Net* net)
    {
        // The net is saved under a fresh root element, so its element is the root's only child.
        XmlDoc doc(xmlNewDoc(BAD_CAST "1.0"));
        xmlNode* root = xmlNewNode(nullptr, BAD_CAST "root");
        xmlDocSetRootElement(doc.get(), root);
        net->save(root);
        xmlChar* text = nullptr;
        int size = 0;
        // Indented UTF-8 dump; the libxml buffer is copied into the QByteArray and then freed.
        xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "UTF-8", 1);
        const QByteArray result(reinterpret_cast<const char*>(text), size);
        xmlFree(text);
        return result;
    }

    Net* loadFrom(const QByteArray& text)
    {
        XmlDoc doc = parse(text);
        if (!doc)
            return nullptr;
        // Loads the net element under the root with no id map, so nodeid values must be this
        // program's own block ids; text that does not parse gives null.
        return Net::load(program.canvas(), &program, childElement(xmlDocGetRootElement(doc.get()), "net"), nullptr);
    }

    QByteArray withSlots(const QString& body)
    {
        // Wraps slot, point and line elements in a net element with id 4 under a root element.
        return QStringLiteral("<root><net id=\"4\">%1</net></root>").arg(body).toUtf8();
    }

    QString slotXml(const Node* node, int side, int channel, int id)
    {
        // The side goes into the position attribute: these tests write 2 for a right-side output
        // and 1 for a left-side input. The id is the one that lines refer to.
        return QStringLiteral("<slot nodeid=\"%1\" channel=\"%2\" position=\"%3\" id=\"%4\"/>")
            .arg(node->id())
            .arg(channel)
            .arg(side)
            .arg(id);
    }
};

TEST_F(NetTest, DrawingAddsSlotsPointsAndLinesAndTellsTheBlocksOnce)
{
    Net net(program.canvas(), &program);
    net.connectDock(out());
    // Connecting the first dock starts drawing without telling the block yet; the line following
    // the mouse is the current line.
    EXPECT_EQ(source->connectionChanges, 0);
    ASSERT_NE(net.currentLine(), nullptr);
    // The corner snaps to the 6-pixel grid: 181 goes to 180 and 125 to 126.
    net.addPoint(QPoint(181, 125));
    net.addPoint(QPoint(240, 125));
    net.connectDock(inA());
    // Reaching the input ends drawing, so there is no current line, and each block is told of the
    // connection exactly once.
    EXPECT_EQ(net.currentLine(), nullptr);
    EXPECT_EQ(net.sources(), QList<Slot*>({out()}));
    EXPECT_EQ(net.targets(), QList<Slot*>({inA()}));
    ASSERT_EQ(net.points().size(), 2);
    EXPECT_EQ(net.points().at(0)->position(), QPoint(180, 126));
    EXPECT_EQ(net.points().at(0)->number(), 1u);
    EXPECT_EQ(net.points().at(1)->number(), 2u);
    // Two corners give three lines: output to corner 1, corner 1 to corner 2, and corner 2 to the
    // input.
    EXPECT_EQ(net.lines().size(), 3);
    EXPECT_EQ(net.lines().last()->endPoint(), inA()->position());
    EXPECT_EQ(source->connectionChanges, 1);
    EXPECT_EQ(sinkA->connectionChanges, 1);
    EXPECT_EQ(net.dataType(), 0x16);
    EXPECT_TRUE(net.hasType(0x06));
    EXPECT_FALSE(net.hasType(0x0A));
    expectConsistent(&net);
    EXPECT_FALSE(net.joinsNodeOf(inB()));
}

TEST_F(NetTest, StraightLineBackToTheSameBlockIsRecognised)
{
    Net net(program.canvas(), &program);
    net.connectDock(sinkB->slot(SlotSpec::Right, 0));
    // With only sinkB's output connected, a straight line to sinkB's own input would join the
    // block to itself; once a corner is added this no longer counts.
    EXPECT_TRUE(net.joinsNodeOf(inB()));
    net.addPoint(QPoint(420, 300));
    EXPECT_FALSE(net.joinsNodeOf(inB()));
    // A net without slots has data type 0, and only hasType(0) matches it.
    EXPECT_EQ(Net(program.canvas(), &program).dataType(), 0);
    EXPECT_TRUE(Net(program.canvas(), &program).hasType(0));
    EXPECT_FALSE(Net(program.canvas(), &program).hasType(0x02));
}

TEST_F(NetTest, JoinRulesOfLinesAndPoints)
{
    Net* net = drawBranchedNet();
    NetLine* line = net->lines().first();
    NetPoint* point = net->points().first();

    // A null net is accepted; the branched net cannot join itself, which lines and points both
    // refuse as a loop.
    EXPECT_TRUE(line->canConnect(nullptr));
    EXPECT_FALSE(line->canConnect(net));
    EXPECT_EQ(line->statusText(), denied + "Loop.");
    // setConnectable with the line's own net leaves the line marked as not connectable.
    line->setConnectable(net);
    EXPECT_FALSE(line->isConnectable());
    EXPECT_FALSE(point->canConnect(net));
    EXPECT_EQ(shell.lastMessage(), denied + "Loop.");

    SpineTestNode* vectors = program.place(spine::vectorBlock(1, 0), QPoint(600, 60));
    Net vectorNet(program.canvas(), &program);
    vectorNet.connectDock(vectors->slot(SlotSpec::Left, 0));
    // A point compares data types and refuses the vector input, while a line accepts the same net.
    EXPECT_FALSE(point->canConnect(&vectorNet));
    EXPECT_EQ(shell.lastMessage(), denied + "Incompatible datatypes.");
    EXPECT_TRUE(line->canConnect(&vectorNet)); // lines check no types
    EXPECT_EQ(shell.lastMessage(), QStringLiteral("Nets can be connected."));

    Net fromOutput(program.canvas(), &program);
    fromOutput.connectDock(sinkB->slot(SlotSpec::Right, 0));
    // This net starts at sinkB's output and the branched net already has the source's output, so
    // points and lines both refuse to join them.
    EXPECT_FALSE(point->canConnect(&fromOutput));
    EXPECT_EQ(shell.lastMessage(), denied + "Only one output per net.");
    EXPECT_FALSE(line->canConnect(&fromOutput));
    EXPECT_EQ(shell.lastMessage(), denied + "Only one output per net.");

    Net toSameInput(program.canvas(), &program);
    toSameInput.connectDock(inA());
    // A net starting at input A, which the branched net already holds, would connect that input
    // twice.
    EXPECT_FALSE(line->canConnect(&toSameInput));
    EXPECT_EQ(shell.lastMessage(), denied + "Double connection.");

    Net freshInput(program.canvas(), &program);
    freshInput.connectDock(sinkA->slot(SlotSpec::Left, 1));
    // sinkA's second input is in no net, so the point accepts it and reports so to the shell.
    EXPECT_TRUE(point->canConnect(&freshInput));
    EXPECT_EQ(shell.lastMessage(), QStringLiteral("Netpoint and net can be connected."));
}

TEST_F(NetTest, TransitionPointRefusesSlotsItAlreadyJoins)
{
    SpineTestNode* from = program.place(spine::transitionBlock(0, 1), QPoint(60, 420));
    SpineTestNode* to = program.place(spine::transitionBlock(1, 0), QPoint(60, 660));
    Net* net = new Net(program.canvas(), &program);
    // Transition blocks join bottom to top; this net runs from one block's bottom slot through a
    // point to the other's top slot.
    net->connectDock(from->slot(SlotSpec::Bottom, 0));
    net->addPoint(QPoint(60, 540));
    net->connectDock(to->slot(SlotSpec::Top, 0));
    program.addNet(net);
    Net again(program.canvas(), &program);
    again.connectDock(to->slot(SlotSpec::Top, 0));
    // A new net from that same top slot would join the slot to the point a second time.
    EXPECT_FALSE(net->points().first()->canConnect(&again));
    EXPECT_EQ(shell.lastMessage(), denied + "The new net connects to slots already connected to this netpoint.");
}

TEST_F(NetTest, PointsSnapToTheGridAndBoundTheNet)
{
    Net* net = drawBranchedNet();
    NetPoint* point = net->points().first();
    // moveTo snaps to the 6-pixel grid: 10 and 13 both go to 12, and 8 goes to 6.
    point->moveTo(QPoint(10, 13));
    EXPECT_EQ(point->position(), QPoint(12, 12));
    point->moveTo(QPoint(8, 8));
    EXPECT_EQ(point->position(), QPoint(6, 6));
    // Every line at the point follows the move, whichever of its ends the point is.
    for (NetLine* line : point->lines()) {
        const bool startsHere = line->start() == point;
        EXPECT_EQ(startsHere ? line->startPoint() : line->endPoint(), QPoint(6, 6));
    }

    Net lone(program.canvas(), &program);
    // A net without docks has a null bounding rectangle.
    EXPECT_EQ(lone.boundingRect(), QRect());
    const QRect bounds = net->boundingRect();
    for (const QPoint p : {out()->position(), inA()->position(), inB()->position(), QPoint(6, 6)})
        EXPECT_TRUE(bounds.contains(p));
    // The moved point at x 6 is now the leftmost dock, and input A is the rightmost.
    EXPECT_EQ(bounds.left(), 6);
    EXPECT_EQ(bounds.right(), inA()->position().x());
}

TEST_F(NetTest, SavedElementListsTargetsFirstWithIdsAfterThePoints)
{
    Net* net = drawBranchedNet();
    // Renumbering gives the two points the numbers 1 and 2, so the next number is 3.
    net->renumberPoints();
    XmlDoc doc = parse(saved(net));
    xmlNode* element = childElement(xmlDocGetRootElement(doc.get()), "net");
    ASSERT_NE(element, nullptr);
    // All three slots come first, then the two points, then the four lines.
    EXPECT_EQ(childNames(element),
              QStringList({"slot", "slot", "slot", "point", "point", "line", "line", "line", "line"}));
    xmlNode* firstSlot = childElement(element, "slot");
    // The first slot written is input A of sinkA, a target, saved with position 1 for its left
    // side.
    EXPECT_EQ(attributeText(firstSlot, "nodeid"), QString::number(sinkA->id()));
    EXPECT_EQ(attributeText(firstSlot, "channel"), QStringLiteral("0"));
    EXPECT_EQ(attributeText(firstSlot, "position"), QStringLiteral("1"));
    EXPECT_EQ(attributeText(firstSlot, "id"), QStringLiteral("3")); // next point number
    EXPECT_EQ(attributeText(childElement(element, "point"), "id"), QStringLiteral("1"));
    EXPECT_EQ(attributeText(childElement(element, "point"), "x"), QStringLiteral("180"));
    // The net element carries the net's own id.
    EXPECT_EQ(attributeText(element, "id"), QString::number(net->id()));
}

TEST_F(NetTest, SavedNetLoadsBackWithTheSameSlotsPointsAndLines)
{
    Net* net = drawBranchedNet();
    // 198 and 126 are already on the 6-pixel grid, so the junction lands there unchanged.
    net->points().first()->moveTo(QPoint(198, 126));
    // Splitting the first line adds a third point at (150, 126), also on the grid.
    ASSERT_NE(program.insertNetPoint(net->lines().first(), QPoint(150, 126)), nullptr);
    ASSERT_EQ(net->points().size(), 3);
    const QByteArray text = saved(net);
    // Describes a net as an ordered list of targets, sources, numbered points with positions, and
    // line end coordinates, so both order and geometry must survive the round trip.
    auto describe = [](const Net* n) {
        QStringList parts;
        for (const Slot* s : n->targets())
            parts << QStringLiteral("T%1/%2").arg(s->owner()->id()).arg(s->spec().index());
        for (const Slot* s : n->sources())
            parts << QStringLiteral("S%1/%2").arg(s->owner()->id()).arg(s->spec().index());
        for (const NetPoint* p : n->points())
            parts << QStringLiteral("P%1@%2,%3").arg(p->number()).arg(p->position().x()).arg(p->position().y());
        for (const NetLine* l : n->lines())
            parts << QStringLiteral("L%1,%2-%3,%4")
                         .arg(l->startPoint().x())
                         .arg(l->startPoint().y())
                         .arg(l->endPoint().x())
                         .arg(l->endPoint().y());
        return parts;
    };
    const QStringList before = describe(net);
    const unsigned id = net->id();
    // Removing the net detaches its lines from the slots, so the reload starts from bare slots.
    program.removeNet(net);
    EXPECT_TRUE(out()->lines().isEmpty());

    Net* loaded = loadFrom(text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describe(loaded), before);
    EXPECT_EQ(loaded->id(), id);
    expectConsistent(loaded);
    // Loading binds the new line to the output again, and deleting the loaded net detaches all its
    // lines once more.
    EXPECT_EQ(out()->lines().size(), 1);
    delete loaded;
    EXPECT_TRUE(out()->lines().isEmpty());
    EXPECT_TRUE(inB()->lines().isEmpty());
}

TEST_F(NetTest, LoaderAcceptsAndRejectsByTheElementRules)
{
    // Slot ids 10 to 13 stay clear of the point ids; otherOutput is sinkB's right slot, a second
    // output.
    const QString a = slotXml(source, 2, 0, 10);
    const QString b = slotXml(sinkA, 1, 0, 11);
    const QString c = slotXml(sinkB, 1, 0, 12);
    const QString otherOutput = slotXml(sinkB, 2, 0, 13);
    const QString line = QStringLiteral("<line startid=\"10\" endid=\"11\"/>");
    struct Case
    {
        const char* what;
        QString body;
        bool loads;
    };
    // Each case is a net body, the name of what it tests, and whether it must load.
    const Case cases[] = {
        {"plain", a + b + line, true},
        {"xml comment ignored", a + "<!-- note -->" + b + line, true},
        {"through a point",
         a + b
             + "<point x=\"180\" y=\"120\" id=\"7\"/><line startid=\"10\" endid=\"7\"/>"
               "<line startid=\"7\" endid=\"11\"/>",
         true},
        {"only slots", a + b, false},
        {"element comment", a + b + line + "<comment/>", false},
        {"slot id 0", slotXml(source, 2, 0, 0) + b + line, false},
        {"unknown block", QStringLiteral("<slot nodeid=\"77\" channel=\"0\" position=\"2\" id=\"10\"/>") + b + line,
         false},
        {"no such channel", slotXml(source, 2, 3, 10) + b + line, false},
        {"no such side", slotXml(source, 9, 0, 10) + b + line, false},
        {"point id 0", a + b + "<point x=\"1\" y=\"1\" id=\"0\"/>" + line, false},
        {"line to nowhere", a + b + "<line startid=\"10\" endid=\"99\"/>", false},
        {"line id 0", a + b + "<line startid=\"0\" endid=\"11\"/>", false},
        // Not a tree:
        {"two outputs on a data net", a + otherOutput + b + line + "<line startid=\"13\" endid=\"11\"/>", false},
        {"slot listed twice", a + b + slotXml(sinkA, 1, 0, 14) + line + "<line startid=\"10\" endid=\"14\"/>", false},
        {"line to itself", a + b + line + "<line startid=\"11\" endid=\"11\"/>", false},
        {"cycle", a + b + line + line, false},
        {"parts apart", a + b + c + slotXml(sinkB, 2, 0, 13) + line + "<line startid=\"13\" endid=\"12\"/>", false},
        {"loose point", a + b + line + "<point x=\"1\" y=\"1\" id=\"3\"/>", false},
    };
    for (const Case& test : cases) {
        // Every case is wrapped into the same net element and loaded without an id map.
        Net* net = loadFrom(withSlots(test.body));
        EXPECT_EQ(net != nullptr, test.loads) << test.what;
        if (net) {
            expectConsistent(net);
            delete net;
        }
        // A refused load must leave no line bound to the slots.
        EXPECT_TRUE(out()->lines().isEmpty()) << test.what;
        EXPECT_TRUE(inA()->lines().isEmpty()) << test.what;
    }
}

TEST_F(NetTest, LoaderRejectsSlotsOfDifferingKinds)
{
    SpineTestNode* vectors = program.place(spine::vectorBlock(1, 0), QPoint(600, 60));
    // An output of the value block joined to a vector input is rejected as a whole, and the vector
    // slot stays free.
    Net* net = loadFrom(
        withSlots(slotXml(source, 2, 0, 10) + slotXml(vectors, 1, 0, 11) + "<line startid=\"10\" endid=\"11\"/>"));
    EXPECT_EQ(net, nullptr);
    EXPECT_TRUE(vectors->slot(SlotSpec::Left, 0)->lines().isEmpty());
}

TEST_F(NetTest, LoadedPointNumberRaisesTheNextNumberAndIdsMap)
{
    // Point coordinates are read leniently: "180.4" gives 180 and "bad" gives 0.
    const QString body = slotXml(source, 2, 0, 10) + slotXml(sinkA, 1, 0, 11)
        + "<point x=\"180.4\" y=\"bad\" id=\"7\"/><line startid=\"10\" endid=\"7\"/><line startid=\"7\" endid=\"11\"/>";
    Net* net = loadFrom(withSlots(body));
    ASSERT_NE(net, nullptr);
    // A loaded point id of 7 raises the net's next point number to 8.
    EXPECT_EQ(net->nextPointNumber(), 8u);
    EXPECT_EQ(net->points().first()->position(), QPoint(180, 0));
    delete net;

    // Stored block ids translated through the map of the clipboard or undo stack.
    const QString stored = QStringLiteral("<slot nodeid=\"501\" channel=\"0\" position=\"2\" id=\"10\"/>"
                                          "<slot nodeid=\"502\" channel=\"0\" position=\"1\" id=\"11\"/>"
                                          "<line startid=\"10\" endid=\"11\"/>");
    XmlDoc doc = parse(withSlots(stored));
    xmlNode* element = childElement(xmlDocGetRootElement(doc.get()), "net");
    // Stored block ids 501 and 502 are mapped to source and sinkA, and the slots are resolved
    // through the map.
    const QMap<unsigned, unsigned> ids {{501, source->id()}, {502, sinkA->id()}};
    Net* mapped = Net::load(program.canvas(), &program, element, &ids);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->targets(), QList<Slot*>({inA()}));
    delete mapped;
    const QMap<unsigned, unsigned> partial {{501, source->id()}};
    // With 502 missing from the map, that slot cannot be resolved and the whole load fails.
    EXPECT_EQ(Net::load(program.canvas(), &program, element, &partial), nullptr);
}

// Every prefix of a saved net and a set of mutations: each loads as a proper tree or
// is dropped; none crashes or leaves lines behind at the slots.
TEST_F(NetTest, TruncatedAndMutatedElementsLoadCleanlyOrNotAtAll)
{
    Net* net = drawBranchedNet();
    const QByteArray text = saved(net);
    // Removing the net leaves the slots bare before the variants are tried.
    program.removeNet(net);

    QList<QByteArray> variants;
    // Every prefix, from the empty text up to the whole text.
    for (qsizetype length = 0; length <= text.size(); ++length)
        variants << text.left(length);
    auto replaced = [&text](const char* from, const char* to) {
        QByteArray copy = text;
        // QByteArray::replace changes every occurrence in the copy, not only the first.
        return copy.replace(from, to);
    };
    variants << replaced("position=\"1\"", "position=\"2\""); // inputs become outputs
    variants << replaced("channel=\"0\" position=\"2\"", "channel=\"0\" position=\"1\""); // output becomes input
    variants << replaced("id=\"3\"", "id=\"1\""); // slot id collides with the point
    variants << replaced("startid=\"1\"", "startid=\"2\"");
    variants << replaced("endid=\"2\"", "endid=\"1\"");
    variants << replaced("<line", "<line startid=\"3\" endid=\"4\"/><line"); // a cycle
    variants << replaced("nodeid=\"" + QByteArray::number(sinkB->id()) + "\"",
                         "nodeid=\"" + QByteArray::number(sinkA->id()) + "\""); // duplicate slot
    variants << replaced("<point",
                         "<slot nodeid=\"" + QByteArray::number(sinkB->id())
                             + "\" channel=\"0\" position=\"2\" id=\"40\"/><line startid=\"40\" endid=\"1\"/><point");
    // Puts a huge number in front of every x coordinate.
    variants << replaced("x=\"", "x=\"1e300");
    // Puts a minus sign before every attribute ending in id, nodeid and the line ids included.
    variants << replaced("id=\"", "id=\"-");
    variants << replaced("id=\"", "id=\"4294967295");
    // The saved branched net has nine element children (3 slots, 2 points, 4 lines), so each of
    // them is dropped once.
    for (int cut = 0; cut < 9; ++cut) {
        // Drop one child element.
        XmlDoc doc = parse(text);
        xmlNode* element = childElement(xmlDocGetRootElement(doc.get()), "net");
        int index = 0;
        for (xmlNode* child = element->children; child; child = child->next) {
            // index counts only element children, so the cut-th element is the one removed.
            if (child->type == XML_ELEMENT_NODE && index++ == cut) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
                break;
            }
        }
        xmlChar* dumped = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc.get(), &dumped, &size);
        variants << QByteArray(reinterpret_cast<const char*>(dumped), size);
        xmlFree(dumped);
    }

    int loaded = 0;
    for (const QByteArray& variant : variants) {
        Net* result = loadFrom(variant);
        if (result) {
            ++loaded;
            expectConsistent(result);
            if (result->hasType(0x06)) {
                EXPECT_LE(result->sourceCount(), 1);
            }
            delete result;
        }
        // After each attempt, whether it loaded and was deleted or not, no slot of the three
        // blocks may keep a line.
        for (const Node* node : {static_cast<Node*>(source), static_cast<Node*>(sinkA), static_cast<Node*>(sinkB)}) {
            for (const Slot* slot : node->slotList())
                EXPECT_TRUE(slot->lines().isEmpty());
        }
    }
    EXPECT_GT(loaded, 0); // the whole text at least
    // Not every variant may load, so the loader does reject some of them.
    EXPECT_LT(loaded, variants.size());
}

// ---- editing ----

TEST_F(NetTest, InsertedPointSplitsALineInTwo)
{
    Net* net = new Net(program.canvas(), &program);
    net->connectDock(out());
    net->connectDock(inA());
    program.addNet(net);
    NetLine* line = net->lines().first();
    NetPoint* point = program.insertNetPoint(line, QPoint(200, 100));
    ASSERT_NE(point, nullptr);
    // The new point snaps to the grid: 200 goes to 198 and 100 to 102.
    EXPECT_EQ(point->position(), QPoint(198, 102));
    EXPECT_EQ(net->lines().size(), 2);
    EXPECT_EQ(point->lines().size(), 2);
    // The split line stays as the first half and now ends at the point, while a new line carries
    // on to input A.
    EXPECT_EQ(line->end(), point);
    EXPECT_EQ(inA()->lines().size(), 1);
    EXPECT_NE(inA()->lines().first(), line);
    expectConsistent(net);
    // A null line inserts nothing and returns null.
    EXPECT_EQ(program.insertNetPoint(nullptr, QPoint()), nullptr);
}

TEST_F(NetTest, RemovingTheOnlyLineRemovesTheNet)
{
    Net* net = new Net(program.canvas(), &program);
    net->connectDock(out());
    net->connectDock(inA());
    program.addNet(net);
    // The net's only line goes, so the net itself is removed and both slots are freed.
    program.removeNetLine(net->lines().first());
    EXPECT_TRUE(program.nets().isEmpty());
    EXPECT_TRUE(out()->lines().isEmpty());
    EXPECT_TRUE(inA()->lines().isEmpty());
    // A null line is ignored.
    program.removeNetLine(nullptr);
}

TEST_F(NetTest, RemovingTheMiddleOfAChainRemovesTheWholeChain)
{
    Net* net = new Net(program.canvas(), &program);
    net->connectDock(out());
    net->addPoint(QPoint(180, 120));
    net->addPoint(QPoint(180, 60));
    net->connectDock(inA());
    program.addNet(net);
    program.removeNetLine(net->lines().at(1));
    EXPECT_TRUE(program.nets().isEmpty());
    EXPECT_TRUE(out()->lines().isEmpty());
    EXPECT_TRUE(inA()->lines().isEmpty());
}

TEST_F(NetTest, LongChainsAreRemovedWithoutDeepRecursion)
{
    constexpr int corners = 4000;
    // The slot ids lie above the point ids 1 to 4000; the points are laid out 100 to a row, 6
    // apart, so point 150 sits at (420, 6).
    QString body = slotXml(source, 2, 0, corners + 10) + slotXml(sinkA, 1, 0, corners + 11);
    for (int i = 1; i <= corners; ++i)
        body +=
            QStringLiteral("<point x=\"%1\" y=\"%2\" id=\"%3\"/>").arg(120 + 6 * (i % 100)).arg(6 * (i / 100)).arg(i);
    // The lines run output → point 1 → ... → point 4000 → input A, 4001 in all.
    body += QStringLiteral("<line startid=\"%1\" endid=\"1\"/>").arg(corners + 10);
    for (int i = 1; i < corners; ++i)
        body += QStringLiteral("<line startid=\"%1\" endid=\"%2\"/>").arg(i).arg(i + 1);
    body += QStringLiteral("<line startid=\"%1\" endid=\"%2\"/>").arg(corners).arg(corners + 11);
    Net* net = loadFrom(withSlots(body));
    ASSERT_NE(net, nullptr);
    program.addNet(net);
    // Cutting in the middle leaves two long parts, neither with both output and input, so both
    // must be torn down.
    program.removeNetLine(net->lines().at(corners / 2));
    EXPECT_TRUE(program.nets().isEmpty());
    EXPECT_TRUE(out()->lines().isEmpty());
    EXPECT_TRUE(inA()->lines().isEmpty());
}

TEST_F(NetTest, RemovingTheLineBetweenTwoJunctionsKeepsOnlyCompleteParts)
{
    // out -> J1 -> inA, J1 -> J2 -> inB, J2 -> sinkA's second input.
    Net* net = drawBranchedNet();
    NetPoint* j1 = net->points().first();
    NetPoint* corner = net->points().at(1);
    Net* extra = new Net(program.canvas(), &program);
    extra->connectDock(sinkA->slot(SlotSpec::Left, 1));
    extra->connectDock(corner);
    program.mergeNet(extra, corner);
    ASSERT_EQ(program.nets().size(), 1);
    NetLine* between = nullptr;
    // The line is matched in either direction, since either end may be stored as its start.
    for (NetLine* line : net->lines()) {
        if ((line->start() == j1 && line->end() == corner) || (line->start() == corner && line->end() == j1))
            between = line;
    }
    ASSERT_NE(between, nullptr);
    program.removeNetLine(between);
    // The part beyond has inputs but no output: deleted. The rest keeps output and input A.
    ASSERT_EQ(program.nets().size(), 1);
    Net* kept = program.nets().first();
    EXPECT_EQ(kept->sources(), QList<Slot*>({out()}));
    EXPECT_EQ(kept->targets(), QList<Slot*>({inA()}));
    EXPECT_TRUE(inB()->lines().isEmpty());
    EXPECT_TRUE(sinkA->slot(SlotSpec::Left, 1)->lines().isEmpty());
    expectConsistent(kept);
}

TEST_F(NetTest, SplitOffPartWithOutputAndInputSurvivesAsANewNet)
{
    // A chain out -> P1 -> P2 -> inA with a junction at P2 leading to inB; cut P1-P2
    // as a line between two points: the part at P2 has inputs only and goes.
    Net* net = new Net(program.canvas(), &program);
    net->connectDock(inA());
    net->addPoint(QPoint(240, 60));
    net->addPoint(QPoint(240, 150));
    net->connectDock(out());
    program.addNet(net);
    NetPoint* p2 = net->points().at(1);
    Net* branch = new Net(program.canvas(), &program);
    branch->connectDock(inB());
    branch->connectDock(p2);
    // Input B joins the net at P2.
    program.mergeNet(branch, p2);
    NetLine* cut = net->lines().at(1); // P1 - P2
    program.removeNetLine(cut);
    // After the cut, the P1 side holds only input A and is removed, while the P2 side keeps the
    // output and input B.
    ASSERT_EQ(program.nets().size(), 1);
    Net* kept = program.nets().first();
    EXPECT_EQ(kept->sources(), QList<Slot*>({out()}));
    EXPECT_EQ(kept->targets(), QList<Slot*>({inB()}));
    EXPECT_TRUE(inA()->lines().isEmpty());
    expectConsistent(kept);
}

// What each cut leaves must save with distinct ids and load back whole, also where the
// part that keeps the output is the one split off into a new net.
TEST_F(NetTest, CutNetsSaveWithDistinctIdsAndLoadBack)
{
    struct Case
    {
        const char* shape;
        QString body;
        int cutFrom; // the line from this point to the next is cut; 0: remove the point
        int cutTo;
    };
    // Slot ids 10 to 14 stay above the point ids used in the shapes.
    const QString out10 = slotXml(source, 2, 0, 10);
    const QString inA11 = slotXml(sinkA, 1, 0, 11);
    const QString inB12 = slotXml(sinkB, 1, 0, 12);
    const QString inA2nd13 = slotXml(sinkA, 1, 1, 13);
    SpineTestNode* sinkC = program.place(spine::valueBlock(1, 0), QPoint(360, 420));
    const QString inC14 = slotXml(sinkC, 1, 0, 14);
    // In the first two shapes the output hangs off point 2, beyond the cut line from 1 to 2; in
    // the third, removing junction 4 leaves the output with point 2.
    const Case cases[] = {
        {"output beyond a cut between two points",
         out10 + inA11 + inB12
             + "<point x=\"300\" y=\"60\" id=\"1\"/><point x=\"240\" y=\"60\" id=\"2\"/>"
               "<point x=\"240\" y=\"240\" id=\"3\"/>"
               "<line startid=\"11\" endid=\"1\"/><line startid=\"1\" endid=\"2\"/>"
               "<line startid=\"2\" endid=\"10\"/><line startid=\"2\" endid=\"3\"/>"
               "<line startid=\"3\" endid=\"12\"/>",
         1, 2},
        {"corner chain beyond a cut next to the input",
         out10 + inA11 + inB12 + inA2nd13
             + "<point x=\"330\" y=\"60\" id=\"1\"/><point x=\"300\" y=\"60\" id=\"2\"/>"
               "<point x=\"300\" y=\"90\" id=\"3\"/><point x=\"270\" y=\"90\" id=\"4\"/>"
               "<point x=\"270\" y=\"120\" id=\"5\"/><point x=\"240\" y=\"120\" id=\"6\"/>"
               "<line startid=\"11\" endid=\"1\"/><line startid=\"1\" endid=\"2\"/>"
               "<line startid=\"2\" endid=\"3\"/><line startid=\"3\" endid=\"4\"/>"
               "<line startid=\"4\" endid=\"5\"/><line startid=\"5\" endid=\"6\"/>"
               "<line startid=\"6\" endid=\"10\"/><line startid=\"6\" endid=\"12\"/>"
               "<line startid=\"2\" endid=\"13\"/>",
         1, 2},
        {"junction removed between a branch without output and one with it",
         out10 + inA11 + inB12 + inA2nd13 + inC14
             + "<point x=\"240\" y=\"240\" id=\"4\"/><point x=\"300\" y=\"240\" id=\"1\"/>"
               "<point x=\"180\" y=\"120\" id=\"2\"/><point x=\"240\" y=\"420\" id=\"3\"/>"
               "<line startid=\"4\" endid=\"1\"/><line startid=\"1\" endid=\"12\"/>"
               "<line startid=\"1\" endid=\"13\"/><line startid=\"4\" endid=\"2\"/>"
               "<line startid=\"2\" endid=\"10\"/><line startid=\"2\" endid=\"11\"/>"
               "<line startid=\"4\" endid=\"3\"/><line startid=\"3\" endid=\"14\"/>",
         0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Net* net = loadFrom(withSlots(c.body));
        ASSERT_NE(net, nullptr);
        ASSERT_TRUE(program.addNet(net));
        // cutFrom 0 means removing point cutTo instead of a line.
        if (c.cutFrom == 0) {
            program.removeNetPoint(net->pointByNumber(c.cutTo));
        } else {
            NetLine* cut = nullptr;
            for (NetLine* line : net->lines()) {
                // Only the line stored from cutFrom to cutTo matches; the shapes list it in that
                // direction.
                if (line->start() == net->pointByNumber(c.cutFrom) && line->end() == net->pointByNumber(c.cutTo))
                    cut = line;
            }
            ASSERT_NE(cut, nullptr);
            program.removeNetLine(cut);
        }
        ASSERT_EQ(program.nets().size(), 1) << "the part with the output stays";
        Net* kept = program.nets().first();
        EXPECT_EQ(kept->sources(), QList<Slot*>({out()}));
        const QByteArray text = saved(kept);
        XmlDoc doc = parse(text);
        QStringList ids;
        // Gathers the id attributes of the slot and point elements; line elements are skipped.
        for (xmlNode* child = childElement(xmlDocGetRootElement(doc.get()), "net")->children; child;
             child = child->next) {
            if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST "line") != 0)
                ids << attributeText(child, "id");
        }
        // Duplicate ids would shrink the set below the list, which prints the saved text on
        // failure.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << text.toStdString();
        const qsizetype points = kept->points().size();
        const qsizetype lines = kept->lines().size();
        const qsizetype targets = kept->targets().size();
        // The counts are taken before the removal and compared after reloading the saved text.
        program.removeNet(kept);
        Net* loaded = loadFrom(text);
        ASSERT_NE(loaded, nullptr) << text.toStdString();
        EXPECT_EQ(loaded->points().size(), points);
        EXPECT_EQ(loaded->lines().size(), lines);
        EXPECT_EQ(loaded->targets().size(), targets);
        expectConsistent(loaded);
        delete loaded;
    }
}

TEST_F(NetTest, RemovingACornerJoinsItsLinesStraight)
{
    Net* net = new Net(program.canvas(), &program);
    net->connectDock(out());
    net->addPoint(QPoint(180, 60));
    net->connectDock(inA());
    program.addNet(net);
    // Removing a corner with two lines returns true and joins its neighbours with one straight
    // line.
    EXPECT_TRUE(program.removeNetPoint(net->points().first()));
    ASSERT_EQ(program.nets().size(), 1);
    EXPECT_TRUE(net->points().isEmpty());
    ASSERT_EQ(net->lines().size(), 1);
    NetLine* line = net->lines().first();
    EXPECT_EQ(QSet<QPoint>({line->startPoint(), line->endPoint()}),
              QSet<QPoint>({out()->position(), inA()->position()}));
    expectConsistent(net);
    // A null point returns false.
    EXPECT_FALSE(program.removeNetPoint(nullptr));
}

TEST_F(NetTest, RemovingAJunctionRemovesItsBranchesAndAnIncompleteNet)
{
    Net* net = drawBranchedNet();
    // Without the junction, the output, input A and the branch to input B lie apart, none with
    // both output and input, so the whole net goes.
    EXPECT_TRUE(program.removeNetPoint(net->points().first()));
    EXPECT_TRUE(program.nets().isEmpty());
    EXPECT_TRUE(out()->lines().isEmpty());
    EXPECT_TRUE(inA()->lines().isEmpty());
    EXPECT_TRUE(inB()->lines().isEmpty());
}

TEST_F(NetTest, RemovingAJunctionBetweenJunctionsLeavesNoNetFallenApart)
{
    // J0 joins junctions Ja (output, input A) and Jb (input B, second input of A) and a
    // corner chain to C. Without J0 the part at Jb has no output any more and must go,
    // rather than stay in the output's net while no line reaches it.
    SpineTestNode* sinkC = program.place(spine::valueBlock(1, 0), QPoint(360, 420));
    const QString body = slotXml(source, 2, 0, 10) + slotXml(sinkA, 1, 0, 11) + slotXml(sinkB, 1, 0, 12)
        + slotXml(sinkA, 1, 1, 13) + slotXml(sinkC, 1, 0, 14)
        + "<point x=\"240\" y=\"240\" id=\"1\"/><point x=\"180\" y=\"120\" id=\"2\"/>"
          "<point x=\"300\" y=\"240\" id=\"3\"/><point x=\"240\" y=\"420\" id=\"4\"/>"
          "<line startid=\"1\" endid=\"2\"/><line startid=\"1\" endid=\"3\"/><line startid=\"1\" endid=\"4\"/>"
          "<line startid=\"10\" endid=\"2\"/><line startid=\"2\" endid=\"11\"/>"
          "<line startid=\"3\" endid=\"12\"/><line startid=\"3\" endid=\"13\"/>"
          "<line startid=\"4\" endid=\"14\"/>";
    Net* net = loadFrom(withSlots(body));
    ASSERT_NE(net, nullptr);
    program.addNet(net);
    EXPECT_TRUE(program.removeNetPoint(net->pointByNumber(1)));
    ASSERT_EQ(program.nets().size(), 1);
    EXPECT_EQ(net->sources(), QList<Slot*>({out()}));
    EXPECT_EQ(net->targets(), QList<Slot*>({inA()}));
    expectConsistent(net);
    EXPECT_TRUE(inB()->lines().isEmpty());
    EXPECT_TRUE(sinkA->slot(SlotSpec::Left, 1)->lines().isEmpty());
    EXPECT_TRUE(sinkC->slot(SlotSpec::Left, 0)->lines().isEmpty());
}

TEST_F(NetTest, MergeRenumbersTheOtherNetsPoints)
{
    Net* net = drawBranchedNet();
    // takePointNumber is called until the next number is 5, so the merged points cannot reuse 1 to
    // 4.
    while (net->nextPointNumber() < 5)
        net->takePointNumber();
    Net* other = new Net(program.canvas(), &program);
    other->connectDock(sinkA->slot(SlotSpec::Left, 1));
    other->addPoint(QPoint(300, 30));
    other->addPoint(QPoint(240, 30));
    other->connectDock(net->points().first());
    ASSERT_EQ(other->points().at(0)->number(), 1u);
    // The other net's points 1 and 2 become 5 and 6 in the merged net.
    program.mergeNet(other, net->points().first());
    const QList<NetPoint*> points = net->points();
    EXPECT_EQ(points.at(points.size() - 2)->number(), 5u);
    EXPECT_EQ(points.last()->number(), 6u);
    // The targets are input A, input B and sinkA's second input.
    EXPECT_EQ(net->targetCount(), 3);
    EXPECT_EQ(program.nets().size(), 1);
    expectConsistent(net);
}

TEST_F(NetTest, ClearDetachesEveryLineOfASlotInTheNet)
{
    SpineTestNode* from = program.place(spine::transitionBlock(0, 1), QPoint(300, 420));
    SpineTestNode* left = program.place(spine::transitionBlock(1, 0), QPoint(120, 660));
    SpineTestNode* right = program.place(spine::transitionBlock(1, 0), QPoint(480, 660));
    // The output carries two lines of the same net, one to each corner.
    const QString body = slotXml(from, 4, 0, 10) + slotXml(left, 3, 0, 11) + slotXml(right, 3, 0, 12)
        + "<point x=\"120\" y=\"540\" id=\"1\"/><point x=\"480\" y=\"540\" id=\"2\"/>"
          "<line startid=\"10\" endid=\"1\"/><line startid=\"1\" endid=\"11\"/>"
          "<line startid=\"10\" endid=\"2\"/><line startid=\"2\" endid=\"12\"/>";
    Net* net = loadFrom(withSlots(body));
    ASSERT_NE(net, nullptr);
    Slot* output = from->slot(SlotSpec::Bottom, 0);
    // One slot holds two lines of the same net.
    EXPECT_EQ(output->lines().size(), 2);
    delete net;
    // Deleting the net must detach both lines from the output, not only the first.
    EXPECT_TRUE(output->lines().isEmpty());
}

TEST_F(NetTest, ParallelMeansTheSameDirectionOnly)
{
    Net net(program.canvas(), &program);
    // Places a line at a with its vector b - a, held by a unique_ptr so each case frees its lines.
    auto lineBetween = [&](QPoint a, QPoint b) {
        auto* line = new NetLine(&program, program.canvas(), &net);
        line->setPos(a);
        line->setLine(QLineF(QPointF(0, 0), QPointF(b - a)));
        return std::unique_ptr<NetLine>(line);
    };
    struct Case
    {
        QPoint a1, b1, a2, b2;
        bool parallel;
    };
    const Case cases[] = {
        {{0, 0}, {0, 12}, {6, 6}, {6, 0}, true}, // both vertical
        {{0, 0}, {0, 12}, {0, 0}, {12, 0}, false}, // one vertical
        {{0, 0}, {12, 0}, {0, 6}, {6, 6}, true}, // both horizontal
        {{0, 0}, {6, 6}, {0, 0}, {12, 12}, true},   {{0, 0}, {6, 6}, {0, 0}, {6, -6}, false}, // mirror image
        {{0, 0}, {6, 12}, {0, 0}, {12, 18}, false},
    };
    for (const Case& c : cases) {
        auto first = lineBetween(c.a1, c.b1);
        auto second = lineBetween(c.a2, c.b2);
        EXPECT_EQ(first->isParallel(second.get()), c.parallel);
    }
}

} // namespace
