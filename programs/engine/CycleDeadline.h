#pragma once

#include <chrono>

class Clock;

// The start of each cycle of a fixed period, kept as an absolute deadline: a late wake-up
// delays only its own cycle, never the ones after it. A cycle that overruns its period
// starts the next at once, and later cycles do not try to catch up.
class CycleDeadline
{
public:
    CycleDeadline(Clock& clock, std::chrono::nanoseconds period);

    // The cycle starting now sets the first deadline.
    void restart();
    // Sleeps until the next cycle's deadline; false, without sleeping, when that has
    // passed (an overrun): the next cycle then starts now.
    bool sleepUntilNext();
    // When the current cycle was due to start.
    std::chrono::nanoseconds deadline() const { return m_deadline; }

private:
    Clock& m_clock;
    const std::chrono::nanoseconds m_period;
    std::chrono::nanoseconds m_deadline {0};
};
