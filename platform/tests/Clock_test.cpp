/*
 * Tests SystemClock against real time, and ManualClock, whose time moves only when a test advances
 * it, wakes its sleepers or lets a sleep auto-advance it.
 */
#include "platform/ManualClock.h"
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

TEST(SystemClock, NeverGoesBackwards)
{
    SystemClock clock;
    auto previous = clock.now();
    for (int i = 0; i < 10000; ++i) {
        const auto current = clock.now();
        ASSERT_GE(current, previous);
        previous = current;
    }
}

TEST(SystemClock, SleepsUntilTheAbsoluteDeadlineHasPassed)
{
    SystemClock clock;
    // 2 ms ahead of now; the sleep goes to an absolute point, so the check below needs no
    // tolerance.
    const auto deadline = clock.now() + 2ms;
    clock.sleepUntil(deadline);
    EXPECT_GE(clock.now(), deadline);
}

TEST(SystemClock, DeadlinesInThePastReturnWithoutWaitingForThem)
{
    // Shared with the sleeper, which outlives the test should it never return.
    auto clock = std::make_shared<SystemClock>();
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread sleeper([clock, returned] {
        // Deadlines still above zero reach clock_nanosleep, which returns at once for a time
        // already passed; zero, negative and the smallest value meet sleepUntil's early return for
        // a count at or below zero.
        clock->sleepUntil(clock->now() - 1s);
        clock->sleepUntil(clock->now() - 1ns);
        clock->sleepUntil(std::chrono::nanoseconds(0));
        clock->sleepUntil(std::chrono::nanoseconds(-5));
        clock->sleepUntil(std::chrono::nanoseconds::min());
        returned->set_value();
    });
    // A safety limit, not a timing assertion: a past deadline misread as one ahead (or
    // as a duration from now) sleeps for hours or days.
    const bool finished = done.wait_for(60s) == std::future_status::ready;
    // Detaching leaves a stuck sleeper running; the shared clock and promise keep alive what it
    // touches.
    if (finished)
        sleeper.join();
    else
        sleeper.detach();
    EXPECT_TRUE(finished) << "a deadline in the past was waited for";
}

TEST(ManualClock, SleeperWakesOnlyWhenTimeReachesItsDeadline)
{
    ManualClock clock(100ms);
    std::atomic<bool> woke {false};
    std::thread sleeper([&] {
        clock.sleepUntil(120ms);
        woke = true;
    });
    // Waiting until the sleeper is registered makes the advances below find it asleep instead of
    // racing its start.
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(clock.earliestDeadline(), 120ms);
    // 100 + 10 = 110 ms, short of the 120 ms deadline; the next 10 ms reaches it exactly.
    clock.advance(10ms);
    EXPECT_FALSE(woke.load());
    EXPECT_EQ(clock.sleeperCount(), 1);
    clock.advance(10ms);
    sleeper.join();
    EXPECT_TRUE(woke.load());
    EXPECT_EQ(clock.sleeperCount(), 0);
    EXPECT_EQ(clock.now(), 120ms);
}

TEST(ManualClock, WakeSleepersAdvancesToTheEarliestDeadline)
{
    ManualClock clock(0ns);
    std::thread late([&] { clock.sleepUntil(50ms); });
    std::thread early([&] { clock.sleepUntil(30ms); });
    ASSERT_TRUE(clock.waitForSleepers(2));
    // Only the 30 ms sleeper wakes, and time moves to its deadline, not past it.
    clock.wakeSleepers();
    early.join();
    EXPECT_EQ(clock.now(), 30ms);
    EXPECT_EQ(clock.earliestDeadline(), 50ms) << "the earlier sleeper's deadline must not linger";
    clock.wakeSleepers();
    late.join();
    EXPECT_EQ(clock.now(), 50ms);
}

TEST(ManualClock, AutoAdvanceJumpsToTheDeadline)
{
    ManualClock clock(1s);
    clock.setAutoAdvance(true);
    // Auto-advance makes the sleep jump time straight to its deadline: 1 s + 20 ms.
    clock.sleepFor(20ms);
    EXPECT_EQ(clock.now(), 1s + 20ms);
    clock.sleepUntil(500ms);
    EXPECT_EQ(clock.now(), 1s + 20ms) << "time never goes backwards";
}

TEST(ManualClock, AdvanceToTheFutureOnly)
{
    ManualClock clock(10ms);
    // 5 ms lies behind 10 ms, so time stays where it is.
    clock.advanceTo(5ms);
    EXPECT_EQ(clock.now(), 10ms);
    clock.advanceTo(15ms);
    EXPECT_EQ(clock.now(), 15ms);
}

TEST(ManualClock, WokenSleepersNoLongerCountAsSleeping)
{
    ManualClock clock(0ns);
    std::thread sleeper([&] { clock.sleepUntil(20ms); });
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.wakeSleepers();
    // The woken thread may not have left its sleep yet; it must not count any more,
    // or a test waiting for the next sleep would go on too early.
    EXPECT_EQ(clock.sleeperCount(), 0);
    EXPECT_EQ(clock.earliestDeadline(), 20ms);
    sleeper.join();
    std::thread again([&] { clock.sleepUntil(40ms); });
    // The deadline is 40 ms: the 20 ms reached now plus the 20 ms advanced below.
    ASSERT_TRUE(clock.waitForSleeperUntil(40ms));
    clock.advance(20ms);
    again.join();
}
