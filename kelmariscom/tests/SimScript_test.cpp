// The simulator's script format: what it accepts and what it refuses with a line number.
#include "kelmariscom/sim/SimScript.h"

#include <gtest/gtest.h>

namespace {

// The comment line, the blank line and the trailing "# later" are all skipped, so four entries
// remain. The digits after a name become its index, as DIST3 gives name DIST and index 3. A
// leading "@50" sets the exchange, and an entry without one plays at exchange 0.
TEST(SimScript, ReadsEntriesWithAndWithoutExchange)
{
    SimScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# sensors\nDI0 1\n\n@50 DIST3 2.5  # later\nBATT 11.8\nMOTORADC2 300\n", error)) << error;
    ASSERT_EQ(script.entries().size(), 4u);
    EXPECT_EQ(script.entries()[0].name, "DI");
    EXPECT_EQ(script.entries()[0].exchange, 0u);
    EXPECT_EQ(script.entries()[1].name, "DIST");
    EXPECT_EQ(script.entries()[1].index, 3);
    EXPECT_EQ(script.entries()[1].exchange, 50u);
    EXPECT_DOUBLE_EQ(script.entries()[1].value, 2.5);
    EXPECT_EQ(script.entries()[2].name, "BATT");
    EXPECT_EQ(script.entries()[3].name, "MOTORADC");
}

TEST(SimScript, RefusesMalformedLines)
{
    // Each line is refused on its own, whether its form is wrong or its number is not finite or
    // out of range.
    const char* bad[] = {"DI 1",     "XYZ 1",     "DI0",        "DI0 one",        "DI0 1 2",
                         "@ DI0 1",  "@x DI0 1",  "BUMPER2 1",  "DI0 1.5x",       "ADC1234 1",
                         "REPEAT 0", "REPEAT",    "REPEAT 5 5", "REPEAT x",       "DI0 nan",
                         "ADC0 inf", "BATT -inf", "DIST1 1e39", "MOTORADC0 1e30", "MOTORADC1 -3e9"};
    for (const char* line : bad) {
        SimScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("BATT 12\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line;
        EXPECT_TRUE(script.entries().empty());
    }
}

TEST(SimScript, RepeatStartsTheScriptAgain)
{
    SimScript script;
    std::string error;
    ASSERT_TRUE(script.parse("REPEAT 100\n@0 DI0 1\n@50 DI0 0\n", error)) << error;
    EXPECT_EQ(script.entries().size(), 2u);
    EXPECT_EQ(script.repeatPeriod(), 100u);
    // With a period of 100 the played exchange is the count modulo 100: 250 plays as 50, and 100
    // plays as 0.
    const std::pair<std::size_t, std::size_t> exchanges[] = {{0, 0}, {50, 50}, {99, 99}, {100, 0}, {250, 50}};
    for (const auto& [exchange, played] : exchanges)
        EXPECT_EQ(script.scriptExchange(exchange), played) << exchange;
    // A second parse on the same object drops the earlier REPEAT, so 250 stays 250.
    ASSERT_TRUE(script.parse("@250 DI0 1\n", error)) << error;
    EXPECT_EQ(script.scriptExchange(250), 250u); // without REPEAT the exchanges count on
}

TEST(SimScript, RefusesARepeatBelowAnEntryOrTwice)
{
    // Played exchanges run from 0 to the period minus one, so an entry at 50 under REPEAT 50 could
    // never play. A second REPEAT is refused as well.
    for (const char* text : {"REPEAT 50\n@50 DI0 1\n", "REPEAT 50\nREPEAT 60\n"}) {
        SimScript script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SimScript, MissingFileIsAnErrorWithItsReason)
{
    SimScript script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/script.txt", error));
    // The error gives the path and then the system's reason for the failed read.
    EXPECT_EQ(error, "cannot read /nonexistent/script.txt: No such file or directory");
}

} // namespace
