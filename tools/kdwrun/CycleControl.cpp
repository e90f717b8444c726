#include "tools/kdwrun/CycleControl.h"

#include "programs/engine/StateProcessor.h"
#include "tools/kdwrun/RobotOption.h"

#include <thread>

CycleControl::CycleControl(bool paced, RobotOption* robot) : m_paced(paced), m_robot(robot)
{
}

void CycleControl::beforeCycle()
{
    m_cycleStart = std::chrono::steady_clock::now();
}

bool CycleControl::afterCycle()
{
    if (m_robot && m_lostReason.isEmpty())
        m_lostReason = m_robot->lostReason();
    if (!m_lostReason.isEmpty())
        return false;
    if (m_paced)
        std::this_thread::sleep_until(m_cycleStart + std::chrono::milliseconds(cycleTime));
    return true;
}
