/*
 * Computes the path driver's velocity and turn command from the target and actual poses.
 */
#include "robot/formulas/PathSteering.h"

#include "programs/model/Vector.h"
#include "robot/formulas/AngleRules.h"

#include <algorithm>
#include <cmath>

namespace PathSteering {

Command steer(const Pose& target, const Pose& actual)
{
    const Vector d(target.x - actual.x, target.y - actual.y, 0);
    // tanh of the distance divided by 100 gives speed 0 at the target, about 305 at distance 100,
    // and close to topSpeed far away.
    const float speed = static_cast<float>(std::fabs(std::tanh(d.length() * 0.01)) * topSpeed);
    Vector heading(1.0f, 0.0f, 0);
    // The direction is actual.phi minus the bearing to the target.
    heading.setAngle(actual.phi - d.angle());
    heading.setLength(speed);
    Command out;
    out.vx = heading.x();
    out.vy = -heading.y();
    const float error = static_cast<float>(AngleRules::halfTurn(static_cast<double>(target.phi - actual.phi)));
    // A 170-degree error turns at 120, while -30 turns at -30.
    out.omega = std::clamp(error, -omegaLimit, omegaLimit);
    return out;
}

} // namespace PathSteering
