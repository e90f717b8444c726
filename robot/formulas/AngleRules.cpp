/*
 * Implements the shared angle and number rules with remainders and explicit bounds, so non-finite
 * and huge inputs get defined results.
 */
#include "robot/formulas/AngleRules.h"

#include <cmath>
#include <limits>

namespace AngleRules {

double halfTurn(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    // fmod keeps the sign of degrees, so r lies in (-360, 360); 550 gives 190, which then becomes
    // -170.
    double r = std::fmod(degrees, 360.0);
    if (r > 180.0)
        r -= 360.0;
    else if (r < -180.0)
        r += 360.0;
    return r;
}

double fullTurn(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    const double r = std::fmod(degrees, 360.0);
    // The tests use the input, not the remainder: 720 gives r 0 and so 360, -360 gives 0, -30
    // gives 330, and 360 itself is returned unchanged.
    if (degrees > 360.0)
        return r > 0.0 ? r : 360.0;
    if (degrees < 0.0)
        return r < 0.0 ? r + 360.0 : 0.0;
    return degrees;
}

float reducedOmega(float omega)
{
    if (!std::isfinite(omega))
        return 0.0f;
    // The remainder applies to the whole part only: -370.5 has floor -371 and fraction 0.5, giving
    // -11 + 0.5 = -10.5.
    const double whole = std::floor(static_cast<double>(omega));
    const float fraction = static_cast<float>(static_cast<double>(omega) - whole);
    return static_cast<float>(std::fmod(whole, 360.0) + fraction);
}

std::int32_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Both limits are exact as doubles, so the cast below only sees values in range.
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace AngleRules
