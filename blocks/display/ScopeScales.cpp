/*
 * Turns the scope's dial positions into scale values and text, and tests trigger crossings; every
 * dial is clamped to 0 to dialMaximum first.
 */
#include "blocks/display/ScopeScales.h"

#include "blocks/common/MathRules.h"

#include <algorithm>

namespace {

int clampDial(int dial)
{
    return std::clamp(dial, 0, ScopeScales::dialMaximum);
}

} // namespace

float ScopeScales::scaleY(int dial)
{
    const int d = clampDial(dial);
    static constexpr float mantissa[] = {0.1f, 0.2f, 0.5f};
    // Steps cycle 0.1, 0.2, 0.5 per power: dial 13 gives 13/3 = 4 and 13%3 = 1, so 0.2 ×
    // powerOfTen(4).
    return powerOfTen(d / 3) * mantissa[d % 3];
}

unsigned ScopeScales::msPerDivision(int dial)
{
    // Reversed so that a higher dial is faster: dial 0 gives e = 17, so 5 × powerOfTen(5); dial 13
    // gives e = 4, so 2 × powerOfTen(1).
    const int e = 17 - clampDial(dial);
    static constexpr float mantissa[] = {1.0f, 2.0f, 5.0f};
    return static_cast<unsigned>(powerOfTen(e / 3) * mantissa[e % 3]);
}

QString ScopeScales::timeBaseText(unsigned msPerDivision)
{
    // Table values from 1000 up are whole seconds, for example 2000 gives "2s".
    if (msPerDivision >= 1000)
        return QString::number(msPerDivision / 1000) + QStringLiteral("s");
    return QString::number(msPerDivision) + QStringLiteral("ms");
}

bool ScopeScales::triggerFires(int mode, float last, float current, float threshold)
{
    if (mode == 1)
        return last <= threshold && current > threshold;
    if (mode == 2)
        return last >= threshold && current < threshold;
    return false;
}
