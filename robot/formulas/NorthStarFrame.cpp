/*
 * Computes the sensor's pose in the user's origin frame: the heading difference in degrees is
 * wrapped to ±180, and the offset is rotated by minus the origin's heading.
 */
#include "robot/formulas/NorthStarFrame.h"

#include "robot/formulas/AngleRules.h"

#include <cmath>

namespace NorthStarFrame {

Output relative(const Pose& reading, const Pose& origin)
{
    const double a = AngleRules::halfTurn((reading.phi - origin.phi) * radiansToDegrees);
    // Origin minus reading, so the offset points from the reading back to the origin.
    const double dx = origin.x - reading.x;
    const double dy = origin.y - reading.y;
    const double t = -origin.phi;
    Output out;
    out.x = static_cast<float>(std::cos(t) * dx - std::sin(t) * dy);
    out.y = static_cast<float>(std::sin(t) * dx + std::cos(t) * dy);
    out.phi = static_cast<float>(a);
    return out;
}

} // namespace NorthStarFrame
