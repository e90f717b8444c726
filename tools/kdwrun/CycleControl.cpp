/*
 * Brackets each kdwrun engine cycle. beforeCycle() starts the deadline on its first call only.
 * afterCycle() asks the robot for a lost-link reason and, while there is none, sleeps to the next
 * deadline when paced. Once a reason is set it is kept, and every later afterCycle() returns false
 * without asking again.
 */
#include "tools/kdwrun/CycleControl.h"

#include "platform/Clock.h"
#include "programs/engine/StateProcessor.h"
#include "tools/kdwrun/RobotOption.h"

CycleControl::CycleControl() : CycleControl(false, nullptr)
{
}

CycleControl::CycleControl(bool paced, RobotOption* robot, Clock& clock)
    : m_paced(paced), m_robot(robot), m_deadline(clock, std::chrono::milliseconds(cycleTime))
{
}

CycleControl::CycleControl(bool paced, RobotOption* robot) : CycleControl(paced, robot, systemClock())
{
}

// The first cycle sets the deadlines; every later one starts on its own deadline.
void CycleControl::beforeCycle()
{
    if (!m_started)
        m_deadline.restart();
    m_started = true;
}

bool CycleControl::afterCycle()
{
    if (m_robot && m_lostReason.isEmpty())
        m_lostReason = m_robot->lostReason();
    if (!m_lostReason.isEmpty())
        return false;
    if (m_paced)
        m_deadline.sleepUntilNext();
    return true;
}
