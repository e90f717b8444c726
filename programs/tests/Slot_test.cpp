// Slots: creation, connection rules with their status texts, input pulling,
// and the value and vector transforms.
#include "programs/model/DataSlot.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/SlotFactory.h"
#include "programs/model/TransitionSlot.h"
#include "programs/model/ValueSlot.h"
#include "programs/model/VectorSlot.h"
#include "programs/tests/spine_helper.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

// Prefix shared by every refusal text that canConnect reports.
const QString denied = QStringLiteral("Connection denied: ");

// Fixture whose shell records status messages and whose program places blocks. input and output
// pick left and right slots by index.
class SlotTest : public ::testing::Test
{
protected:
    RecordingShell shell;
    SpineTestProgram program;

    Slot* input(Node* node, int i = 0) { return node->slot(SlotSpec::Left, i); }
    Slot* output(Node* node, int i = 0) { return node->slot(SlotSpec::Right, i); }
    // Draws a finished net from one dock to another and hands it to the program.
    Net* connect(NetDock* from, NetDock* to)
    {
        // Both docks are attached before addNet, so the program receives a net that already joins
        // an output and an input.
        Net* net = new Net(program.canvas(), &program);
        net->connectDock(from);
        net->connectDock(to);
        program.addNet(net);
        return net;
    }
};

TEST_F(SlotTest, FactoryMakesTheClassOfTheKind)
{
    struct Case
    {
        int kind;
        bool made;
    };
    // Only the first three kinds give a slot, and each slot made must report the kind it was asked
    // for.
    const Case cases[] = {{0x16, true},  {0x26, true},  {0x0A, true}, {0x36, false},
                          {0x06, false}, {0x01, false}, {0, false},   {0x14, false}};
    for (const Case& c : cases) {
        const SlotSpec spec(c.kind, SlotSpec::Left, SlotSpec::Input);
        // The unique_ptr frees each slot made at the end of its iteration.
        std::unique_ptr<Slot> slot(createSlot(program.canvas(), spec, nullptr));
        EXPECT_EQ(slot != nullptr, c.made) << std::hex << c.kind;
        if (slot) {
            EXPECT_EQ(slot->kind(), c.kind);
        }
    }
}

TEST_F(SlotTest, DataRulesWithEveryDenialText)
{
    Node* a = program.place(spine::valueBlock(1, 1), QPoint(60, 60));
    Node* b = program.place(spine::valueBlock(2, 1), QPoint(240, 60));
    Node* v = program.place(spine::vectorBlock(1, 1), QPoint(420, 60));

    // A net drawn from an output, dropped on another output: no input yet.
    Net drawnFromOutput(program.canvas(), &program);
    drawnFromOutput.connectDock(output(a));
    EXPECT_FALSE(output(b)->canConnect(&drawnFromOutput));
    // A refusal both sets the slot's status text and reaches the shell as its latest message.
    EXPECT_EQ(output(b)->statusText(), denied + "Only outputs.");
    EXPECT_EQ(shell.lastMessage(), denied + "Only outputs.");
    // Dropped on a vector input: wrong type.
    EXPECT_FALSE(input(v)->canConnect(&drawnFromOutput));
    EXPECT_EQ(shell.lastMessage(), denied + "Incompatible datatypes.");
    // Dropped on a value input: fine.
    EXPECT_TRUE(input(b)->canConnect(&drawnFromOutput));
    EXPECT_EQ(shell.lastMessage(), QStringLiteral("Slot and net can be connected."));

    // A net drawn from an input, dropped on another input.
    Net drawnFromInput(program.canvas(), &program);
    drawnFromInput.connectDock(input(a));
    EXPECT_FALSE(input(b, 1)->canConnect(&drawnFromInput));
    EXPECT_EQ(shell.lastMessage(), denied + "Only inputs.");
    // The same net is accepted by an output, mirroring the rule for nets drawn from outputs.
    EXPECT_TRUE(output(b)->canConnect(&drawnFromInput));

    // A net with both an input and an output refuses a second output.
    connect(output(a), input(b));
    Net* existing = input(b)->lines().first()->net();
    // The type is checked before the output count, so the vector output is refused as incompatible
    // and not as a second output.
    EXPECT_FALSE(output(v)->canConnect(existing)); // type first
    EXPECT_EQ(shell.lastMessage(), denied + "Incompatible datatypes.");
    EXPECT_FALSE(output(b)->canConnect(existing));
    EXPECT_EQ(shell.lastMessage(), denied + "Only one output per net.");

    // An input that has a net cannot even start one.
    shell.messages.clear();
    // A null net asks whether a new net may start at the slot.
    EXPECT_FALSE(input(b)->canConnect(nullptr));
    EXPECT_EQ(shell.lastMessage(), denied + "Only one net per input.");
    EXPECT_TRUE(input(b, 1)->canConnect(nullptr));
    EXPECT_TRUE(output(b)->canConnect(nullptr));
    // After clearing, only the refusal above was recorded: successful checks with a null net add
    // no message.
    EXPECT_TRUE(shell.messages.size() == 1); // a null check shows nothing
}

TEST_F(SlotTest, TransitionRulesAllowSeveralNetsButNoDoubleConnection)
{
    Node* first = program.place(spine::transitionBlock(1, 1), QPoint(60, 60));
    Node* second = program.place(spine::transitionBlock(1, 1), QPoint(60, 240));
    Node* third = program.place(spine::transitionBlock(1, 1), QPoint(240, 240));
    // Transition blocks take nets at the top and give them at the bottom, so Top slots act as
    // inputs here and Bottom slots as outputs.
    Slot* out1 = first->slot(SlotSpec::Bottom, 0);
    Slot* in2 = second->slot(SlotSpec::Top, 0);
    Slot* out3 = third->slot(SlotSpec::Bottom, 0);
    Slot* in1 = first->slot(SlotSpec::Top, 0);

    EXPECT_TRUE(in2->canConnect(nullptr));
    connect(out1, in2);
    // The input that has a net takes another from a different output.
    Net fromThird(program.canvas(), &program);
    fromThird.connectDock(out3);
    // Unlike a data input, a transition input that already has a net accepts another one from a
    // different output.
    EXPECT_TRUE(in2->canConnect(&fromThird));
    EXPECT_EQ(shell.lastMessage(), QStringLiteral("Slot and net can be connected."));
    // But never twice between the same two slots.
    Net again(program.canvas(), &program);
    again.connectDock(out1);
    EXPECT_FALSE(in2->canConnect(&again));
    EXPECT_EQ(shell.lastMessage(), denied + "Double connection.");
    // Direction rules as for data.
    EXPECT_FALSE(out3->canConnect(&again));
    EXPECT_EQ(shell.lastMessage(), denied + "Only outputs.");
    Net fromInput(program.canvas(), &program);
    fromInput.connectDock(in1);
    EXPECT_FALSE(in2->canConnect(&fromInput));
    EXPECT_EQ(shell.lastMessage(), denied + "Only inputs.");
    // Value nets never join transitions.
    Node* value = program.place(spine::valueBlock(1, 1), QPoint(420, 60));
    Net valueNet(program.canvas(), &program);
    valueNet.connectDock(output(value));
    EXPECT_FALSE(in2->canConnect(&valueNet));
    EXPECT_EQ(shell.lastMessage(), denied + "Incompatible datatypes.");
}

TEST_F(SlotTest, InputsPullFromTheSourceOrTheirDefault)
{
    NodeType type = spine::valueBlock(0, 1);
    type.addValueSlot(QStringLiteral("I"), SlotSpec::Input, SlotSpec::Left, 1.0f);
    Node* writer = program.place(spine::valueBlock(0, 1), QPoint(60, 60));
    Node* reader = program.place(type, QPoint(240, 60));
    auto* in = input(reader)->toValueSlot();
    // Transform 2 computes a*x+b, as its tooltip further down shows: with the default 1.0, 2*1+1 =
    // 3.
    in->setTransform(2);
    in->setParameter(0, 2.0f);
    in->setParameter(1, 1.0f);
    in->fetch();
    EXPECT_FLOAT_EQ(in->value(), 3.0f); // default through the transform
    in->reset();
    EXPECT_FLOAT_EQ(in->value(), 1.0f); // reset does not transform

    connect(output(writer), input(reader));
    output(writer)->toValueSlot()->setValue(4.0f);
    // Setting the output leaves the input unchanged until it fetches, and then it reads 2*4+1 = 9.
    EXPECT_FLOAT_EQ(in->value(), 1.0f); // writing does not push
    in->fetch();
    EXPECT_FLOAT_EQ(in->value(), 9.0f);

    auto* out = output(writer)->toValueSlot();
    // On an output, a = 10 applies when the value is written, so 1 becomes 10, and a later fetch
    // leaves it as it is.
    out->setTransform(2);
    out->setParameter(0, 10.0f);
    out->setValue(1.0f);
    EXPECT_FLOAT_EQ(out->value(), 10.0f); // an output's transform applies when written
    out->fetch();
    EXPECT_FLOAT_EQ(out->value(), 10.0f); // outputs ignore fetch
}

TEST_F(SlotTest, InputsFollowNetChangesBetweenFetches)
{
    Node* first = program.place(spine::valueBlock(0, 1), QPoint(60, 60));
    Node* second = program.place(spine::valueBlock(0, 1), QPoint(60, 180));
    Node* reader = program.place(spine::valueBlock(1, 0), QPoint(240, 60));
    auto* in = input(reader)->toValueSlot();
    output(first)->toValueSlot()->setValue(4.0f);
    output(second)->toValueSlot()->setValue(7.0f);
    // An unconnected input fetches its spec's default.
    const float unconnected = in->spec().defaultValue();

    Net* net = connect(output(first), input(reader));
    in->fetch();
    EXPECT_FLOAT_EQ(in->value(), 4.0f);
    // Once the net is removed, the input falls back to the default on the next fetch. A new net
    // from another output is picked up the same way.
    program.removeNet(net);
    in->fetch();
    EXPECT_FLOAT_EQ(in->value(), unconnected);
    connect(output(second), input(reader));
    in->fetch();
    EXPECT_FLOAT_EQ(in->value(), 7.0f);
}

TEST_F(SlotTest, VectorInputsPullTheSourceOnceTransformed)
{
    Node* writer = program.place(spine::vectorBlock(0, 1), QPoint(60, 60));
    Node* reader = program.place(spine::vectorBlock(1, 0), QPoint(240, 60));
    connect(output(writer), input(reader));
    output(writer)->toVectorSlot()->setValue(Vector(1, 1, 0));
    auto* in = input(reader)->toVectorSlot();
    // Vector transform 3 is a*x+(b,c): x = 2*1+1 = 3 and y = 2*1 = 2, with the third parameter
    // left unset.
    in->setTransform(3);
    in->setParameter(0, 2.0f);
    in->setParameter(1, 1.0f);
    in->fetch();
    EXPECT_FLOAT_EQ(in->value().x(), 3.0f);
    EXPECT_FLOAT_EQ(in->value().y(), 2.0f);
    // A vector slot does not convert to a value slot.
    EXPECT_EQ(in->toValueSlot(), nullptr);
    EXPECT_EQ(in->toVectorSlot(), in);
}

TEST_F(SlotTest, TruthAndIntegerReadings)
{
    Node* node = program.place(spine::valueBlock(0, 1), QPoint(60, 60));
    auto* slot = output(node)->toValueSlot();
    struct Case
    {
        float value;
        bool truth;
        int integer;
    };
    // Truth is true from 0.5 up and false for negatives and NaN. The integer rounds halves away
    // from zero, 2.5 to 3 and -2.5 to -3, clamps 1e20 to INT_MAX and gives 0 for NaN.
    const Case cases[] = {{0.5f, true, 1},   {0.4999f, false, 0},       {2.5f, true, 3}, {-2.5f, false, -3},
                          {-0.4f, false, 0}, {1e20f, true, 2147483647}, {NAN, false, 0}};
    for (const Case& c : cases) {
        slot->setValue(c.value);
        EXPECT_EQ(slot->toBool(), c.truth) << c.value;
        EXPECT_EQ(slot->toInt(), c.integer) << c.value;
    }
}

TEST_F(SlotTest, TooltipTextFillsInTheParameters)
{
    Node* node = program.place(spine::valueBlock(1, 0), QPoint(60, 60));
    auto* slot = input(node)->toValueSlot();
    EXPECT_EQ(slot->text(), QStringLiteral("I1"));
    slot->setTransform(2);
    slot->setParameter(0, 2.0f);
    slot->setParameter(1, 0.5f);
    // The tooltip is the slot's name, then on a new line the formula with the parameters replaced
    // by their values.
    EXPECT_EQ(slot->text(), QStringLiteral("I1\ny=2*x+0.5"));
    slot->setTransform(6);
    slot->setParameter(0, 1.25f);
    slot->setParameter(1, 3.0f);
    // In the logistic formula only a is replaced; the b in -4b stays a letter.
    EXPECT_EQ(slot->text(), QStringLiteral("I1\ny=1/(1+e^(-4b(x-1.25)))"));
    slot->setTransform(42); // an index from a damaged file: no formula
    EXPECT_EQ(slot->text(), QStringLiteral("I1"));
    // An index beyond the list drops the formula line, yet the slot still counts as having a
    // transform.
    EXPECT_TRUE(slot->hasTransform());
}

// ---- transforms ----

struct ValueCase
{
    // Index of the formula, its four parameters a to d, the input x and the expected result.
    int transform;
    float a, b, c, d, x;
    float expected;
};

// Formula, parameters and input instead of a byte dump of the parameter.
void PrintTo(const ValueCase& p, std::ostream* os)
{
    *os << "transform " << p.transform << " a=" << p.a << " b=" << p.b << " c=" << p.c << " d=" << p.d << " x=" << p.x
        << " gives " << p.expected;
}

// Each ValueCase runs on a fresh fixture, so every row gets its own program and block.
class ValueTransformTest : public SlotTest, public ::testing::WithParamInterface<ValueCase>
{ };

TEST_P(ValueTransformTest, FormulaGivesTheResult)
{
    const ValueCase& p = GetParam();
    Node* node = program.place(spine::valueBlock(1, 0), QPoint(60, 60));
    auto* slot = input(node)->toValueSlot();
    slot->setTransform(p.transform);
    slot->setParameter(0, p.a);
    slot->setParameter(1, p.b);
    slot->setParameter(2, p.c);
    slot->setParameter(3, p.d);
    // applyTransform evaluates the formula directly on x, with no fetch from a net.
    const float y = slot->applyTransform(p.x);
    // Infinite results are matched by sign only and FLT_MAX exactly, since a 1e-3 tolerance means
    // nothing at those magnitudes.
    if (std::isinf(p.expected)) {
        EXPECT_TRUE(std::isinf(y) && (y < 0) == (p.expected < 0)) << y;
    } else if (p.expected == FLT_MAX) {
        EXPECT_EQ(y, FLT_MAX);
    } else {
        EXPECT_NEAR(y, p.expected, 1e-3f);
    }
}

// Worked rows: formula 6 with a = 0 and b = 1 gives 1/(1+e^-4) = 0.98201 at x = 1. Formula 10
// gives cos of 180 degrees = -1. Indices 11 and -1 pass x = 7 through unchanged.
INSTANTIATE_TEST_SUITE_P(ElevenFormulas, ValueTransformTest,
                         ::testing::Values(ValueCase {0, 9, 9, 9, 9, 1.5f, 1.5f}, ValueCase {1, 4, 0, 0, 0, 99, 4},
                                           ValueCase {2, 2, 1, 0, 0, 1, 3}, ValueCase {3, 1, -2, 0, 0, 2, FLT_MAX},
                                           ValueCase {3, 1, -2, 0, 0, 4, 0.5f}, ValueCase {4, 1, 0, -1, 0, 0, FLT_MAX},
                                           ValueCase {4, 1, 0, 2, 0, 0, 0}, ValueCase {4, 2, 1, 2, 1, 2, 19},
                                           ValueCase {5, 2, 0, 1, 0, std::exp(1.0f), 3},
                                           ValueCase {5, 1, 0, 0, 0, 0, -INFINITY}, ValueCase {6, 0, 1, 0, 0, 0, 0.5f},
                                           ValueCase {6, 0, 1, 0, 0, 1, 0.98201f},
                                           ValueCase {7, 2, 1, 0, 1, static_cast<float>(M_PI / 2), 3},
                                           ValueCase {8, 2, 1, 0, 1, 0, 3}, ValueCase {9, 1, 1, 0, 0, 90, 1},
                                           ValueCase {10, 1, 1, 0, 0, 180, -1}, ValueCase {11, 5, 5, 5, 5, 7, 7},
                                           ValueCase {-1, 5, 5, 5, 5, 7, 7}));

TEST_F(SlotTest, ValueFormulaNamesAreTheElevenTexts)
{
    Node* node = program.place(spine::valueBlock(1, 0), QPoint(60, 60));
    const QStringList& names = input(node)->toValueSlot()->transformNames();
    // The value transforms have eleven names, indices 0 to 10, while the instantiation also tries
    // 11 and -1.
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names.at(0), QStringLiteral("y=x"));
    EXPECT_EQ(names.at(6), QStringLiteral("y=1/(1+e^(-4b(x-a)))"));
    EXPECT_EQ(names.at(10), QStringLiteral("y=a*cos(Pi/180*(b*x+c))+d"));
}

TEST_F(SlotTest, SixVectorFormulas)
{
    Node* node = program.place(spine::vectorBlock(1, 0), QPoint(60, 60));
    auto* slot = input(node)->toVectorSlot();
    struct Case
    {
        int transform;
        float a, b, c;
        Vector x;
        float ex, ey;
    };
    // Formula 2 turns length 2 at 90 degrees into (0, 2), and formula 3 gives 2*(1,1)+(1,4) = (3,
    // 6). Formula 5 with a = 90 takes (1, 0) to (0, 1). Indices 6 and -3 give the zero vector,
    // where value transforms pass x through.
    const Case cases[] = {
        {0, 5, 5, 5, Vector(1, 2, 0), 1, 2}, {1, 2, 3, 0, Vector(9, 9, 0), 2, 3},  {2, 2, 90, 0, Vector(9, 9, 0), 0, 2},
        {3, 2, 1, 4, Vector(1, 1, 0), 3, 6}, {4, 2, 1, 0, Vector(1, 1, 0), 3, 2},  {5, 90, 0, 0, Vector(1, 0, 0), 0, 1},
        {6, 1, 1, 1, Vector(1, 1, 0), 0, 0}, {-3, 1, 1, 1, Vector(1, 1, 0), 0, 0},
    };
    for (const Case& c : cases) {
        slot->setTransform(c.transform);
        slot->setParameter(0, c.a);
        slot->setParameter(1, c.b);
        slot->setParameter(2, c.c);
        const Vector y = slot->applyTransform(c.x);
        EXPECT_NEAR(y.x(), c.ex, 1e-5f) << c.transform;
        EXPECT_NEAR(y.y(), c.ey, 1e-5f) << c.transform;
    }
    // There are six names, indices 0 to 5, so 6 is already out of range.
    ASSERT_EQ(slot->transformNames().size(), 6);
    EXPECT_EQ(slot->transformNames().at(2), QStringLiteral("y=(a,b) (a,b)polar"));
    EXPECT_EQ(slot->transformNames().at(3), QStringLiteral("y=a*x+(b,c) (b,c)cartesian"));
}

TEST_F(SlotTest, ParametersOutsideTheFourAreIgnored)
{
    Node* node = program.place(spine::valueBlock(1, 0), QPoint(60, 60));
    auto* slot = input(node)->toValueSlot();
    // Only indices 0 to 3 are stored. Writes outside that range are dropped, and reads there give
    // 0.
    slot->setParameter(4, 7.0f);
    slot->setParameter(-1, 7.0f);
    EXPECT_EQ(slot->parameter(4), 0.0f);
    EXPECT_EQ(slot->parameter(-1), 0.0f);
    slot->setParameter(3, 7.0f);
    EXPECT_EQ(slot->parameter(3), 7.0f);
}

TEST_F(SlotTest, MessagesReachTheBlocksAcrossNets)
{
    Node* from = program.place(spine::transitionBlock(0, 1), QPoint(60, 60));
    Node* to = program.place(spine::transitionBlock(1, 0), QPoint(60, 240));
    connect(from->slot(SlotSpec::Bottom, 0), to->slot(SlotSpec::Top, 0));
    // connectedNodes follows the net from either end to the block at the other end.
    EXPECT_EQ(from->slot(SlotSpec::Bottom, 0)->connectedNodes(), QList<Node*>({to}));
    EXPECT_EQ(to->slot(SlotSpec::Top, 0)->connectedNodes(), QList<Node*>({from}));
}

} // namespace
