// A whole 640 x 480 camera frame, decode to RGB and HSV then segmentation into eight colour
// classes, against the same pipeline built from OpenCV on one thread as it is installed (its own
// dispatch). Both sides do the same work per frame: ours puts out each pixel's class (the first
// class that takes it), the regions of four-connected pixels of one class, and each region's class
// and area; a centre is computed later, for the one region an extractor picks. OpenCV's side:
// libjpeg-turbo's decode, cvtColor to HSV, the class map from the same tables (LUT, AND of the
// channels, LUT to the lowest class), and per class a compare, connectedComponents with four
// neighbours (each class's labels kept, as ours keeps every run's region) and an area count.
// connectedComponentsWithStats would add every region's box and centroid: some 20 ms of a 23 ms
// frame. WholeFrame<OurFrame> and WholeFrame<OpenCvFrame> time each alone (warm caches);
// FrameAgainstOpenCv runs both alternately in each iteration, so a busy machine slows both alike
// (and each finds the caches as the other left them), and reports their times on the thread's
// processor clock and the ratio.
#include "imaging/images/XKDWorkImage.h"
#include "imaging/jpeg/CJPEGDecoder.h"
#include "imaging/segmentation/SegmenterEngine.h"
#include "imaging/segmentation/XKDConSegments.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <jpeglib.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
constexpr int frameBytes = frameWidth * frameHeight * 3;
constexpr int classCount = 8;

const std::vector<std::uint8_t>& cameraFrame()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(IMAGING_TEST_DATA "/camera-640x480.jpg", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Class k: hue k * 32 .. k * 32 + 31, saturation and value above 40.
SegmentList hueClasses()
{
    SegmentList list;
    for (int k = 0; k < classCount; ++k) {
        SegmentDescription d;
        for (int v = 0; v < 256; ++v) {
            d.valueSet(0).set(static_cast<std::uint8_t>(v), v / 32 == k);
            d.valueSet(1).set(static_cast<std::uint8_t>(v), v > 40);
            d.valueSet(2).set(static_cast<std::uint8_t>(v), v > 40);
        }
        d.setColorFormat(2);
        list.push_back(d);
    }
    return list;
}

// Per channel value the classes that take it, one bit per class, as SegmenterEngine builds its
// tables.
static_assert(classCount <= 8, "one byte of class bits");
cv::Mat classBitTables(const SegmentList& list)
{
    cv::Mat tables(1, 256, CV_8UC3, cv::Scalar::all(0));
    int bit = 0;
    for (const SegmentDescription& d : list) {
        for (int v = 0; v < 256; ++v)
            for (int c = 0; c < 3; ++c)
                if (!d.isChannelUsed(c) || d.valueSet(c).test(static_cast<std::uint8_t>(v)))
                    tables.at<cv::Vec3b>(0, v)[c] |= static_cast<std::uint8_t>(1u << bit);
        ++bit;
    }
    return tables;
}

// The lowest class of each byte of class bits; classCount (no class) for none.
cv::Mat lowestClassTable()
{
    cv::Mat table(1, 256, CV_8U);
    for (int v = 0; v < 256; ++v)
        table.at<std::uint8_t>(0, v) = static_cast<std::uint8_t>(v == 0 ? classCount : std::countr_zero(unsigned(v)));
    return table;
}

// Each label's pixel count: background skipped eight mask bytes at a time, and a stretch of one
// label counted at once.
void countAreas(const cv::Mat& labels, const cv::Mat& mask, int labelCount, std::vector<std::uint32_t>& areas)
{
    areas.assign(static_cast<std::size_t>(labelCount), 0);
    const int width = labels.cols;
    for (int y = 0; y < labels.rows; ++y) {
        const int* label = labels.ptr<int>(y);
        const std::uint8_t* inside = mask.ptr(y);
        int x = 0;
        while (x < width) {
            std::uint64_t eight = 1;
            if (x + 8 <= width)
                std::memcpy(&eight, inside + x, 8);
            if (eight == 0) {
                x += 8;
            } else if (inside[x] == 0) {
                ++x;
            } else {
                const int start = x;
                while (++x < width && label[x] == label[start]) {
                }
                areas[static_cast<std::size_t>(label[start])] += static_cast<std::uint32_t>(x - start);
            }
        }
    }
}

class OurFrame
{
public:
    OurFrame() : rgb(createPoolImage(1)), hsv(createPoolImage(1))
    {
        hsv->setColorFormat(ColorFormat_t::HSV);
        engine.setSegments(hueClasses());
    }

    bool decode()
    {
        const auto& jpeg = cameraFrame();
        decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
        int w, h, n, colour, sampling, precision;
        if (decoder.ReadFrameHeader(w, h, n, colour, sampling, precision) != 0)
            return false;
        decoder.SetOutputTargets(
            {{rgb->data(), frameBytes, JpegOutputTarget::RGB}, {hsv->data(), frameBytes, JpegOutputTarget::HSV}}, w * 3,
            w, h, 3, 8);
        return decoder.DecodeFrame() == 0;
    }
    void segment() { engine.segment(*hsv); }
    const XKDConSegments& result() const
    {
        return *static_cast<const XKDConSegments*>(hsv->findContainer(XKDContainer::Segments, "segmenter"));
    }
    int regionCount() const { return result().regionCount; }

private:
    CJPEGDecoder decoder;
    std::unique_ptr<XKDImage> rgb;
    std::unique_ptr<XKDImage> hsv;
    SegmenterEngine engine;
};

class OpenCvFrame
{
public:
    OpenCvFrame() : rgb(frameHeight, frameWidth, CV_8UC3)
    {
        cv::setNumThreads(1);
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
    }
    ~OpenCvFrame() { jpeg_destroy_decompress(&info); }
    OpenCvFrame(const OpenCvFrame&) = delete;
    OpenCvFrame& operator=(const OpenCvFrame&) = delete;

    bool decode()
    {
        const auto& jpeg = cameraFrame();
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        JSAMPROW rows[16];
        while (info.output_scanline < info.output_height) {
            for (int i = 0; i < 16; ++i)
                rows[i] = rgb.ptr(std::min<int>(static_cast<int>(info.output_scanline) + i, frameHeight - 1));
            jpeg_read_scanlines(&info, rows, 16);
        }
        jpeg_finish_decompress(&info);
        cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV_FULL);
        return true;
    }
    void segment()
    {
        cv::LUT(hsv, channelClasses, classBits);
        cv::split(classBits, channels);
        cv::bitwise_and(channels[0], channels[1], taken);
        cv::bitwise_and(taken, channels[2], taken);
        cv::LUT(taken, lowestClass, classMap);
        regions = 0;
        for (int k = 0; k < classCount; ++k) {
            cv::compare(classMap, k, mask, cv::CMP_EQ);
            // 32-bit labels: 16-bit ones saturate on a frame of many small regions.
            const int labelCount = cv::connectedComponents(mask, labels[k], 4, CV_32S);
            countAreas(labels[k], mask, labelCount, areas[k]);
            regions += labelCount - 1;
        }
    }
    int regionCount() const { return regions; }

private:
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    const cv::Mat channelClasses = classBitTables(hueClasses());
    const cv::Mat lowestClass = lowestClassTable();
    cv::Mat rgb, hsv, classBits, channels[3], taken, classMap, mask;
    std::array<cv::Mat, classCount> labels;
    // Per class, each label's area (label 0 the background).
    std::array<std::vector<std::uint32_t>, classCount> areas;
    int regions = 0;
};

template <class Frame>
void DecodeAndHsv(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state)
        if (!frame.decode())
            state.SkipWithError("decode failed");
}
BENCHMARK_TEMPLATE(DecodeAndHsv, OurFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DecodeAndHsv, OpenCvFrame)->Unit(benchmark::kMillisecond);

template <class Frame>
void Segmentation(benchmark::State& state)
{
    Frame frame;
    frame.decode();
    for (auto _ : state)
        frame.segment();
    // The two sides' counts differ a little: their decoders round differently and their HSV
    // formulas differ; on the same HSV pixels both find the same regions with the same areas.
    state.counters["regions"] = frame.regionCount();
    if constexpr (requires { frame.result(); })
        state.counters["runs"] = frame.result().runCount;
}
BENCHMARK_TEMPLATE(Segmentation, OurFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Segmentation, OpenCvFrame)->Unit(benchmark::kMillisecond);

template <class Frame>
void WholeFrame(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        frame.decode();
        frame.segment();
    }
}
BENCHMARK_TEMPLATE(WholeFrame, OurFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(WholeFrame, OpenCvFrame)->Unit(benchmark::kMillisecond);

// The calling thread's processor time: a pipeline's time on one core, not counting the time a
// machine busy with other work kept it waiting for the core.
struct ThreadClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;

    static time_point now()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// Both whole frames each iteration: ours_ms (of which ours_decode_ms decoding to RGB and HSV),
// opencv_ms and ratio (ours over OpenCV's). Each pipeline does one frame before the timing, as it
// would have done before any frame but the first: a first frame's pages are new to the process
// (tens of milliseconds on some virtual machines, several of OpenCV's frames), and a run holds too
// few frames to hide that.
void FrameAgainstOpenCv(benchmark::State& state)
{
    using Clock = ThreadClock;
    OurFrame ours;
    OpenCvFrame theirs;
    ours.decode();
    ours.segment();
    theirs.decode();
    theirs.segment();
    double oursSeconds = 0;
    double oursDecodeSeconds = 0;
    double theirSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours.decode();
        const auto decoded = Clock::now();
        ours.segment();
        const auto middle = Clock::now();
        theirs.decode();
        theirs.segment();
        const auto end = Clock::now();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        oursDecodeSeconds += std::chrono::duration<double>(decoded - start).count();
        theirSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * oursSeconds / n;
    state.counters["ours_decode_ms"] = 1e3 * oursDecodeSeconds / n;
    state.counters["opencv_ms"] = 1e3 * theirSeconds / n;
    state.counters["ratio"] = theirSeconds > 0 ? oursSeconds / theirSeconds : 0;
}
BENCHMARK(FrameAgainstOpenCv)->Unit(benchmark::kMillisecond);

} // namespace
