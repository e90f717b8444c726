#include "tools/kdwrun/CycleControl.h"

#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Paced cycles on a hand-moved clock: each cycle works for a while, and the wake-up after
// its sleep comes late by the given time; the cycles must start on their deadlines.
TEST(CycleControl, PacedCyclesKeepTheirDeadlines)
{
    struct Case
    {
        const char* what;
        std::vector<int> workMs; // per cycle
        int lateWakeUpMs;
        std::vector<int> expectedStartMs; // from the first cycle's start
    } cases[] = {
        {"on time", {3, 3, 3, 3, 3}, 0, {0, 20, 40, 60, 80}},
        // Each late wake-up delays only its own cycle; the next deadline stays where it was.
        {"late wake-ups do not add up", {3, 3, 3, 3, 3}, 2, {0, 22, 42, 62, 82}},
        // An overrun starts the next cycle at once; later cycles do not try to catch up.
        {"an overrun moves the deadlines once", {3, 45, 3, 3, 3}, 0, {0, 20, 65, 85, 105}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        clock.setAutoAdvance(true);
        CycleControl control(true, nullptr, clock);
        std::vector<int> startsMs;
        const std::chrono::nanoseconds origin = clock.now();
        for (int work : c.workMs) {
            control.beforeCycle();
            startsMs.push_back(int(std::chrono::duration_cast<milliseconds>(clock.now() - origin).count()));
            clock.advance(milliseconds(work));
            ASSERT_TRUE(control.afterCycle()) << c.what;
            clock.advance(milliseconds(c.lateWakeUpMs));
        }
        EXPECT_EQ(startsMs, c.expectedStartMs) << c.what;
    }
}

} // namespace
