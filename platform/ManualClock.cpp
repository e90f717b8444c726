/*
 * Keeps a fake time and a multiset of the deadlines that threads sleep towards, both under one
 * mutex; every change of time, mode or sleepers notifies one condition variable that sleepers and
 * test-side waiters share. A sleeper enters its deadline, wakes once the time reaches it or
 * auto-advance turns on, then removes it. Only deadlines after the current time count as pending,
 * which tells waiting sleepers from woken ones not yet gone.
 */
#include "platform/ManualClock.h"

#include <iterator>

ManualClock::ManualClock(std::chrono::nanoseconds start) : m_time(start)
{
}

std::chrono::nanoseconds ManualClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_time;
}

void ManualClock::sleepUntil(std::chrono::nanoseconds deadline)
{
    std::unique_lock lock(m_mutex);
    // Time only moves forward here: a deadline already past leaves it as it is.
    if (m_autoAdvance) {
        if (deadline > m_time)
            m_time = deadline;
        return;
    }
    if (deadline <= m_time)
        return;
    const auto entry = m_deadlines.insert(deadline);
    // Notified before waiting, so that waitForSleepers sees the new sleeper.
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_time >= deadline || m_autoAdvance; });
    // Erasing by iterator removes just this thread's entry when others share the deadline; the
    // notify lets waiters see the count fall.
    m_deadlines.erase(entry);
    m_changed.notify_all();
}

void ManualClock::advance(std::chrono::nanoseconds step)
{
    std::lock_guard lock(m_mutex);
    m_time += step;
    m_changed.notify_all();
}

void ManualClock::advanceTo(std::chrono::nanoseconds target)
{
    std::lock_guard lock(m_mutex);
    if (target > m_time)
        m_time = target;
    m_changed.notify_all();
}

void ManualClock::setAutoAdvance(bool on)
{
    std::lock_guard lock(m_mutex);
    m_autoAdvance = on;
    m_changed.notify_all();
}

std::chrono::nanoseconds ManualClock::earliestDeadline() const
{
    std::lock_guard lock(m_mutex);
    // Skips deadlines at or before now, which belong to woken sleepers; with time 5 and deadlines
    // {3, 5, 8, 9} this gives 8.
    const auto pending = m_deadlines.upper_bound(m_time);
    return pending == m_deadlines.end() ? m_time : *pending;
}

void ManualClock::wakeSleepers()
{
    advanceTo(earliestDeadline());
}

int ManualClock::pendingSleepers() const
{
    // Callers hold m_mutex: sleeperCount locks it, and condition-wait predicates run with it held.
    return static_cast<int>(std::distance(m_deadlines.upper_bound(m_time), m_deadlines.end()));
}

int ManualClock::sleeperCount() const
{
    std::lock_guard lock(m_mutex);
    return pendingSleepers();
}

bool ManualClock::waitForSleepers(int n, std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return pendingSleepers() >= n; });
}

bool ManualClock::waitForSleeperUntil(std::chrono::nanoseconds deadline, std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    // A sleeper whose deadline is already reached does not count.
    return m_changed.wait_for(lock, limit, [&] { return deadline > m_time && m_deadlines.count(deadline) > 0; });
}
