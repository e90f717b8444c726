#pragma once

#include <QString>

#include <chrono>

class RobotOption;

// What kdwrun does around each engine cycle: with --paced it sleeps out the rest of the
// cycle time after each cycle, as drasvel's engine does, and with --robot it ends the run
// when the robot link is lost.
class CycleControl
{
public:
    // Neither paced nor watching a link: every cycle goes on at once.
    CycleControl() = default;
    CycleControl(bool paced, RobotOption* robot);

    void beforeCycle();
    // False when the run must end: the robot link was lost (lostReason() says why).
    bool afterCycle();
    QString lostReason() const { return m_lostReason; }

private:
    bool m_paced = false;
    RobotOption* m_robot = nullptr;
    std::chrono::steady_clock::time_point m_cycleStart;
    QString m_lostReason;
};
