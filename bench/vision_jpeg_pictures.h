// The ten pictures of the JPEG decoder's benchmarks, 320 x 240 to 1920 x 1080 in 4:2:0, 4:2:2 and
// 4:4:4, as libjpeg-turbo writes them at quality 85.
#pragma once

#include <cstdio>
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <time.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the luma factors are set per picture. The chroma components keep the 1 x 1 factors that
// jpeg_set_defaults gives them, so the luma factors alone fix the subsampling.
struct Picture
{
    int width, height;
    int lumaH, lumaV; // the luma sampling factors: 2 2 is 4:2:0, 2 1 is 4:2:2, 1 1 is 4:4:4
};

// Ten pictures in all: 320 x 240 and 640 x 480 in all three samplings, 1280 x 720 without 4:2:2,
// and 1920 x 1080 without 4:4:4.
const Picture pictures[] = {
    {320, 240, 2, 2}, {320, 240, 2, 1},  {320, 240, 1, 1},  {640, 480, 2, 2},   {640, 480, 2, 1},
    {640, 480, 1, 1}, {1280, 720, 2, 2}, {1280, 720, 1, 1}, {1920, 1080, 2, 2}, {1920, 1080, 2, 1},
};

const char* samplingName(const Picture& p)
{
    // lumaH 1 gives "444" whatever lumaV is. Otherwise lumaV 2 gives "420" and any other value
    // gives "422".
    return p.lumaH == 1 ? "444" : (p.lumaV == 2 ? "420" : "422");
}

// Smooth gradients, a fine texture, a block with hard edges, a fine checker and a little sensor
// noise.
Bytes makePixels(int w, int h)
{
    // The seed depends only on the size, so each size gets the same pixels on every run. For 640 x
    // 480 the seed is 640 * 7 + 480 = 4960.
    std::mt19937 random(static_cast<unsigned>(w * 7 + h));
    std::uniform_int_distribution<int> noise(-3, 3);
    // Clamps to 0..255, because noise and the checker offsets can push a channel past either end.
    const auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    Bytes rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red ramps from 0 at x = 0 to 255 at x = w - 1, and blue does the same over y. Width
            // and height must each be at least 2, or these divide by zero.
            int r = 255 * x / (w - 1);
            int g = static_cast<int>(128 + 100 * std::sin(x / 7.0) * std::cos(y / 9.0));
            int b = 255 * y / (h - 1);
            // The comparisons are strict: for 640 x 480 the red block covers x 161..319 and y
            // 121..239.
            if (w / 4 < x && x < w / 2 && h / 4 < y && y < h / 2) {
                r = 230;
                g = 40;
                b = 30;
            }
            // 3 x 3 pixel checker cells, only right of three quarters of the width (x > 480 for
            // 640). Red goes up 40 and blue down 40, and the clamp handles any overflow.
            if ((x / 3 + y / 3) % 2 == 0 && x > 3 * w / 4) {
                r += 40;
                b -= 40;
            }
            // Interleaved RGB, row-major, with no row padding.
            std::uint8_t* pixel = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
            pixel[0] = clamp(r + noise(random));
            pixel[1] = clamp(g + noise(random));
            pixel[2] = clamp(b + noise(random));
        }
    }
    return rgb;
}

Bytes compress(const Picture& p)
{
    const Bytes rgb = makePixels(p.width, p.height);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself. Its final pointer and size arrive here
    // after jpeg_finish_compress, and the buffer is released with std::free once copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so that field is set first. The sampling factors and
    // quality come after, because the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    info.comp_info[0].h_samp_factor = p.lumaH;
    info.comp_info[0].v_samp_factor = p.lumaV;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // const_cast only because JSAMPROW is non-const. jpeg_write_scanlines reads each row and
        // advances next_scanline by one.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * p.width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes data(buffer, buffer + size);
    std::free(buffer);
    return data;
}

// The calling thread's processor time: a core shared with other work does not inflate it.
double threadSeconds()
{
    timespec t {};
    // CLOCK_THREAD_CPUTIME_ID counts CPU time used by this thread only, so time spent waiting or
    // preempted is not included.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace
