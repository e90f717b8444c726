/*
 * Advances an absolute deadline by one period per call, reading and sleeping on the injected
 * clock.
 */
#include "programs/engine/CycleDeadline.h"

#include "platform/Clock.h"

CycleDeadline::CycleDeadline(Clock& clock, std::chrono::nanoseconds period) : m_clock(clock), m_period(period)
{
}

void CycleDeadline::restart()
{
    m_deadline = m_clock.now();
}

bool CycleDeadline::sleepUntilNext()
{
    const std::chrono::nanoseconds next = m_deadline + m_period;
    const std::chrono::nanoseconds now = m_clock.now();
    // Example with a 10 ms period and deadline 0: at now 4 it sleeps to 10; at now 13 it returns
    // false and the next deadline counts from 13.
    if (now >= next) {
        m_deadline = now;
        return false;
    }
    m_clock.sleepUntil(next);
    m_deadline = next;
    return true;
}
