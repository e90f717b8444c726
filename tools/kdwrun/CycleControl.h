#pragma once

#include "programs/engine/CycleDeadline.h"

#include <QString>

class Clock;
class RobotOption;

// What kdwrun does around each engine cycle: with --paced it sleeps until the next
// cycle's deadline after each cycle, as drasvel's engine does, and with --robot it ends
// the run when the robot link is lost.
class CycleControl
{
public:
    // Neither paced nor watching a link: every cycle goes on at once.
    CycleControl();
    // Paced cycles keep to that clock (tests move one by hand).
    CycleControl(bool paced, RobotOption* robot, Clock& clock);
    CycleControl(bool paced, RobotOption* robot);

    void beforeCycle();
    // False when the run must end: the robot link was lost (lostReason() says why).
    bool afterCycle();
    QString lostReason() const { return m_lostReason; }

private:
    bool m_paced = false;
    RobotOption* m_robot = nullptr;
    CycleDeadline m_deadline;
    bool m_started = false;
    QString m_lostReason;
};
