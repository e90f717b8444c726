// Which status answers which request, with the count starting anywhere, just below the wrap
// at 2^32 among them: a count that wraps goes on as before.
#include "kelmariscom/src/RequestSequence.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(RequestSequence, AnswersAreTakenInOrderAcrossTheWrap)
{
    const std::uint32_t starts[] = {
        0, // a new connection
        0x7FFFFFFEu, // past the sign bit
        0xFFFFFFFDu, // wraps between the requests
        0xFFFFFFFFu, // the first request is number 0
    };
    for (const std::uint32_t last : starts) {
        RequestSequence sequence(last);
        std::uint32_t sent[4];
        for (std::uint32_t i = 0; i < 4; ++i) {
            sent[i] = sequence.next();
            EXPECT_EQ(sent[i], static_cast<std::uint32_t>(last + 1 + i)) << last;
        }
        EXPECT_FALSE(sequence.isAnswered(sent[0])) << last;

        EXPECT_TRUE(sequence.take(sent[1])) << last;
        EXPECT_TRUE(sequence.isAnswered(sent[0])) << last << ": a later answer covers it";
        EXPECT_TRUE(sequence.isAnswered(sent[1])) << last;
        EXPECT_FALSE(sequence.isAnswered(sent[2])) << last;

        // Stale or unasked-for answers: a repeat, an older one, the start, one never asked for.
        for (const std::uint32_t stale : {sent[1], sent[0], last, static_cast<std::uint32_t>(sent[3] + 1)})
            EXPECT_FALSE(sequence.take(stale)) << last << " took " << stale;
        // A flood of old ones, half the number range back.
        for (std::uint32_t back = 2; back < 0x80000000u; back *= 2)
            EXPECT_FALSE(sequence.take(sent[1] - back)) << last << " took " << sent[1] - back;

        EXPECT_TRUE(sequence.take(sent[3])) << last;
        EXPECT_TRUE(sequence.isAnswered(sent[2])) << last;
        EXPECT_TRUE(sequence.isAnswered(sent[3])) << last;
        EXPECT_FALSE(sequence.take(sent[2])) << last;
    }
}

} // namespace
