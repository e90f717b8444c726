/*
 * Renders a synthetic camera view from a robot pose (x and y in mm, heading phi in degrees) and
 * encodes it as JPEG. render paints the wall and floor with fillBackground, draws the discs of
 * objects from farthest to nearest, then stamps the frame ticker. encodeJpeg compresses the
 * resulting RGB buffer with libjpeg. carpetEdgeColumn solves the same floor geometry as
 * fillBackground for the column where the carpet edge crosses a row, so the two must change
 * together.
 */
#include "kelmariscom/sim/CameraScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct SceneObject
{
    // World position of the disc centre; radius uses the same unit and sets the drawn size.
    double x, y; // mm
    double radius;
    unsigned char r, g, b;
};

const SceneObject objects[] = {
    {1500, 0, 150, 220, 30, 30},   {0, 1500, 200, 30, 180, 40},     {-1500, 0, 120, 40, 70, 220},
    {0, -1500, 180, 240, 210, 20}, {1100, 1100, 100, 230, 120, 20}, {-1000, -1100, 140, 150, 40, 200},
};

constexpr double pi = 3.14159265358979323846;
constexpr double halfFieldOfView = 30.0;

// Focal length in pixels for the 60 degree wide view.
double focalLength(int width)
{
    // For width 320 this is 160 / tan 30°, about 277 pixels.
    return width / 2.0 / std::tan(halfFieldOfView * pi / 180.0);
}

// Wall above the horizon, floor below it: lighter towards the camera, darker on the carpet,
// whose edge runs along the x axis (so only y and the heading matter).
void fillBackground(std::vector<unsigned char>& rgb, int width, int height, double y, double phi)
{
    const double f = focalLength(width);
    const double c = std::cos(phi * pi / 180.0);
    const double s = std::sin(phi * pi / 180.0);
    for (int row = 0; row < height; ++row) {
        const bool wall = row < height / 2;
        // Wall rows darken downwards and floor rows lighten; at height 240, row 0 is 200, row 119
        // is 171, row 120 is 90 and row 239 is 129.
        const int shade = wall ? 200 - row * 60 / height : 90 + (row - height / 2) * 80 / height;
        // The floor point of this row straight ahead (forward distance), seen from the camera.
        const double below = row + 0.5 - height / 2.0;
        // A floor row meets the floor at forward distance f * cameraHeight / below, so rows near
        // the horizon look far away and the bottom row near.
        const double ahead = wall ? 0.0 : f * CameraScene::cameraHeight / below;
        for (int col = 0; col < width; ++col) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + col) * 3];
            if (wall) {
                p[0] = p[1] = static_cast<unsigned char>(shade);
                p[2] = static_cast<unsigned char>(shade + 20);
                continue;
            }
            // Sideways offset of the column's floor point, positive to the left of centre.
            const double left = -(col + 0.5 - width / 2.0) * ahead / f;
            // Rotates the camera-frame point (ahead, left) by the heading into world y; points
            // with world y below carpetEdgeY are carpet.
            const bool carpet = y + ahead * s + left * c < CameraScene::carpetEdgeY;
            p[0] = static_cast<unsigned char>(carpet ? shade / 3 : shade);
            p[1] = static_cast<unsigned char>(carpet ? shade / 3 : shade - 10);
            p[2] = static_cast<unsigned char>(carpet ? shade / 2 : shade - 30);
        }
    }
}

void fillDisc(std::vector<unsigned char>& rgb, int width, int height, int cx, int cy, int radius, const SceneObject& o)
{
    // Row and column ranges are clipped to the image, so a disc partly outside it is drawn in
    // part.
    for (int row = std::max(0, cy - radius); row < std::min(height, cy + radius + 1); ++row) {
        for (int col = std::max(0, cx - radius); col < std::min(width, cx + radius + 1); ++col) {
            const int dx = col - cx;
            const int dy = row - cy;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + col) * 3];
            p[0] = o.r;
            p[1] = o.g;
            p[2] = o.b;
        }
    }
}

// A clock mark in the top rows (on the wall, away from everything that looks at the floor),
// so that every frame differs even while the robot stands.
void drawTicker(std::vector<unsigned char>& rgb, int width, std::uint32_t frame)
{
    const int cells = 25;
    // For width 320, each of the 25 cells is 12 pixels wide and the mark 6 rows tall; frame 27
    // lights cell 2, columns 24 to 35. Below 25 pixels wide, cell is 0 and nothing is drawn.
    const int cell = width / cells;
    const int lit = static_cast<int>(frame % cells);
    for (int row = 0; row < cell / 2; ++row) {
        for (int col = lit * cell; col < (lit + 1) * cell && col < width; ++col) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + col) * 3];
            p[0] = p[1] = p[2] = 250;
        }
    }
}

} // namespace

std::vector<unsigned char> CameraScene::render(int width, int height, double x, double y, double phi,
                                               std::uint32_t frame)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    fillBackground(rgb, width, height, y, phi);
    std::vector<std::pair<double, const SceneObject*>> visible;
    for (const SceneObject& o : objects)
        visible.emplace_back(std::hypot(o.x - x, o.y - y), &o);
    // Far objects first, so near ones cover them.
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, o] : visible) {
        // An object within 1 mm of the camera is skipped, since its size would be divided by
        // almost nothing.
        if (distance < 1.0)
            continue;
        double bearing = std::atan2(o->y - y, o->x - x) * 180.0 / pi - phi;
        // Brought into -180..180, so 350 becomes -10.
        bearing = std::remainder(bearing, 360.0);
        // Bearings up to 40 degrees off centre are drawn, so a disc whose centre lies just outside
        // the 30 degree half view still shows its edge.
        if (!std::isfinite(bearing) || std::fabs(bearing) > halfFieldOfView + 10.0)
            continue;
        // Bearing +30 maps to column 0 and -30 to column width, so objects at positive bearings
        // appear on the left.
        const int cx = static_cast<int>(width / 2 - bearing / halfFieldOfView * width / 2);
        // For example, radius 150 at distance 1500 with width 320 gives 32 pixels; the clamp keeps
        // far objects at least 2 pixels and near ones at most the width.
        const int radius = std::clamp(static_cast<int>(o->radius * width / distance), 2, width);
        // The centre sits radius / 2 below the horizon, so most of the disc lies on the floor part
        // of the picture.
        fillDisc(rgb, width, height, cx, height / 2 + radius / 2, radius, *o);
    }
    drawTicker(rgb, width, frame);
    return rgb;
}

double CameraScene::carpetEdgeColumn(int width, int height, double y, double phi, int row)
{
    const double below = row + 0.5 - height / 2.0;
    const double c = std::cos(phi * pi / 180.0);
    // Returns NaN for wall rows, and when the heading runs along the y axis; there, every column
    // of a row has the same world y, so no single crossing exists.
    if (row < height / 2 || std::fabs(c) < 1e-9)
        return std::nan("");
    const double f = focalLength(width);
    const double ahead = f * cameraHeight / below;
    // y + ahead sin(phi) + left cos(phi) = edge, with left = -(col + 0.5 - width / 2) ahead / f.
    const double left = (carpetEdgeY - y - ahead * std::sin(phi * pi / 180.0)) / c;
    return width / 2.0 - left * f / ahead - 0.5;
}

std::vector<unsigned char> CameraScene::encodeJpeg(const std::vector<unsigned char>& rgb, int width, int height,
                                                   int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    // RGB input, which jpeg_set_defaults stores as YCbCr, converting on the way.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied once jpeg_finish_compress has fixed size; the buffer jpeg_mem_dest allocated is then
    // released with free.
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return jpeg;
}
