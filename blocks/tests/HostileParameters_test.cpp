// Workspace files are outside input: whatever a parameter or a value file holds, a
// block loads it, runs a few cycles in bounded time and saves something back.
#include "blocks/tests/ProgramRun_helper.h"

#include "blocks/files/ValueLine.h"
#include "programs/documents/State.h"
#include "programs/model/Node.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each text aims at a parsing edge: empty, not a number, negative, at and past the 32-bit integer
// and float ranges, NaN and infinities, a fraction, a tiny float, padded with spaces, hexadecimal
// and full-width digits.
const QStringList hostileTexts = {"",
                                  "abc",
                                  "-1",
                                  "0",
                                  "4294967295",
                                  "2147483648",
                                  "-2147483648",
                                  "1e39",
                                  "-1e39",
                                  "nan",
                                  "inf",
                                  "-inf",
                                  "99999999999999999999",
                                  "0.5",
                                  "13",
                                  "14",
                                  "-14",
                                  "1e-45",
                                  " 7 ",
                                  "0x10",
                                  "１２"};

TEST(HostileParameters, EveryKeyOfEveryKindWithBadValues)
{
    ProgramRun run(QStringLiteral("allkinds.kdw"));
    ASSERT_TRUE(run.loaded());
    // A fixed seed gives the same picks on every run, so a failing combination repeats.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> pick(0, int(hostileTexts.size()) - 1);
    // Each of the 20 rounds gives every parameter of every cycle block a random hostile text,
    // checks that saving and loading again gives the same map, then runs three cycles and stops,
    // so the next round's run starts the program afresh.
    for (int round = 0; round < 20; ++round) {
        for (Node* node : run.state().cycleBlocks()) {
            QMap<QString, QString> parameters = node->parameters();
            for (auto it = parameters.begin(); it != parameters.end(); ++it)
                it.value() = hostileTexts[pick(random)];
            // A point list of billions of points must not be loaded point by point.
            if (parameters.contains(QStringLiteral("count")))
                parameters[QStringLiteral("count")] = QStringLiteral("4294967295");
            node->setParameters(parameters);
            const QMap<QString, QString> saved = node->parameters();
            // Only a point list may shrink: it drops the points off the number line.
            if (!parameters.contains(QStringLiteral("count"))) {
                // Every key that was set must still be there when saved, and no key may be added.
                EXPECT_EQ(saved.keys(), parameters.keys()) << node->type()->maintype();
            }
            // Saved parameters must be a fixed point: loading them back and saving again gives the
            // same map.
            node->setParameters(saved);
            EXPECT_EQ(node->parameters(), saved) << node->type()->maintype() << ": what is saved loads as it was";
        }
        // run starts the program itself, so blocks activate with the hostile values before
        // stepping.
        run.run(3);
        run.stop();
    }
}

// parse may read any amount of text but must only write into the channels the vector already has.
TEST(HostileParameters, RandomValueLinesNeverReachPastTheChannels)
{
    std::mt19937 random(815);
    const QByteArray alphabet = QByteArrayLiteral("0123456789.-+eE\t\n;,s \rnaix");
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> character(0, int(alphabet.size()) - 1);
    // Zero channels is allowed, so an empty vector is tested too.
    std::uniform_int_distribution<int> channels(0, 8);
    for (int i = 0; i < 3000; ++i) {
        QByteArray line;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            line += alphabet[character(random)];
        QVector<double> values(channels(random), 0.0);
        const int size = values.size();
        ValueLine::parse(line, values);
        // ASSERT stops at the first line that changes the size, so one bad line is reported, not
        // thousands.
        ASSERT_EQ(values.size(), size);
    }
}

} // namespace
