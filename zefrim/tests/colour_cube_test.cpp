// The generic colour conversions against the independent models over every one of the 16,777,216
// RGB (or YCbCr) colours. A test of the Release pass (ctest label "release"): the cube takes a few
// seconds optimised and far longer under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "builds.h"
#include "colour_models.h"
#include "jpeg_colour.h"

namespace {

using Conversion = ImagingStatus (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using Model = colourmodel::Pixel (*)(colourmodel::Pixel);

struct CubeCase {
    const char* name;
    Conversion convert;
    Model model;
    int dstBytes;
};

const CubeCase kCases[] = {
    {"grey", zfmiRGBToGray_8u_C3C1R_gn, colourmodel::grayByFormula, 1},
    {"HSV", zfmiRGBToHSV_8u_C3R_gn, colourmodel::hsvByDivision, 3},
    {"HLS", zfmiRGBToHLS_8u_C3R_gn, colourmodel::hlsByDivision, 3},
    {"YCbCr", zfmiRGBToYCbCr_8u_C3R_gn, colourmodel::yCbCrByFormula, 3},
    {"YUV", zfmiRGBToYUV_8u_C3R_gn, colourmodel::yuvByFormula, 3},
    {"YCbCr to RGB", zfmiYCbCrToRGB_8u_C3R_gn, colourmodel::yCbCrToRgbByFormula, 3},
};

class ColourCube : public testing::TestWithParam<CubeCase> {};

// One image of 256 rows (green) by 256 columns (blue) per red value: every colour once.
TEST_P(ColourCube, EveryColourGivesTheModelsBytes)
{
    const CubeCase& c = GetParam();
    std::vector<uint8_t> src(256 * 256 * 3), dst(256 * 256 * 3);
    for (int32_t r = 0; r < 256; ++r) {
        for (size_t i = 0; i < 256 * 256; ++i) {
            src[3 * i] = static_cast<uint8_t>(r);
            src[3 * i + 1] = static_cast<uint8_t>(i >> 8);
            src[3 * i + 2] = static_cast<uint8_t>(i);
        }
        ASSERT_EQ(c.convert(src.data(), 256 * 3, dst.data(), 256 * c.dstBytes, {256, 256}), StatusOk);
        for (size_t i = 0; i < 256 * 256; ++i) {
            const colourmodel::Pixel in{r, static_cast<int32_t>(i >> 8), static_cast<int32_t>(i & 255)};
            const colourmodel::Pixel expected = c.model(in);
            for (int k = 0; k < c.dstBytes; ++k)
                ASSERT_EQ(dst[static_cast<size_t>(c.dstBytes) * i + k], expected[k])
                    << c.name << " of " << in[0] << "," << in[1] << "," << in[2] << " byte " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generic, ColourCube, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CubeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The JPEG decoder's YCbCr to RGB and BGR over every one of the 16,777,216 YCbCr triples: one
// plane of 256 rows (Cr) by 256 columns (Cb) per luma value, each pixel the one-pixel rule's.
TEST(JpegColourCube, EveryTripleGivesTheOnePixelRulesBytes)
{
    std::vector<uint8_t> luma(256 * 256), blue(256 * 256), red(256 * 256), rgb(3 * 256 * 256),
        bgr(rgb.size());
    for (size_t i = 0; i < 256 * 256; ++i) {
        blue[i] = static_cast<uint8_t>(i);
        red[i] = static_cast<uint8_t>(i >> 8);
    }
    const uint8_t* planes[3] = {luma.data(), blue.data(), red.data()};
    for (int32_t y = 0; y < 256; ++y) {
        std::fill(luma.begin(), luma.end(), static_cast<uint8_t>(y));
        ASSERT_EQ(zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, 256, rgb.data(), 3 * 256, {256, 256}), StatusOk);
        ASSERT_EQ(zfmiYCbCrToBGR_JPEG_8u_P3C3R_gn(planes, 256, bgr.data(), 3 * 256, {256, 256}), StatusOk);
        for (size_t i = 0; i < 256 * 256; ++i) {
            const jpeg_colour::Rgb expected = jpeg_colour::rgbGeneric(y, blue[i], red[i]);
            const uint8_t* pixel = rgb.data() + 3 * i;
            const uint8_t* swapped = bgr.data() + 3 * i;
            ASSERT_TRUE(pixel[0] == expected.r && pixel[1] == expected.g && pixel[2] == expected.b &&
                        swapped[0] == expected.b && swapped[1] == expected.g && swapped[2] == expected.r)
                << "Y " << y << " Cb " << int{blue[i]} << " Cr " << int{red[i]};
        }
    }
}

} // namespace
