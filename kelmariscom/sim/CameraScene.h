#pragma once

#include <cstdint>
#include <vector>

// What the simulated robot's camera sees: floor, wall and a few coloured objects placed
// around the world origin, drawn from the robot's pose. The camera looks level along the
// heading from 200 mm above the floor, 60 degrees wide; the horizon is the middle row. A
// dark carpet covers the floor where the world's y is below -200 mm, so its edge is a
// straight line on the floor. A clock mark in the top rows changes with every frame.
class CameraScene
{
public:
    static constexpr double cameraHeight = 200.0; // mm
    static constexpr double carpetEdgeY = -200.0; // mm

    // RGB bytes, rows without gaps. x and y in millimetres, phi in degrees.
    static std::vector<unsigned char> render(int width, int height, double x, double y, double phi,
                                             std::uint32_t frame);
    // The column at whose centre the carpet's edge crosses that image row, from 0 at the left,
    // seen from a pose at y (mm) with heading phi (degrees); the edge runs along the x axis, so
    // x does not matter. Not a number when the row shows no floor or the edge runs along it.
    static double carpetEdgeColumn(int width, int height, double y, double phi, int row);
    // Baseline JPEG of RGB bytes.
    static std::vector<unsigned char> encodeJpeg(const std::vector<unsigned char>& rgb, int width, int height,
                                                 int quality);
};
