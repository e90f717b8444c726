// The robot blocks without a robot: descriptors, parameters (also unreadable ones) and
// the computing blocks' outputs in a program.
#include "programs/model/NodeFactory.h"
#include "programs/model/SlotSpec.h"
#include "robot/blocks/ChannelBlock.h"
#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/Distance.h"
#include "robot/blocks/Motor.h"
#include "robot/blocks/NStar.h"
#include "robot/map/MapBuilder.h"
#include "robot/tests/robot_helper.h"

#include <gtest/gtest.h>

namespace {

using Parameters = QMap<QString, QString>;

// Each row must name a registered kind that loads on its own as a one-block program. Its type must
// report the listed slot count on each side. The first kind that is missing or fails to load stops
// the test, because the later lines read the block's type.
TEST(RobotBlocks, EveryKindIsRegisteredWithItsSlots)
{
    // Slot counts per side, in the order left, right, top, bottom. For example, the row {18, 3, 3,
    // 3, 3} expects three slots on every side and {44, 1, 0, 0, 0} expects one left slot only.
    const struct
    {
        unsigned short maintype;
        unsigned left, right, top, bottom;
    } kinds[] = {{19, 0, 2, 0, 0}, {32, 0, 1, 0, 0}, {33, 0, 1, 0, 0}, {4, 0, 1, 0, 0},  {34, 1, 0, 0, 0},
                 {36, 0, 2, 0, 0}, {14, 4, 3, 0, 0}, {18, 3, 3, 3, 3}, {42, 0, 4, 0, 0}, {44, 1, 0, 0, 0},
                 {47, 6, 3, 0, 0}, {43, 4, 3, 3, 0}, {9, 2, 5, 0, 0},  {37, 0, 3, 0, 0}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(nodeFactories().contains(k.maintype)) << k.maintype;
        OneBlockProgram program(k.maintype, {}, {}, false);
        ASSERT_TRUE(program.loaded()) << k.maintype;
        const NodeType* type = program.block().type();
        // The flags are compared as one whole value, so a flag bit added to or dropped from any
        // kind fails that row.
        EXPECT_EQ(type->flags(), 5u) << k.maintype;
        EXPECT_EQ(type->leftSlotCount(), k.left) << k.maintype;
        EXPECT_EQ(type->rightSlotCount(), k.right) << k.maintype;
        EXPECT_EQ(type->topSlotCount(), k.top) << k.maintype;
        EXPECT_EQ(type->bottomSlotCount(), k.bottom) << k.maintype;
    }
}

// Each row loads the given parameters and compares what the block reports with the expected set.
// It then loads that reported set again and expects it back unchanged, so a saved set must load as
// itself. The rows show these rules: unreadable values such as "abc", "nan", "inf" or "-5" are
// replaced, missing keys are filled in, and keys the kind does not know are dropped.
TEST(RobotBlocks, ParametersAndUnreadableOrRefusedValues)
{
    const struct
    {
        unsigned short maintype;
        // loaded is what the program is built with. saved is exactly what parameters() must return
        // afterwards; the QMap comparison fails on any extra or missing key.
        Parameters loaded;
        Parameters saved;
    } cases[] = {
        {32, {{"input", "x"}}, {{"input", "0"}}},
        {33, {{"AN", "2"}}, {{"AN", "2"}}},
        {19, {{"distance", "-1"}}, {{"distance", "0"}}},
        {44, {{"output", "2"}}, {{"output", "2"}}},
        {14, {{"kp", "0.5"}}, {{"motor", "0"}}},
        {14,
         {{"motor", "1"}, {"kp", "abc"}, {"ki", "0.2"}},
         {{"motor", "1"}, {"kp", "0.9"}, {"ki", "0.2"}, {"kd", "0"}, {"brake", "0"}}},
        {14,
         {{"motor", "1"}, {"kp", "nan"}, {"ki", "inf"}, {"kd", "-5"}},
         {{"motor", "1"}, {"kp", "0.9"}, {"ki", "0.01"}, {"kd", "0"}, {"brake", "0"}}},
        {14,
         {{"motor", "2"}, {"kp", "1e30"}, {"ki", "0.21"}, {"kd", "0.2"}},
         {{"motor", "2"}, {"kp", "1e+30"}, {"ki", "0.21"}, {"kd", "0.2"}, {"brake", "0"}}},
        {14,
         {{"motor", "3"}, {"kp", "1.2"}, {"ki", "0.25"}, {"kd", "0.3"}},
         {{"motor", "3"}, {"kp", "1.2"}, {"ki", "0.25"}, {"kd", "0.3"}, {"brake", "0"}}},
        {42, {{"originX", "12.5"}, {"originY", "zz"}}, {{"originX", "12.5"}, {"originY", "0"}, {"originPhi", "0"}}},
        {42,
         {{"originX", "nan"}, {"originY", "-inf"}, {"originPhi", "1e400"}},
         {{"originX", "0"}, {"originY", "0"}, {"originPhi", "0"}}},
        {9,
         {{"joyNumber", "2"}, {"t0", "1"}, {"n0", "3"}},
         {{"joyNumber", "2"},
          {"t0", "1"},
          {"n0", "3"},
          {"t1", "0"},
          {"n1", "0"},
          {"t2", "0"},
          {"n2", "0"},
          {"t3", "0"},
          {"n3", "0"},
          {"t4", "0"},
          {"n4", "0"}}},
        {4, {{"anything", "1"}}, {}},
    };
    // Example from the table: kind 14 loaded with kp "abc" and ki "0.2" reports kp "0.9", keeps ki
    // "0.2", and adds kd "0" and brake "0". Kind 14 loaded with kp "1e30" reports it as "1e+30".
    for (const auto& c : cases) {
        OneBlockProgram program(c.maintype, c.loaded, {}, false);
        ASSERT_TRUE(program.loaded()) << c.maintype;
        EXPECT_EQ(program.block().parameters(), c.saved) << c.maintype;
        // A second program is built from the saved set alone, so any default filled in by the
        // first load must read back as the same text.
        OneBlockProgram again(c.maintype, c.saved, {}, false);
        ASSERT_TRUE(again.loaded()) << c.maintype;
        EXPECT_EQ(again.block().parameters(), c.saved) << c.maintype << ": what is saved loads as it was";
    }
}

// The picture path points nowhere, and three of the pose values are unreadable or not finite.
TEST(RobotBlocks, PositionViewKeepsItsFinitePosesAndToleratesAMissingPicture)
{
    OneBlockProgram program(43,
                            {{"background", "/nonexistent/map.png"},
                             {"KDMapBuilder_virtualRobotX", "123.456789"},
                             {"KDMapBuilder_robotPhi", "bad"},
                             {"KDMapBuilder_robotX", "nan"},
                             {"KDMapBuilder_virtualRobotY", "-inf"}},
                            {}, false);
    ASSERT_TRUE(program.loaded());
    // The cast assumes this maintype builds a MapBuilder.
    auto& block = static_cast<MapBuilder&>(program.block());
    // The picture cannot be read, so the background stays null. The path itself is still kept in
    // the parameters, as the last check shows.
    EXPECT_TRUE(block.background().isNull());
    const Parameters saved = block.parameters();
    // The value is written back with six significant digits, so 123.456789 becomes "123.457".
    EXPECT_EQ(saved.value("KDMapBuilder_virtualRobotX"), "123.457");
    // "bad", "nan" and "-inf" each come back as "0".
    EXPECT_EQ(saved.value("KDMapBuilder_robotPhi"), "0");
    EXPECT_EQ(saved.value("KDMapBuilder_robotX"), "0");
    EXPECT_EQ(saved.value("KDMapBuilder_virtualRobotY"), "0");
    EXPECT_EQ(saved.value("background"), "/nonexistent/map.png");
}

// Each row builds one block fed with the listed inputs, runs a single cycle, and reads one output
// slot on the given side within 0.1. The numbers match the tables in RobotMath_test. For example,
// {100, 0, 0} gives -330.8 and 330.8, as OmniKinematics gives for vx 100. {1000, 0, 0, 0, 0, 0}
// gives 400, as PathSteering gives for a target 1000 ahead.
TEST(RobotBlocks, ComputingBlocksInAProgram)
{
    const struct
    {
        unsigned short maintype;
        QList<float> inputs;
        // side is a SlotSpec side; output is the slot index on that side.
        int side, output;
        float expected;
    } cases[] = {
        {18, {100, 0, 0}, SlotSpec::Right, 0, -330.8f},
        {18, {100, 0, 0}, SlotSpec::Right, 2, 330.8f},
        {18, {0, 0, 90}, SlotSpec::Right, 1, 750.0f},
        {18, {100, 0, 0}, SlotSpec::Bottom, 2, 0.0f},
        {47, {1000, 0, 0, 0, 0, 0}, SlotSpec::Right, 0, 400.0f},
        {47, {0, 0, 150, 0, 0, 0}, SlotSpec::Right, 2, 120.0f},
        {43, {5, 6, 7, 0}, SlotSpec::Right, 0, 0.0f},
        {19, {}, SlotSpec::Right, 1, 0.0f},
    };
    for (const auto& c : cases) {
        OneBlockProgram program(c.maintype, {}, c.inputs);
        ASSERT_TRUE(program.loaded());
        program.cycle();
        // The message names the kind and the slot, because several rows share a kind.
        EXPECT_NEAR(program.output(c.side, c.output), c.expected, 0.1) << c.maintype << " output " << c.output;
    }
}

// After three steps and a cycle the panel's first right output is 60. When start() is called after
// setSpeed(30), the next cycle reads 0, yet speed() still reports 30.
TEST(RobotBlocks, ControlPanelStartsAgainAtRest)
{
    OneBlockProgram program(37, {}, {});
    ASSERT_TRUE(program.loaded());
    auto& panel = static_cast<ControlPanel&>(program.block());
    // The cycle has to run before the output is read; addSteps alone is not checked here.
    panel.addSteps(3, 0, 0);
    program.cycle();
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 0), 60.0f);
    panel.setSpeed(30);
    panel.start();
    program.cycle();
    // The output is 0 after start() even though the speed was just set to 30. Only speed() shows
    // the new value.
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 0), 0.0f);
    EXPECT_EQ(panel.speed(), 30);
}

} // namespace
