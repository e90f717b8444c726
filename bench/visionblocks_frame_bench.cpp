// The vision blocks' per-frame work on a 640 x 480 camera frame: the line detector's edge image
// and search, segmentation into 8 classes, the extractor's region pick, and a camera program's
// whole frame (decode, segment, extract).
#include "imaging/images/XKDImage.h"
#include "imaging/images/XKDWorkImage.h"
#include "imaging/jpeg/JpegFrameDecoder.h"
#include "imaging/segmentation/SegmentRun.h"
#include "imaging/segmentation/SegmenterEngine.h"
#include "imaging/segmentation/XKDConSegments.h"
#include "vision/blocks/LineEdgeImage.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> frameBytes()
{
    // IMAGING_TEST_DATA must expand to a string literal, since it is joined to the file name. A
    // file that cannot be opened yields an empty vector.
    std::ifstream file(IMAGING_TEST_DATA "/camera-640x480.jpg", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool decodeInto(JpegFrameDecoder& decoder, const std::vector<std::uint8_t>& bytes, XKDImage& image)
{
    JpegOutputTarget target;
    target.data = image.data();
    // Interleaved RGB needs 3 bytes per pixel: 921600 bytes for a 640 x 480 image.
    target.size = 3 * image.width() * image.height();
    target.code = JpegOutputTarget::RGB;
    // Each step runs only if the one before it succeeded. The result is false at the first step
    // that fails.
    return decoder.setSource(bytes.data(), int(bytes.size())) && decoder.readHeader() && decoder.setOutputs({target})
        && decoder.decode();
}

std::unique_ptr<XKDImage> decodedFrame()
{
    // The unique_ptr takes ownership of the work image. Its 640 x 480 x 3 size matches the target
    // decodeInto describes.
    std::unique_ptr<XKDImage> image(createWorkImage(640, 480, 3, ColorFormat_t::RGB));
    JpegFrameDecoder decoder;
    decodeInto(decoder, frameBytes(), *image);
    return image;
}

// Eight classes, each one band of red values over any green and blue.
SegmentList eightClasses()
{
    SegmentList list;
    // Class c accepts red values 32c to 32c + 31, for example class 3 takes 96..127. Together the
    // eight bands cover every red value exactly once.
    for (int c = 0; c < 8; ++c) {
        SegmentDescription segment;
        for (int v = c * 32; v < c * 32 + 32; ++v)
            segment.valueSet(0).set(std::uint8_t(v), true);
        // Channels 1 and 2 accept all 256 values, so only channel 0 separates the classes.
        for (int v = 0; v < 256; ++v) {
            segment.valueSet(1).set(std::uint8_t(v), true);
            segment.valueSet(2).set(std::uint8_t(v), true);
        }
        list.push_back(segment);
    }
    return list;
}

void LineDetectorEdgeImageAndSearch(benchmark::State& state)
{
    const auto image = decodedFrame();
    LineEdgeImage edges;
    for (auto _ : state) {
        edges.compute(*image, 0);
        // The edge image is recomputed every iteration before findEdgeColumn is called with 459,
        // 479 and true. DoNotOptimize keeps the search result alive.
        benchmark::DoNotOptimize(edges.findEdgeColumn(480 - 21, 479, true));
    }
}
BENCHMARK(LineDetectorEdgeImageAndSearch)->Unit(benchmark::kMillisecond);

void SegmentationEightClasses(benchmark::State& state)
{
    const auto image = decodedFrame();
    SegmenterEngine engine;
    engine.setSegments(eightClasses());
    // Segments the same decoded image on each iteration, reusing one engine.
    for (auto _ : state)
        engine.segment(*image);
}
BENCHMARK(SegmentationEightClasses)->Unit(benchmark::kMillisecond);

void ExtractorLargestRegion(benchmark::State& state)
{
    const auto image = decodedFrame();
    SegmenterEngine engine;
    engine.setSegments(eightClasses());
    // Segmenting once before the loop leaves only largestRegion in the timing. The segments are
    // fetched from the image's Segments container under an empty name.
    engine.segment(*image);
    auto* result = dynamic_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, std::string()));
    SegmentRegion region;
    for (auto _ : state)
        benchmark::DoNotOptimize(result->largestRegion(3, region, 200));
}
BENCHMARK(ExtractorLargestRegion)->Unit(benchmark::kMicrosecond);

void CameraProgramFrame(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = frameBytes();
    std::unique_ptr<XKDImage> image(createWorkImage(640, 480, 3, ColorFormat_t::RGB));
    JpegFrameDecoder decoder;
    SegmenterEngine engine;
    engine.setSegments(eightClasses());
    SegmentRegion region;
    for (auto _ : state) {
        // The decoder, engine, image and region are reused across iterations, so each iteration is
        // one frame's work. The container is looked up again after each segment call.
        decodeInto(decoder, bytes, *image);
        engine.segment(*image);
        auto* result = dynamic_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, std::string()));
        benchmark::DoNotOptimize(result->largestRegion(3, region, 200));
    }
}
BENCHMARK(CameraProgramFrame)->Unit(benchmark::kMillisecond);

} // namespace
