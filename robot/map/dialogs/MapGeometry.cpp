/*
 * Converts between world coordinates and canvas pixels around centre, with y pointing up in the
 * world and down on the canvas. It also computes the robot's heading line and the ruler ticks.
 */
#include "robot/map/dialogs/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace MapGeometry {

QPoint canvasPoint(double x, double y)
{
    const auto whole = [](double v) {
        // Truncates toward zero, clamps to ±1e6, and turns non-finite values into 0. For example,
        // (12.7, -3.2) maps to (centre+12, centre+3).
        return std::isfinite(v) ? static_cast<int>(std::clamp(std::trunc(v), -1e6, 1e6)) : 0;
    };
    return {whole(x) + centre, centre - whole(y)};
}

QPointF worldPoint(double canvasX, double canvasY)
{
    return {canvasX - centre, centre - canvasY};
}

QLine headingLine(double x, double y, double phi)
{
    // Negated because canvas y grows downward: phi 90 gives points 15 and 35 pixels straight above
    // (x, y).
    const double a = -phi * degreesToRadians;
    const auto end = [&](double r) {
        return QPoint(static_cast<int>(x + r * std::cos(a)), static_cast<int>(y + r * std::sin(a)));
    };
    return {end(15.0), end(35.0)};
}

QString tickLabel(double value)
{
    QString text = QString::number(value, 'f', 2);
    // Chops characters until four remain or a bare point is reached and dropped. For example,
    // 123.45 gives "123" and 12.5 gives "12.5".
    while (text.size() > 4) {
        text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
            break;
        }
    }
    return text;
}

std::vector<Tick> rulerTicks(double start, double zoom, int offset, int width)
{
    std::vector<Tick> ticks;
    if (!(zoom > 0.0) || !std::isfinite(start))
        return ticks;
    // Ticks fall 50 pixels apart. At zoom 2 the spacing is 25, and start 30 gives first 50, drawn
    // at pixel 40+offset.
    const double spacing = 50.0 / zoom;
    const double first = std::ceil(start / spacing) * spacing;
    for (int i = 0;; ++i) {
        const int pixel = static_cast<int>(spacing * zoom * i + std::trunc((first - start) * zoom) + offset);
        if (pixel > width || pixel < 0)
            break;
        ticks.push_back({pixel, tickLabel(i * spacing + first)});
    }
    return ticks;
}

} // namespace MapGeometry
