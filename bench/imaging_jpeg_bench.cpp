// The camera's JPEG decoder against libjpeg-turbo on one 640 x 480 4:2:0 quality-75 frame (the
// whole camera frame with its segmentation is in imaging_frame_bench).
// Run once plainly and once with JSIMD_FORCENONE=1 for libjpeg-turbo without its SIMD.

#include "imaging/jpeg/CJPEGDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Read once on the first call and kept for the process; a missing file yields an empty vector,
// which makes every decode fail.
const std::vector<std::uint8_t>& cameraFrame()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(IMAGING_TEST_DATA "/camera-640x480.jpg", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Re-attaches the source and re-reads the header on each call, so one decoder serves every frame.
// Returns -1 when the header fails, otherwise DecodeFrame's result.
int decodeOurs(CJPEGDecoder& decoder, const std::vector<std::uint8_t>& jpeg, std::vector<JpegOutputTarget> targets)
{
    decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
    int w, h, n, colour, sampling, precision;
    if (decoder.ReadFrameHeader(w, h, n, colour, sampling, precision) != 0)
        return -1;
    decoder.SetOutputTargets(targets, w * 3, w, h, 3, 8);
    return decoder.DecodeFrame();
}

void BM_CameraDecoderToRgb(benchmark::State& state)
{
    const auto& jpeg = cameraFrame();
    // Sized for exactly 640 x 480 RGB, 921,600 bytes; both decoders write into it without checking
    // the frame's real size.
    std::vector<std::uint8_t> rgb(640 * 480 * 3);
    CJPEGDecoder decoder;
    for (auto _ : state) {
        if (decodeOurs(decoder, jpeg, {{rgb.data(), static_cast<int>(rgb.size()), JpegOutputTarget::RGB}}) != 0)
            state.SkipWithError("decode failed");
        // Keeps the decoded pixels observable so the decode is not optimised away.
        benchmark::DoNotOptimize(rgb.data());
    }
}
BENCHMARK(BM_CameraDecoderToRgb)->Unit(benchmark::kMillisecond);

void BM_LibjpegTurboToRgb(benchmark::State& state)
{
    const auto& jpeg = cameraFrame();
    std::vector<std::uint8_t> rgb(640 * 480 * 3);
    // Created once and reused for every frame: jpeg_finish_decompress leaves the object ready for
    // a new source.
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    for (auto _ : state) {
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            // One scanline per call, placed by output_scanline; row 5 starts at byte 5 * 1920 =
            // 9,600.
            JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * 640 * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        benchmark::DoNotOptimize(rgb.data());
    }
    jpeg_destroy_decompress(&info);
}
BENCHMARK(BM_LibjpegTurboToRgb)->Unit(benchmark::kMillisecond);

} // namespace
