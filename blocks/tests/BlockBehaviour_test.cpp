// Parameters, slot counts and life-cycle behaviour of the block kinds, checked on the
// blocks themselves and through saved and reloaded workspace files.
#include "blocks/tests/ProgramRun_helper.h"

#include "blocks/display/Scope.h"
#include "blocks/logic/Counter.h"
#include "blocks/maths/BasicMath2.h"
#include "blocks/maths/TransferFunction.h"
#include "blocks/signals/Const.h"
#include "blocks/signals/Siggen.h"
#include "blocks/signals/Smooth.h"
#include "blocks/vectors/VectorConst.h"
#include "programs/documents/State.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/Slot.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Parameters = QMap<QString, QString>;

// Maintypes of all the block kinds checked here; several tests loop over this list.
const unsigned short allKinds[] = {1,  2,  5,  6,  8,  15, 16, 20, 21, 22, 23, 24, 25, 26,
                                   27, 28, 30, 31, 38, 40, 41, 46, 48, 49, 50, 51, 52, 53};

class Blocks : public testing::Test
{
protected:
    template <typename Kind = StateNode>
    std::unique_ptr<Kind> create(unsigned short maintype, unsigned short subtype = 0)
    {
        // Builds through StateNode::create with id 1 and a type that has an empty name.
        StateNode* block = StateNode::create(&program, program.canvas(), NodeType(maintype, subtype, QString()), 1);
        // dynamic_cast yields nullptr when the block is not a Kind, so a wrong maintype shows up
        // as a null pointer rather than a bad cast.
        return std::unique_ptr<Kind>(dynamic_cast<Kind*>(block));
    }

    State program {0};
};

TEST_F(Blocks, EveryKindIsRegisteredWithItsMaintype)
{
    for (unsigned short maintype : allKinds) {
        // A kind missing from the factory map stops the loop at once, with the maintype in the
        // message.
        ASSERT_TRUE(nodeFactories().contains(maintype)) << maintype;
        auto block = create(maintype);
        ASSERT_NE(block, nullptr) << maintype;
        EXPECT_EQ(block->type()->maintype(), maintype);
        // The flags word must be 5 for every kind alike.
        EXPECT_EQ(block->type()->flags(), 5u) << maintype;
    }
}

TEST_F(Blocks, NewBlockParametersRoundTrip)
{
    for (unsigned short maintype : allKinds) {
        auto block = create(maintype);
        auto copy = create(maintype);
        // A fresh block's map, loaded into a second fresh block and read back, must come out
        // identical.
        const Parameters original = block->parameters();
        copy->setParameters(original);
        EXPECT_EQ(copy->parameters(), original) << maintype;
    }
}

TEST_F(Blocks, ExpectedKeysOfNewBlocks)
{
    struct Case
    {
        unsigned short maintype;
        Parameters keys;
    } cases[] = {
        {5, {{"countOnRisingEdge", "1"}, {"countOnFallingEdge", "0"}, {"resetOnStart", "1"}}},
        {6, {{"value", "0"}, {"row", "0"}}},
        {1, {{"ampSliderValue", "7"}, {"freqSliderValue", "2"}, {"pwSliderValue", "1"}}},
        {22, {{"x", "1"}, {"y", "0"}, {"system", "0"}}},
        {27, {{"depth", "1"}}},
        {52, {{"filename", ""}}},
        {21, {{"background", ""}, {"foreground", ""}}},
        {15, {}},
        {30, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(create(c.maintype)->parameters(), c.keys) << c.maintype;
    // Maintype 2, the scope, is checked only by its key count.
    EXPECT_EQ(create(2)->parameters().size(), 23);
}

TEST(WorkspaceParameters, SavedAndLoadedBlocksKeepTheirStrings)
{
    ProgramRun run(QStringLiteral("allkinds.kdw"));
    ASSERT_TRUE(run.loaded());
    QMap<unsigned, Parameters> before;
    for (Node* node : run.state().cycleBlocks())
        before.insert(node->id(), node->parameters());
    // The file must hold exactly as many cycle blocks as allKinds lists, with distinct ids, since
    // the map is keyed by id.
    ASSERT_EQ(before.size(), int(std::size(allKinds)));
    // saveAs writes into the run's scratch directory, which scratchPath() resolves for the second
    // run.
    ASSERT_TRUE(run.saveAs(QStringLiteral("saved.kdw")));

    ProgramRun again(run.scratchPath(QStringLiteral("saved.kdw")));
    ASSERT_TRUE(again.loaded());
    for (Node* node : again.state().cycleBlocks())
        EXPECT_EQ(node->parameters(), before.value(node->id())) << node->type()->maintype();
}

TEST(WorkspaceParameters, OldLogicMaintypeLoadsAndSavesAsItsNewKind)
{
    ProgramRun run(QStringLiteral("logic.kdw"));
    ASSERT_TRUE(run.loaded());
    ASSERT_TRUE(run.saveAs(QStringLiteral("saved.kdw")));
    ProgramRun again(run.scratchPath(QStringLiteral("saved.kdw")));
    ASSERT_TRUE(again.loaded());
    int orGates = 0;
    for (Node* node : again.state().cycleBlocks()) {
        // After a load and a save, no block may keep maintype 39. Exactly two blocks of maintype
        // 49, subtype 0, are expected after the round trip.
        EXPECT_NE(node->type()->maintype(), 39);
        orGates += node->type()->maintype() == 49 && node->type()->subtype() == 0;
    }
    EXPECT_EQ(orGates, 2);
}

TEST_F(Blocks, CounterFlagsFromAMapWithoutKeysAreOff)
{
    auto counter = create<Counter>(5);
    // Unknown keys are ignored, and each missing flag reads as off.
    counter->setParameters({{"other", "1"}});
    EXPECT_EQ(counter->parameters(),
              (Parameters {{"countOnRisingEdge", "0"}, {"countOnFallingEdge", "0"}, {"resetOnStart", "0"}}));
    // Per these expectations, "7" turns a flag on while "-1" and "x" leave it off; the saved map
    // then holds only "0" or "1".
    counter->setParameters({{"countOnRisingEdge", "-1"}, {"countOnFallingEdge", "7"}, {"resetOnStart", "x"}});
    EXPECT_EQ(counter->parameters(),
              (Parameters {{"countOnRisingEdge", "0"}, {"countOnFallingEdge", "1"}, {"resetOnStart", "0"}}));
}

TEST(WorkspaceCounter, ResetOnStartDecidesWhetherARunContinuesTheCount)
{
    ProgramRun run(QStringLiteral("counter.kdw"));
    ASSERT_TRUE(run.loaded());
    run.writeInput({"1\t0", "0\t0", "1\t0", "0\t0"});
    run.run(4);
    run.stop();
    ASSERT_EQ(run.output().last(), QStringLiteral("2\t4\t-2"));
    // The first counter keeps its count over a restart; the others start at 0.
    for (Node* node : run.state().cycleBlocks()) {
        // Picks the counter of subtype 0 that counts rising edges only, and turns off its reset on
        // start.
        if (node->type()->maintype() == 5 && node->parameters().value("countOnFallingEdge") == "0"
            && node->type()->subtype() == 0)
            node->setParameters({{"countOnRisingEdge", "1"}, {"countOnFallingEdge", "0"}, {"resetOnStart", "0"}});
    }
    run.run(1);
    run.stop();
    // After the restart, the changed counter goes on from 2 to 3 while the other columns start
    // over.
    EXPECT_EQ(run.output(), QStringList {"3\t1\t-1"});
}

TEST_F(Blocks, ConstNumbersAndLiveEdits)
{
    auto constant = create<Const>(6);
    constant->setParameters({{"value", "3.14159265"}, {"row", "4"}});
    // The number is saved to six significant digits: 3.14159265 as 3.14159 and 1.5e-3 as 0.0015. A
    // row that is not a number reads as 0.
    EXPECT_EQ(constant->parameters(), (Parameters {{"value", "3.14159"}, {"row", "4"}}));
    constant->setParameters({{"value", "1.5e-3"}, {"row", "x"}});
    EXPECT_EQ(constant->parameters(), (Parameters {{"value", "0.0015"}, {"row", "0"}}));

    // While running an edit reaches the output at once, not one cycle later.
    auto* output = constant->slot(SlotSpec::Right, 0)->toValueSlot();
    constant->activate();
    EXPECT_EQ(output->value(), 0.0015f);
    constant->setValue(7.0f);
    EXPECT_EQ(output->value(), 7.0f);
    // Once the block is deactivated, a new value no longer reaches the output, which keeps 7.
    constant->deactivate();
    constant->setValue(9.0f);
    EXPECT_EQ(output->value(), 7.0f);
}

TEST_F(Blocks, SiggenKeepsFileValuesItCannotUse)
{
    auto generator = create<Siggen>(1);
    generator->setParameters({{"ampSliderValue", "-3"}, {"freqSliderValue", "9"}, {"pwSliderValue", "99999999"}});
    // Out-of-range values are saved exactly as read.
    EXPECT_EQ(generator->parameters(),
              (Parameters {{"ampSliderValue", "-3"}, {"freqSliderValue", "9"}, {"pwSliderValue", "99999999"}}));
    const SiggenWaveform used = generator->waveform();
    // The waveform uses limited values instead: amplitude 0.1, frequency 0.5 and pulse width 2000.
    EXPECT_FLOAT_EQ(used.amplitude, 0.1f);
    EXPECT_EQ(used.frequency, 0.5f);
    EXPECT_EQ(used.pulseWidth, 2000);

    // An empty map resets every key to "0".
    generator->setParameters({});
    EXPECT_EQ(generator->parameters(),
              (Parameters {{"ampSliderValue", "0"}, {"freqSliderValue", "0"}, {"pwSliderValue", "0"}}));
}

TEST_F(Blocks, SmoothDepthFromAFile)
{
    auto smooth = create<Smooth>(27);
    const struct
    {
        const char* text;
        unsigned depth;
    } cases[] = {{"4", 4}, {"abc", 1}, {"", 1}, {"-2", 1}, {"250", 250}, {"0", 0}, {"4000000000", 10000}};
    for (const auto& c : cases) {
        smooth->setParameters({{"depth", c.text}});
        EXPECT_EQ(smooth->depth(), c.depth) << c.text;
    }
    // An empty map resets the depth to 1, not to the previous 10000.
    smooth->setParameters({});
    EXPECT_EQ(smooth->depth(), 1u);
}

TEST_F(Blocks, SmoothDepthBeyondTheRingCountsNewSamplesAgain)
{
    auto smooth = create<Smooth>(27);
    smooth->setParameters({{"depth", "250"}});
    // The unconnected input delivers the transform's constant a: the samples 1 … 100.
    ValueSlot* input = smooth->slot(SlotSpec::Left, 0)->toValueSlot();
    // Each loop pass sets parameter 0 and runs one read, so the ring receives the samples in
    // order, ending with 100.
    input->setTransform(1);
    smooth->activate();
    for (int i = 1; i <= 100; ++i) {
        input->setParameter(0, float(i));
        smooth->updateActivationAndRead();
    }
    smooth->step();
    smooth->writeOutputs();
    // 250 terms: 100 … 1 twice, then 100 … 51 once more.
    EXPECT_FLOAT_EQ(smooth->slot(SlotSpec::Right, 0)->toValueSlot()->value(), (5050.0f * 2 + 3775.0f) / 250);
    // A depth of 0, changed while the block is active, must put out exactly 0.
    smooth->setParameters({{"depth", "0"}});
    smooth->step();
    smooth->writeOutputs();
    EXPECT_EQ(smooth->slot(SlotSpec::Right, 0)->toValueSlot()->value(), 0.0f);
    smooth->deactivate();
}

TEST_F(Blocks, VectorConstLoadsBothForms)
{
    auto constant = create<VectorConst>(22);
    constant->setParameters({{"x", "0.5"}, {"y", "2"}, {"system", "1"}});
    // Stored x 0.5 and y 2 with system 1 give length sqrt(4.25) ≈ 2.06155 and angle atan(2 / 0.5)
    // ≈ 75.9638 degrees, so x and y are taken as Cartesian whatever the system.
    EXPECT_NEAR(constant->vector().length(), 2.06155f, 1e-5);
    EXPECT_NEAR(constant->vector().angle(), 75.9638f, 1e-3);
    EXPECT_EQ(constant->system(), 1);
    // A map with a bad x and no other keys resets all three keys to 0.
    constant->setParameters({{"x", "bad"}});
    EXPECT_EQ(constant->parameters(), (Parameters {{"x", "0"}, {"y", "0"}, {"system", "0"}}));
}

TEST_F(Blocks, TransferFunctionEditsAndParameters)
{
    auto transfer = create<TransferFunction>(26);
    // A fresh function has two points; adding one inside makes three and raises ymax to the new y,
    // 3.
    transfer->addPoint({0.5f, 3});
    EXPECT_EQ(transfer->curve().points().size(), 3);
    EXPECT_EQ(transfer->curve().ymax(), 3);
    EXPECT_TRUE(transfer->removePoint(1));
    // Removing point 1 succeeds, while point 0 is expected to refuse removal.
    EXPECT_FALSE(transfer->removePoint(0));
    transfer->setParameters({{"count", "abc"}});
    // A count that is not a number falls back to 2.
    EXPECT_EQ(transfer->parameters().value("count"), "2");
}

TEST_F(Blocks, ScopeParametersWithoutAnyKey)
{
    auto scope = create<Scope>(2);
    // With no keys at all, every channel is off with scale 0.1 and trigger 0. The time base is
    // msPerDivision 500000, shown as "500s".
    scope->setParameters({});
    for (int c = 0; c < Scope::channels; ++c) {
        EXPECT_FALSE(scope->channelEnable[c].load());
        EXPECT_FLOAT_EQ(scope->scaleY[c].load(), 0.1f);
        EXPECT_EQ(scope->triggerPoint[c].load(), 0);
    }
    EXPECT_EQ(scope->msPerDivision.load(), 500000u);
    EXPECT_EQ(scope->timeBaseText(), "500s");

    Parameters odd = scope->parameters();
    odd["timeScaleDialValue"] = "40";
    odd["scaleYdialValue1"] = "-7";
    odd["triggerPoint2"] = "-403";
    scope->setParameters(odd);
    // Odd values are kept as strings, while the values in use are limited: dial 40 gives the
    // "20ms" time base, scale dial -7 gives scale 0.1, and trigger -403 gives start 197.
    EXPECT_EQ(scope->parameters(), odd); // saved as read
    EXPECT_EQ(scope->timeBaseText(), "20ms");
    EXPECT_FLOAT_EQ(scope->scaleY[1].load(), 0.1f);
    EXPECT_EQ(scope->triggerStart(2), 197);
}

TEST_F(Blocks, ScopeDialsStopAtTheirEnds)
{
    auto scope = create<Scope>(2);
    int changes = 0;
    QObject::connect(scope.get(), &Scope::timescaleChanged, [&changes] { ++changes; });
    // Three steps up end on dial value 13 with only two change signals, so the last step past the
    // end is dropped without a signal.
    scope->timeScaleDialUp();
    scope->timeScaleDialUp();
    scope->timeScaleDialUp();
    EXPECT_EQ(scope->timeScaleDialValue.load(), 13);
    EXPECT_EQ(scope->timeBaseText(), "20ms");
    EXPECT_EQ(changes, 2);
    for (int i = 0; i < 5; ++i)
        scope->scaleYDialDown(0);
    EXPECT_EQ(scope->scaleYText(0), "0.1");
    scope->scaleYdialValue[0] = 13;
    scope->scaleYDialUp(0);
    EXPECT_EQ(scope->scaleYdialValue[0].load(), 13);
}

TEST_F(Blocks, MultiInputMathFollowsItsInputCount)
{
    auto product = create<BasicMath2>(20, 2);
    product->activate();
    // setSlotCount returns the count it applied, and the new fourth input is named "I4".
    EXPECT_EQ(product->setSlotCount(SlotSpec::Left, 4), 4u);
    EXPECT_EQ(product->slot(SlotSpec::Left, 3)->spec().name(), "I4");
    product->updateActivationAndRead();
    product->step();
    product->writeOutputs();
    // Four unconnected inputs of 0: the product is 0.
    EXPECT_EQ(product->slot(SlotSpec::Right, 0)->toValueSlot()->value(), 0.0f);
    // Shrinking back to two inputs while active must also work and return 2.
    EXPECT_EQ(product->setSlotCount(SlotSpec::Left, 2), 2u);
    product->updateActivationAndRead();
    product->step();
    product->deactivate();
}

} // namespace
