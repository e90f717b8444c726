// The decoder against libjpeg-turbo on frames that cjpeg wrote, and its header outputs.
#include "imaging/jpeg/CJPEGDecoder.h"
#include "imaging/tests/jpeg_helper.h"

#include "zefrim/zefrim.h"

#include <gtest/gtest.h>

using namespace jpegtest;

namespace {

// The sampling column reads 0 for 4:4:4 files, 1 for 4:2:2 and 2 for 4:2:0.
struct FrameCase
{
    const char* file;
    int width, height, components, sampling;
};

class DecoderAgainstReference : public ::testing::TestWithParam<FrameCase>
{ };

TEST_P(DecoderAgainstReference, RgbWithinThreeOfLibjpeg)
{
    const FrameCase& c = GetParam();
    const std::vector<std::uint8_t> jpeg = fixture(c.file);
    // images[0] is the RGB output of the default targets.
    const Decoded ours = decode(jpeg);
    ASSERT_EQ(ours.header, 0);
    EXPECT_EQ(ours.decode, 0);
    EXPECT_EQ(ours.width, c.width);
    EXPECT_EQ(ours.height, c.height);
    EXPECT_EQ(ours.components, c.components);
    EXPECT_EQ(ours.sampling, c.sampling);
    EXPECT_EQ(ours.precision, 8);
    // One component reports colour 1, three components report 4.
    EXPECT_EQ(ours.colour, c.components == 1 ? 1 : 4);
    const Picture reference = referenceRgb(jpeg);
    // Each byte may differ from libjpeg-turbo's RGB by at most 3.
    EXPECT_LE(largestDifference(ours.images[0], reference.pixels), 3);
}

const FrameCase frameCases[] = {
    {"baseline-444.jpg", 64, 48, 3, 0},
    {"baseline-422.jpg", 64, 48, 3, 1},
    {"baseline-420.jpg", 64, 48, 3, 2},
    {"grey.jpg", 64, 48, 1, 0},
    {"odd-420.jpg", 37, 29, 3, 2},
    {"odd-422.jpg", 321, 17, 3, 1},
    {"odd-444.jpg", 37, 29, 3, 0},
    {"restart-1mcu.jpg", 64, 48, 3, 2},
    {"restart-1row.jpg", 37, 29, 3, 1},
    {"optimised.jpg", 64, 48, 3, 2},
    {"progressive-420.jpg", 64, 48, 3, 2},
    {"progressive-444.jpg", 37, 29, 3, 0},
    {"progressive-grey.jpg", 37, 29, 1, 0},
    {"quality10.jpg", 64, 48, 3, 2},
    {"camera-320x240.jpg", 320, 240, 3, 2},
    {"camera-640x480.jpg", 640, 480, 3, 2},
    {"camera-320x240-grey.jpg", 320, 240, 1, 0},
    {"progressive-separate-dc.jpg", 64, 48, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, DecoderAgainstReference, ::testing::ValuesIn(frameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             // Characters that are not alphanumeric become underscores, so
                             // "odd-420.jpg" becomes "odd_420_jpg", a valid test name.
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(Decoder, FiveCodesAgreeWithTheRgbOutput)
{
    const std::vector<std::uint8_t> jpeg = fixture("baseline-420.jpg");
    // images follows the order of the codes: 0 RGB, 1 YCbCr, 2 BGR, 3 HSV, 4 HLS.
    const Decoded d = decode(jpeg,
                             {JpegOutputTarget::RGB, JpegOutputTarget::YCbCr, JpegOutputTarget::BGR,
                              JpegOutputTarget::HSV, JpegOutputTarget::HLS});
    ASSERT_EQ(d.decode, 0);
    const auto& rgb = d.images[0];
    const RoiSize region {d.width, d.height};
    std::vector<std::uint8_t> expected(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // BGR must be RGB with its first and third bytes swapped.
        ASSERT_EQ(d.images[2][i], rgb[i + 2]);
        ASSERT_EQ(d.images[2][i + 2], rgb[i]);
    }
    // HSV and HLS must equal zefrim's conversions of the decoded RGB exactly; expected is reused
    // for both.
    zfmiRGBToHSV_8u_C3R(rgb.data(), d.width * 3, expected.data(), d.width * 3, region);
    EXPECT_EQ(d.images[3], expected);
    zfmiRGBToHLS_8u_C3R(rgb.data(), d.width * 3, expected.data(), d.width * 3, region);
    EXPECT_EQ(d.images[4], expected);
    // YCbCr as decoded: a grey-ish pixel has Cb and Cr near 128 where R, G and B agree.
    EXPECT_NE(d.images[1], rgb);
}

TEST(Decoder, HsvWithoutRgbTargetComesFromItsOwnBuffer)
{
    const std::vector<std::uint8_t> jpeg = fixture("baseline-444.jpg");
    const Decoded both = decode(jpeg, {JpegOutputTarget::RGB, JpegOutputTarget::HSV});
    // HSV decoded alone must equal HSV decoded beside RGB.
    const Decoded alone = decode(jpeg, {JpegOutputTarget::HSV});
    ASSERT_EQ(alone.decode, 0);
    EXPECT_EQ(alone.images[0], both.images[1]);
}

TEST(Decoder, GreyFrameFillsThreeEqualChannelsInRgbAndYCbCr)
{
    const Decoded d = decode(fixture("grey.jpg"), {JpegOutputTarget::RGB, JpegOutputTarget::YCbCr});
    ASSERT_EQ(d.decode, 0);
    for (const auto& image : d.images) {
        for (std::size_t i = 0; i < image.size(); i += 3) {
            ASSERT_EQ(image[i], image[i + 1]);
            ASSERT_EQ(image[i], image[i + 2]);
        }
    }
    // For grey, RGB and YCbCr come out byte-identical.
    EXPECT_EQ(d.images[0], d.images[1]);
}

// A frame of four components (CMYK or YCCK as written) is taken as Y, Cb and Cr in its first
// three planes, as a frame of three is, whatever its colour transform says; the fourth plane
// (K) is not used. So it decodes to exactly what a three-component frame of the same first
// three planes decodes to, whatever its K plane holds.
TEST(Decoder, AFourthComponentIsNotUsed)
{
    constexpr int width = 37, height = 29; // partial blocks at the right and bottom edges
    // The first three channels follow fixed gradients. The fourth depends on seed and is all zero
    // for seed 0.
    const auto samples = [](int components, int seed) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(static_cast<std::uint8_t>(x * 6 + y * 2));
                pixels.push_back(static_cast<std::uint8_t>(128 + (x - y) * 3));
                pixels.push_back(static_cast<std::uint8_t>(200 - x * 4 + y));
                if (components == 4)
                    pixels.push_back(static_cast<std::uint8_t>(seed * (x * 13 + y * 29 + 7)));
            }
        }
        return pixels;
    };
    const std::vector<int> codes = {JpegOutputTarget::RGB, JpegOutputTarget::YCbCr};
    for (const bool subsampled : {false, true}) {
        SCOPED_TRACE(subsampled ? "4:2:0" : "4:4:4");
        const std::vector<std::uint8_t> threeComponents = encodeSamples(width, height, 3, samples(3, 0), subsampled);
        const Decoded three = decode(threeComponents, codes);
        ASSERT_EQ(three.decode, 0);
        ASSERT_EQ(three.components, 3);
        EXPECT_LE(largestDifference(three.images[0], referenceRgb(threeComponents).pixels), 3);
        for (const int seed : {0, 1, 5}) {
            SCOPED_TRACE(seed);
            const Decoded four = decode(encodeSamples(width, height, 4, samples(4, seed), subsampled), codes);
            ASSERT_EQ(four.header, 0);
            EXPECT_EQ(four.components, 4);
            EXPECT_EQ(four.sampling, three.sampling);
            EXPECT_EQ(four.decode, 0);
            // Exact equality: the fourth plane must not move any output byte.
            EXPECT_EQ(largestDifference(four.images[0], three.images[0]), 0) << "RGB";
            EXPECT_EQ(largestDifference(four.images[1], three.images[1]), 0) << "YCbCr";
        }
    }
}

TEST(Decoder, TwoDecodesOfOneAttachmentNeedTheirOwnHeaderRead)
{
    const std::vector<std::uint8_t> jpeg = fixture("baseline-420.jpg");
    CJPEGDecoder decoder;
    decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
    int w, h, n, colour, sampling, precision;
    ASSERT_EQ(decoder.ReadFrameHeader(w, h, n, colour, sampling, precision), 0);
    // second starts filled with 7, so matching first proves the second decode wrote every byte.
    std::vector<std::uint8_t> first(static_cast<std::size_t>(w) * h * 3), second(first.size(), 7);
    decoder.SetOutputTargets({{first.data(), static_cast<int>(first.size()), JpegOutputTarget::RGB}}, w * 3, w, h, 3,
                             8);
    EXPECT_EQ(decoder.DecodeFrame(), 0);
    EXPECT_EQ(decoder.DecodeFrame(), -4); // the frame was released
    decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
    ASSERT_EQ(decoder.ReadFrameHeader(w, h, n, colour, sampling, precision), 0);
    decoder.SetOutputTargets({{second.data(), static_cast<int>(second.size()), JpegOutputTarget::RGB}}, w * 3, w, h, 3,
                             8);
    EXPECT_EQ(decoder.DecodeFrame(), 0);
    // A fresh header read makes the second decode repeat the first exactly.
    EXPECT_EQ(first, second);
}

TEST(Decoder, OneDecoderServesFramesOfChangingGeometryInTurn)
{
    const char* files[] = {"camera-320x240.jpg", "grey.jpg",         "progressive-420.jpg",
                           "odd-422.jpg",        "restart-1mcu.jpg", "baseline-444.jpg"};
    CJPEGDecoder decoder;
    // One decoder goes through frames of different size, sampling, component count and coding.
    // Each frame gets its own header read and a buffer sized from it.
    for (const char* file : files) {
        const std::vector<std::uint8_t> jpeg = fixture(file);
        decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
        int w, h, n, colour, sampling, precision;
        ASSERT_EQ(decoder.ReadFrameHeader(w, h, n, colour, sampling, precision), 0) << file;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
        decoder.SetOutputTargets({{rgb.data(), static_cast<int>(rgb.size()), JpegOutputTarget::RGB}}, w * 3, w, h, 3,
                                 8);
        ASSERT_EQ(decoder.DecodeFrame(), 0) << file;
        EXPECT_LE(largestDifference(rgb, referenceRgb(jpeg).pixels), 3) << file;
    }
}

} // namespace
