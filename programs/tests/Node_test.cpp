// Blocks: naming, slot lookup and slot-count changes, moving on the grid, the
// cycle wrappers and the selection look.
#include "programs/canvas/NodePixmap.h"
#include "programs/canvas/NodeText.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/Slot.h"
#include "programs/model/ValueSlot.h"
#include "programs/tests/spine_helper.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

// shell is declared before program, so it is constructed first and destroyed last, outliving every
// block the program holds.
class NodeTest : public ::testing::Test
{
protected:
    RecordingShell shell;
    SpineTestProgram program;

    // The net is built on the program's canvas, given both docks and only then registered, so the
    // program never sees a half-connected net.
    Net* connect(Slot* from, Slot* to)
    {
        Net* net = new Net(program.canvas(), &program);
        net->connectDock(from);
        net->connectDock(to);
        program.addNet(net);
        return net;
    }
};

TEST_F(NodeTest, NameIsVariantAndIdPlusTen)
{
    NodeType abs;
    abs.addSubtype(QStringLiteral("Abs"), QString());
    // A block's made-up name is its variant name plus its id plus 10, so id 0 gives "(10)" and the
    // placed block's "(11)" fits id 1.
    SpineTestNode zero(program.canvas(), 0, abs, nullptr);
    EXPECT_EQ(zero.type()->name(), QStringLiteral("Abs (10)"));
    Node* added = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    EXPECT_EQ(added->type()->name(), QStringLiteral("Addition (11)"));

    // The caption under the box shows the made-up name once the block is shown, then its own.
    auto caption = [added] {
        // Scans the block's canvas items for the text item, because the caption is not reached
        // through a dedicated accessor here.
        for (QGraphicsItem* item : added->canvasItems()) {
            if (const auto* text = dynamic_cast<const NodeText*>(item))
                return text->text();
        }
        return QString();
    };
    EXPECT_EQ(caption(), QStringLiteral("Addition (11)"));
    added->setName(QStringLiteral("speed"));
    EXPECT_EQ(caption(), QStringLiteral("speed"));
}

TEST_F(NodeTest, SlotLookupByListAndSide)
{
    Node* node = program.place(spine::valueBlock(2, 1), QPoint(60, 60));
    // Sides outside 1 to 4 and indices past a side's count give nullptr. slotAt walks left slots
    // and then right slots, so with two left inputs index 2 is the right output.
    EXPECT_EQ(node->slot(0, 0), nullptr);
    EXPECT_EQ(node->slot(5, 0), nullptr);
    EXPECT_EQ(node->slot(SlotSpec::Left, 2), nullptr);
    EXPECT_EQ(node->slot(SlotSpec::Top, 0), nullptr);
    ASSERT_EQ(node->slotList().size(), 3);
    EXPECT_EQ(node->slotAt(0), node->slot(SlotSpec::Left, 0));
    EXPECT_EQ(node->slotAt(2), node->slot(SlotSpec::Right, 0));
    EXPECT_EQ(node->slotAt(3), nullptr);
}

TEST_F(NodeTest, SlotCountGrowsWithNamesAndShrinksUnlessConnected)
{
    Node* node = program.place(spine::valueBlock(2, 1), QPoint(120, 120));
    // Growing names each new slot with nextName from the last one, and the box grows to 12 * 5 - 1
    // = 59 pixels high.
    EXPECT_EQ(node->setSlotCount(SlotSpec::Left, 5), 5u);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << node->slot(SlotSpec::Left, i)->text();
    EXPECT_EQ(names, QStringList({"I1", "I2", "I3", "I4", "I5"}));
    EXPECT_EQ(node->type()->leftSlotCount(), 5u);
    EXPECT_EQ(node->slotList().size(), 6);
    EXPECT_EQ(node->type()->frameRect().height(), 12 * 5 - 1);

    // Every slot sits on its square of the new layout.
    const QPoint origin = node->position() - node->type()->iconCentre();
    for (Slot* slot : node->slotList())
        EXPECT_EQ(slot->position(), origin + slot->spec().rect().topLeft() + QPoint(5, 5));

    EXPECT_EQ(node->setSlotCount(SlotSpec::Left, 2), 2u);
    EXPECT_EQ(node->slotList().size(), 3);

    Node* source = program.place(spine::valueBlock(0, 1), QPoint(30, 300));
    connect(source->slot(SlotSpec::Right, 0), node->slot(SlotSpec::Left, 1));
    // A connected last slot cannot be removed, so shrinking to 0 stops at 2 with the connected
    // second slot still in place. A count past the limit is clamped to maxSlotsPerSide.
    EXPECT_FALSE(node->removeLastSlot(SlotSpec::Left));
    EXPECT_EQ(node->setSlotCount(SlotSpec::Left, 0), 2u);
    EXPECT_FALSE(node->addSlot(SlotSpec::Top)); // nothing to clone
    EXPECT_FALSE(node->addSlot(7));
    EXPECT_EQ(node->setSlotCount(SlotSpec::Left, 100000), Node::maxSlotsPerSide);
}

TEST_F(NodeTest, MoveClampsSnapsAndKeepsOffTheBorder)
{
    Node* node = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    struct Case
    {
        QPoint to;
        QPoint expected;
    };
    // Positions snap to the nearest multiple of 6: 100 goes to 102, while 98 and 95 both go to 96.
    const Case inside[] = {
        {QPoint(100, 100), QPoint(102, 102)}, {QPoint(98, 95), QPoint(96, 96)}, {QPoint(300, 600), QPoint(300, 600)}};
    for (const Case& c : inside) {
        node->move(c.to);
        EXPECT_EQ(node->position(), c.expected);
    }
    const QRect canvas(0, 0, 996, 996);
    // Targets far outside the 996-pixel canvas are pulled in until the frame lies strictly inside
    // it, and the result still sits on the 6-pixel grid.
    for (const QPoint to : {QPoint(-20, 5000), QPoint(5000, -20), QPoint(0, 0), QPoint(996, 996)}) {
        node->move(to);
        const QRect frame = node->rect();
        EXPECT_GT(frame.left(), 0) << to.x();
        EXPECT_GT(frame.top(), 0);
        EXPECT_LT(frame.right(), 996);
        EXPECT_LT(frame.bottom(), 996);
        EXPECT_EQ(node->position().x() % 6, 0);
        EXPECT_EQ(node->position().y() % 6, 0);
    }
    node->move(QPoint(-20, 5000));
    EXPECT_LE(node->position().x(), 30); // pushed in from x 0, not from elsewhere
    EXPECT_GE(node->position().y(), 960);
}

TEST_F(NodeTest, NetEndsFollowAMovedBlock)
{
    Node* a = program.place(spine::valueBlock(0, 1), QPoint(60, 60));
    Node* b = program.place(spine::valueBlock(1, 0), QPoint(300, 120));
    Net* net = connect(a->slot(SlotSpec::Right, 0), b->slot(SlotSpec::Left, 0));
    // The target is off the grid, so the line ends are compared with the slot positions after
    // snapping rather than with the requested point.
    b->move(QPoint(413, 247));
    NetLine* line = net->lines().first();
    EXPECT_EQ(line->endPoint(), b->slot(SlotSpec::Left, 0)->position());
    EXPECT_EQ(line->startPoint(), a->slot(SlotSpec::Right, 0)->position());
}

TEST_F(NodeTest, CycleWrappersFollowTheActiveSwitch)
{
    auto* node = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    // The wrappers log hook names into node->log. updateActivationAndRead starts and reads an
    // active block but only stops an inactive one. After that, stepIfRunning returns 0 without
    // stepping, even with stepResult set to 2, and writeIfRunning does nothing. activate does
    // nothing while the active switch is off.
    node->deactivate(); // never ran: still stopped
    EXPECT_EQ(node->log, QStringList({"stop"}));
    node->log.clear();

    node->updateActivationAndRead();
    EXPECT_EQ(node->stepIfRunning(), 0);
    node->writeIfRunning();
    EXPECT_EQ(node->log, QStringList({"start", "read", "step", "write"}));
    node->log.clear();

    node->setActive(false);
    node->updateActivationAndRead();
    node->stepResult = 2;
    EXPECT_EQ(node->stepIfRunning(), 0);
    node->writeIfRunning();
    EXPECT_EQ(node->log, QStringList({"stop"}));
    node->log.clear();

    node->activate(); // inactive: nothing
    EXPECT_TRUE(node->log.isEmpty());
    node->setActive(true);
    node->updateActivationAndRead();
    EXPECT_EQ(node->stepIfRunning(), 2);
    EXPECT_EQ(node->log, QStringList({"start", "read", "step"}));
}

TEST_F(NodeTest, ResetAllResetsSlotsThenTheBlock)
{
    NodeType type = spine::valueBlock(0, 0);
    type.addValueSlot(QStringLiteral("I"), SlotSpec::Input, SlotSpec::Left, 0.25f);
    auto* node = program.place(type, QPoint(60, 60));
    auto* slot = node->slot(SlotSpec::Left, 0)->toValueSlot();
    slot->setValue(9.0f);
    // resetAll returns each slot to its spec default, 0.25 here, and also calls the block's own
    // reset hook.
    node->resetAll();
    EXPECT_FLOAT_EQ(slot->value(), 0.25f);
    EXPECT_EQ(node->log, QStringList({"reset"}));
}

TEST_F(NodeTest, SubtypeChoosesSlotNamesAndIcon)
{
    NodeType type;
    type.addSubtype(QStringLiteral("cartesian"), QString());
    type.addSubtype(QStringLiteral("polar"), QString());
    SlotSpec* x = type.addValueSlot(QStringLiteral("x"), SlotSpec::Input, SlotSpec::Left, 0);
    x->setName(QStringLiteral("length"), 1);
    auto* node = program.place(type, QPoint(60, 60));
    Slot* slot = node->slot(SlotSpec::Left, 0);
    EXPECT_EQ(slot->text(), QStringLiteral("x"));
    // Switching the subtype renames existing slots to that variant's names. An out-of-range
    // subtype falls back to 0 and restores the variant-0 names.
    node->setSubtype(1);
    EXPECT_EQ(slot->text(), QStringLiteral("length"));
    EXPECT_EQ(node->type()->subtype(), 1);
    node->setSlotCount(SlotSpec::Left, 2); // relayout keeps the variant's names
    EXPECT_EQ(slot->text(), QStringLiteral("length"));
    node->setSubtype(5);
    EXPECT_EQ(node->type()->subtype(), 0);
    EXPECT_EQ(slot->text(), QStringLiteral("x"));
}

TEST_F(NodeTest, SelectionLookAndAttentionBlinking)
{
    auto* node = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    node->setSelected(true);
    EXPECT_TRUE(node->isSelected());
    // Selecting raises the icon from z 2 to 12 and raises the slots. Deselecting undoes both.
    EXPECT_EQ(node->iconItem()->zValue(), 12);
    EXPECT_TRUE(node->slot(SlotSpec::Left, 0)->isRaised());
    node->setSelected(false);
    EXPECT_EQ(node->iconItem()->zValue(), 2);
    EXPECT_FALSE(node->slot(SlotSpec::Left, 0)->isRaised());

    QList<bool> looks;
    // Starting from deselected, the attention timer toggles the selection look four times and then
    // leaves it off.
    for (int tick = 0; tick < 5; ++tick) {
        QMetaObject::invokeMethod(node, "attentionTimerTimeout");
        looks << node->isSelected();
    }
    EXPECT_EQ(looks, QList<bool>({true, false, true, false, false}));
}

TEST_F(NodeTest, AttachedLinesListOutputsFirstAndEachInputNetOnce)
{
    Node* source = program.place(spine::valueBlock(0, 1), QPoint(60, 60));
    Node* middle = program.place(spine::valueBlock(2, 1), QPoint(240, 60));
    Node* sink = program.place(spine::valueBlock(1, 0), QPoint(420, 60));
    Net* in = connect(source->slot(SlotSpec::Right, 0), middle->slot(SlotSpec::Left, 0));
    Net* out = connect(middle->slot(SlotSpec::Right, 0), sink->slot(SlotSpec::Left, 0));
    // Output nets come first in the list, even though the input net was connected first.
    const QList<NetLine*> lines = middle->attachedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0)->net(), out);
    EXPECT_EQ(lines.at(1)->net(), in);
}

TEST_F(NodeTest, DeletedBlockLeavesItsProgramFirst)
{
    Node* node = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    const int id = static_cast<int>(node->id());
    // Deleting the same id a second time fails, because the block has already left the program's
    // lookup.
    EXPECT_TRUE(program.deleteNodeById(id));
    EXPECT_EQ(program.nodeById(id), nullptr);
    EXPECT_FALSE(program.deleteNodeById(id));
}

TEST_F(NodeTest, PrecedesSortsByXThenY)
{
    // Blocks are ordered by x and then by y: b comes before c because of its smaller x, despite
    // its larger y. No block precedes itself.
    Node* a = program.place(spine::valueBlock(1, 1), QPoint(60, 120));
    Node* b = program.place(spine::valueBlock(1, 1), QPoint(60, 240));
    Node* c = program.place(spine::valueBlock(1, 1), QPoint(120, 60));
    EXPECT_TRUE(a->precedes(b));
    EXPECT_FALSE(b->precedes(a));
    EXPECT_TRUE(b->precedes(c));
    EXPECT_FALSE(a->precedes(a));
}

} // namespace
