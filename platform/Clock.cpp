/*
 * sleepFor adds the duration to now(); systemClock returns one shared SystemClock.
 */
#include "platform/Clock.h"

#include "platform/SystemClock.h"

Clock::~Clock() = default;

void Clock::sleepFor(std::chrono::nanoseconds duration)
{
    sleepUntil(now() + duration);
}

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}
