/*
 * Picks, at each call, between a substituted clock held in one atomic pointer and the system
 * clock.
 */
#include "blocks/common/BlockClock.h"

#include "platform/Clock.h"

#include <atomic>

namespace {

std::atomic<Clock*> replacement {nullptr};

} // namespace

Clock& BlockClock::clock()
{
    Clock* clock = replacement.load();
    // A null pointer, the initial value, falls back to the system clock.
    return clock ? *clock : systemClock();
}

void BlockClock::setClock(Clock* clock)
{
    replacement.store(clock);
}
