// The generic build gn against the libraries a user would otherwise pick, side by side in one run
// on one pinned core, 640x480 frames: OpenCV on one thread as it is installed (its own dispatch to
// AVX2 or AVX-512) and held to SSE2, memcpy, and libjpeg-turbo's whole decode of the same JPEG file
// with and without its SIMD code. Prints, for each pair, gn's time over the other's as the median
// and range over several rounds (each round measures both, so a busy machine moves both alike).
// OpenCV and libjpeg-turbo read their feature switches once per process: the SSE2-held OpenCV and
// the plain libjpeg-turbo are timed in a child process started for each round.
//
//   zefrim_ratios [rounds]      (ZEFRIM_BENCH_CPU picks the core; default: the one it starts on)
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/zefrim_jpeg_frame.h"
#include "builds.h"

// The process environment, copied into each child's environment by childOutput.
extern char** environ;

namespace {

// Every feature OpenCV 4.6 dispatches to above the x86-64 base set (which ends at SSE2).
constexpr const char* kOpenCvAboveSse2 =
    "SSE3,SSSE3,SSE4.1,POPCNT,SSE4.2,FP16,FMA3,AVX,AVX2,AVX512F,AVX512-COMMON,AVX512-SKX,AVX512-CNL,"
    "AVX512-CLX,AVX512-ICL";
// When argv[1] is one of these, main runs as a child, prints its times and exits.
constexpr const char* kPlainDecodeMode = "--libjpeg-decode-time";
constexpr const char* kHeldOpenCvMode = "--opencv-sse2-times";

// The 4:2:0 chroma size: 320 x 240.
constexpr int kChromaWidth = frameWidth / 2;
constexpr int kChromaHeight = frameHeight / 2;

using Clock = std::chrono::steady_clock;

// Seconds per call of fn: the best of several batches of about 4 ms each.
double secondsPerCall(const std::function<void()>& fn)
{
    // One warm-up call runs outside timing. The batch size then doubles until one batch takes more
    // than 4 ms: at 0.3 ms per call, 16 calls (4.8 ms) is the first to pass.
    fn();
    int calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > 0.004)
            break;
        calls *= 2;
    }
    // Five batches of that size follow, and the lowest per-call mean is kept. The 1e30 start means
    // the first batch always replaces it.
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / calls);
    }
    return best;
}

void pinToOneCore()
{
    // ZEFRIM_BENCH_CPU is read with atoi, so a non-number gives core 0. A spawned child inherits
    // the parent's affinity, so without the variable sched_getcpu there returns the parent's
    // pinned core.
    const char* chosen = std::getenv("ZEFRIM_BENCH_CPU");
    const int cpu = chosen != nullptr ? std::atoi(chosen) : sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        std::perror("sched_setaffinity");
    std::fprintf(stderr, "pinned to core %d\n", cpu);
}

// ---- Test data ------------------------------------------------------------------------------

struct Images
{
    // Members initialise in order, so rgb exists before the sizes below are taken from it. hsv has
    // 3 bytes per pixel, grey 1.
    libjpegref::Bytes rgb = makeFrame();
    libjpegref::Bytes hsv = libjpegref::Bytes(rgb.size()), grey = libjpegref::Bytes(rgb.size() / 3);
    // Grey source with a one-pixel frame read by the 3x3 filters.
    cv::Mat framedGrey = cv::Mat(frameHeight + 2, frameWidth + 2, CV_8UC1);
    cv::Mat sobel = cv::Mat(frameHeight, frameWidth, CV_16SC1);
    cv::Mat a16 = cv::Mat(frameHeight, frameWidth, CV_16SC1), b16 = a16.clone(), sum16 = a16.clone();
    cv::Mat wide16 = a16.clone(), narrow8 = cv::Mat(frameHeight, frameWidth, CV_8UC1);
    // 640 * 480 = 307200 bytes each, the source and destination of the two copy pairs.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(rgb.size() / 3), copied = bytes;

    Images()
    {
        // Fixed seed 7. OpenCV's uniform fill excludes the upper bound, so grey spans 0..255 and
        // wide16 spans -300..599, values past both ends of the 8-bit range.
        cv::RNG random(7);
        // The one-pixel frame gets random values as well; it is not copied from the edges.
        random.fill(framedGrey, cv::RNG::UNIFORM, 0, 256);
        random.fill(a16, cv::RNG::UNIFORM, -20000, 20000);
        random.fill(b16, cv::RNG::UNIFORM, -20000, 20000);
        random.fill(wide16, cv::RNG::UNIFORM, -300, 600);
        // bytes takes the first 307200 bytes of the RGB frame.
        std::copy_n(rgb.begin(), bytes.size(), bytes.begin());
    }
    // Wraps rgb without copying, so the returned Mat is valid only while rgb keeps its storage.
    cv::Mat rgbMat() { return cv::Mat(frameHeight, frameWidth, CV_8UC3, rgb.data()); }
    // A view into framedGrey at (1, 1). It shares the data and keeps framedGrey's 642-byte row
    // stride, so a 3 x 3 filter can read one pixel past each edge.
    cv::Mat greyRegion() { return framedGrey(cv::Rect(1, 1, frameWidth, frameHeight)); }
};

int32_t step16(const cv::Mat& m)
{
    // Bytes per row, for example 1280 for a continuous 640-wide CV_16SC1 matrix.
    return static_cast<int32_t>(m.step[0]);
}

// ---- The JPEG side: gn's pieces of a decoder over the frame -----------------------------------

// Caller-held buffer of the size the library reports.
template <class T>
struct Buffer
{
    // Rounds up to whole uint64_t words, so 1644 bytes become 206 words and the storage is 8-byte
    // aligned.
    explicit Buffer(int32_t bytes) : storage((static_cast<size_t>(bytes) + 7) / 8) { }
    T* get() { return reinterpret_cast<T*>(storage.data()); }
    std::vector<uint64_t> storage;
};

// A chroma plane with a one-sample border around it, as the up-sampling reads it.
struct BorderedPlane
{
    int step = kChromaWidth + 2;
    libjpegref::Bytes bytes = libjpegref::Bytes(static_cast<size_t>(kChromaWidth + 2) * (kChromaHeight + 2), 128);
    uint8_t* origin() { return bytes.data() + step + 1; }

    // Fills the border from the interior: the left and right columns first, then the top and
    // bottom rows copied full width, corners included.
    void replicateBorder()
    {
        for (int y = 0; y < kChromaHeight; ++y) {
            uint8_t* row = origin() + y * step;
            row[-1] = row[0];
            row[kChromaWidth] = row[kChromaWidth - 1];
        }
        std::copy_n(origin() - 1, kChromaWidth + 2, origin() - 1 - step);
        std::copy_n(origin() - 1 + (kChromaHeight - 1) * step, kChromaWidth + 2, origin() - 1 + kChromaHeight * step);
    }
};

// Huffman block decoding, dequantising inverse DCTs, chroma up-sampling and YCbCr to RGB.
struct JpegPieces
{
    // Members initialise in declaration order, so data is compressed before the constructor body
    // parses its markers.
    libjpegref::Bytes data = compressFrame(makeFrame());
    Buffer<DecodeHuffmanSpec> dcSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    Buffer<DecodeHuffmanSpec> acSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    Buffer<DecodeHuffmanState> state = Buffer<DecodeHuffmanState>(24);
    // One quantiser table each for Y, Cb and Cr, read from the frame with libjpegref.
    std::vector<uint16_t> inverseTables[3];
    int32_t scanStart = 0;
    libjpegref::Bytes luma = libjpegref::Bytes(static_cast<size_t>(frameWidth) * frameHeight);
    libjpegref::Bytes cbFull = luma, crFull = luma, rgb = libjpegref::Bytes(3 * luma.size());
    BorderedPlane cb, cr;
    bool failed = false;

    JpegPieces()
    {
        int32_t size = 0;
        // The spec buffers are already fixed at 1644 bytes, so the run aborts if the library
        // reports needing more.
        zfmiDecodeHuffmanSpecGetBufSize_JPEG_8u_gn(&size);
        if (size > 1644)
            std::abort();
        const auto components = libjpegref::readCoefficients(data);
        for (int c = 0; c < 3; ++c)
            inverseTables[c].assign(components[c].quantisers, components[c].quantisers + 64);
        // The same marker walk as in the Huffman benchmark. It starts past the two-byte start
        // marker and stops after the scan header, leaving scanStart at the first entropy-coded
        // byte.
        size_t at = 2;
        while (at + 4 <= data.size() && data[at] == 0xFF) {
            const int code = data[at + 1];
            const size_t end = at + 2 + static_cast<size_t>((data[at + 2] << 8) | data[at + 3]);
            if (code == 0xC4)
                readTables(at + 4, end);
            at = end;
            if (code == 0xDA)
                break;
        }
        scanStart = static_cast<int32_t>(at);
    }

    void readTables(size_t at, size_t end)
    {
        while (at + 17 <= end) {
            const int classAndId = data[at];
            const uint8_t* bits = &data[at + 1];
            int count = 0;
            for (int i = 0; i < 16; ++i)
                count += bits[i];
            auto& specs = (classAndId >> 4) ? acSpecs : dcSpecs;
            zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(bits, bits + 16, specs[classAndId & 1].get());
            at += 17 + static_cast<size_t>(count);
        }
    }

    // One frame: every MCU's four luma and two chroma blocks decoded and transformed in place.
    void decodeFrame()
    {
        // Reset per frame, together with the position and predictors below, so every call decodes
        // the same frame from its start.
        zfmiDecodeHuffmanStateInit_JPEG_8u_gn(state.get());
        const int32_t length = static_cast<int32_t>(data.size());
        int32_t position = scanStart, marker = 0;
        int16_t predictors[3] = {};
        // One block buffer is reused: each block is decoded and then transformed into its plane
        // before the next is decoded.
        alignas(16) int16_t block[64];
        for (int my = 0; my < frameHeight / 16; ++my)
            for (int mx = 0; mx < frameWidth / 16; ++mx)
                for (int b = 0; b < 6; ++b) {
                    const int component = b < 4 ? 0 : b - 3;
                    const int table = component == 0 ? 0 : 1;
                    // failed is sticky. Once any block fails it stays true for the life of the
                    // object, and decoding still continues.
                    failed |= zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn(
                                  data.data(), length, &position, block, &predictors[component], &marker,
                                  dcSpecs[table].get(), acSpecs[table].get(), state.get())
                        < 0;
                    uint8_t* out;
                    int step;
                    if (component == 0) {
                        step = frameWidth;
                        // Block b sits at row b / 2 and column b % 2 of the 16 x 16 MCU. For mx =
                        // 1, my = 0, b = 3 the offset is 8 * 640 + 16 + 8 = 5144.
                        out = luma.data() + (16 * my + 8 * (b / 2)) * step + 16 * mx + 8 * (b % 2);
                    } else {
                        BorderedPlane& plane = component == 1 ? cb : cr;
                        step = plane.step;
                        // Each chroma block covers the MCU's 8 x 8 area in the bordered plane,
                        // addressed with that plane's 322-byte stride.
                        out = plane.origin() + 8 * my * step + 8 * mx;
                    }
                    zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R_gn(block, out, step, inverseTables[component].data());
                }
        // Borders are rebuilt only after every block is in place, since replication reads the
        // finished edge samples.
        for (int c = 1; c < 3; ++c) {
            BorderedPlane& half = c == 1 ? cb : cr;
            half.replicateBorder();
            zfmiSampleUpH2V2_JPEG_8u_C1R_gn(half.origin(), half.step, {kChromaWidth, kChromaHeight},
                                            c == 1 ? cbFull.data() : crFull.data(), frameWidth,
                                            {frameWidth, frameHeight});
        }
        const uint8_t* planes[3] = {luma.data(), cbFull.data(), crFull.data()};
        zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, frameWidth, rgb.data(), 3 * frameWidth, {frameWidth, frameHeight});
        benchmark::ClobberMemory();
    }
};

// What this program prints in a fresh process started in `mode` with one environment variable set
// (the libraries read their switches once per process).
std::string childOutput(const char* self, const char* mode, const char* variable, const char* value)
{
    // If the pipe fails, the result is an empty string, which the callers read as 0 or as no
    // values.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    // Copies every environment entry except one for this variable, then appends the chosen value,
    // so the child sees exactly one setting.
    const std::string prefix = std::string(variable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0)
            env.emplace_back(*e);
    env.emplace_back(prefix + value);
    std::vector<char*> envp;
    // envp points into the strings held in env, so env must outlive posix_spawn.
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child closes its copy of the read
    // end.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read returns 0 once the child exits.
    close(pipeEnds[1]);
    std::string text;
    char chunk[256];
    ssize_t got = 0;
    // Reads until end of file. Reading and waiting are skipped when the spawn failed, so no child
    // is reaped that was never started.
    while (spawned == 0 && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(got));
    close(pipeEnds[0]);
    if (spawned == 0)
        waitpid(child, nullptr, 0);
    return text;
}

// libjpeg-turbo's time per whole decode with its SIMD code off.
double plainLibjpegSeconds(const char* self)
{
    // The child prints one number. Empty output makes atof return 0.
    return std::atof(childOutput(self, kPlainDecodeMode, "JSIMD_FORCENONE", "1").c_str());
}

// ---- The pairs ------------------------------------------------------------------------------

struct Pair
{
    std::string name;
    std::string against;
    // Printed as "<= aim" beside the results; the run does not act on it.
    double aim; // for gn over the other as installed
    // Marks the pairs whose OpenCV side is timed again in the SSE2-held child.
    bool openCv;
    std::function<double()> ours;
    std::function<double()> theirs;
};

std::function<double()> timed(std::function<void()> fn)
{
    // fn is captured by copy, and every call of the returned function measures it afresh.
    return [fn] { return secondsPerCall(fn); };
}

std::vector<Pair> makePairs(Images& im, JpegPieces& jpeg, const char* self)
{
    const RoiSize frame {frameWidth, frameHeight};
    const int32_t rgbStep = 3 * frameWidth;
    std::vector<Pair> pairs;
    // pairs and im are captured by reference, so im must outlive every timer built here. dst is
    // captured as a plain pointer.
    auto colour = [&](const char* name, decltype(&zfmiRGBToHSV_8u_C3R_gn) ours, int code, uint8_t* dst, int dstStep,
                      double aim) {
        pairs.push_back({name, "OpenCV cvtColor", aim, true, timed([&im, ours, dst, dstStep, frame, rgbStep] {
                             ours(im.rgb.data(), rgbStep, dst, dstStep, frame);
                             benchmark::ClobberMemory();
                         }),
                         timed([&im, code] {
                             // A static result Mat keeps the output allocated across calls once
                             // its size and type match.
                             static cv::Mat converted;
                             cv::cvtColor(im.rgbMat(), converted, code);
                         })});
    };
    // The HSV and HLS conversions both write into im.hsv, which has room for 3 bytes per pixel.
    colour("RGB to HSV", zfmiRGBToHSV_8u_C3R_gn, cv::COLOR_RGB2HSV_FULL, im.hsv.data(), rgbStep, 1.0);
    colour("RGB to HLS", zfmiRGBToHLS_8u_C3R_gn, cv::COLOR_RGB2HLS_FULL, im.hsv.data(), rgbStep, 1.0);
    colour("RGB to grey", zfmiRGBToGray_8u_C3C1R_gn, cv::COLOR_RGB2GRAY, im.grey.data(), frameWidth, 1.0);

    auto sobel = [&](const char* name, decltype(&zfmiFilterSobelVert_8u16s_C1R_gn) ours, int dx, int dy) {
        pairs.push_back({name, "OpenCV Sobel 3x3", 1.0, true, timed([&im, ours, frame] {
                             cv::Mat region = im.greyRegion();
                             // Both sides of the Sobel pairs read the same framed-grey view and
                             // write im.sobel.
                             ours(region.data, static_cast<int32_t>(region.step[0]), im.sobel.ptr<int16_t>(),
                                  step16(im.sobel), frame, MaskSize3x3);
                             benchmark::ClobberMemory();
                         }),
                         timed([&im, dx, dy] { cv::Sobel(im.greyRegion(), im.sobel, CV_16S, dx, dy, 3); })});
    };
    sobel("Sobel vertical 3x3", zfmiFilterSobelVert_8u16s_C1R_gn, 1, 0);
    sobel("Sobel horizontal 3x3", zfmiFilterSobelHoriz_8u16s_C1R_gn, 0, 1);

    pairs.push_back({"Add 16s, scale factor 1", "OpenCV addWeighted 0.5, 0.5", 1.0, true, timed([&im, frame] {
                         zfmiAdd_16s_C1RSfs_gn(im.a16.ptr<int16_t>(), step16(im.a16), im.b16.ptr<int16_t>(),
                                               step16(im.b16), im.sum16.ptr<int16_t>(), step16(im.sum16), frame, 1);
                         benchmark::ClobberMemory();
                     }),
                     timed([&im] { cv::addWeighted(im.a16, 0.5, im.b16, 0.5, 0, im.sum16); })});
    pairs.push_back({"Sqr 16s, scale factor 1", "OpenCV multiply 16s x0.5", 1.0, true, timed([&im, frame] {
                         zfmiSqr_16s_C1RSfs_gn(im.a16.ptr<int16_t>(), step16(im.a16), im.sum16.ptr<int16_t>(),
                                               step16(im.sum16), frame, 1);
                         benchmark::ClobberMemory();
                     }),
                     timed([&im] { cv::multiply(im.a16, im.a16, im.sum16, 0.5); })});
    // Both sides threshold sum16 in place. After the first call, values below 100 are already zero
    // for every later call on either side.
    pairs.push_back({"Threshold LTVal 16s in place", "OpenCV threshold TOZERO 16s", 1.0, true, timed([&im, frame] {
                         zfmiThreshold_LTVal_16s_C1IR_gn(im.sum16.ptr<int16_t>(), step16(im.sum16), frame, 100, 0);
                         benchmark::ClobberMemory();
                     }),
                     timed([&im] { cv::threshold(im.sum16, im.sum16, 100, 0, cv::THRESH_TOZERO); })});
    pairs.push_back({"Convert 16s to 8u", "OpenCV convertTo 8u", 1.0, true, timed([&im, frame] {
                         zfmiConvert_16s8u_C1R_gn(im.wide16.ptr<int16_t>(), step16(im.wide16), im.narrow8.data,
                                                  frameWidth, frame);
                         benchmark::ClobberMemory();
                     }),
                     timed([&im] { im.wide16.convertTo(im.narrow8, CV_8U); })});

    // One memcpy timer serves both copy pairs. Each use re-measures it, so it runs twice per
    // round.
    const auto copyWithMemcpy = timed([&im] {
        std::memcpy(im.copied.data(), im.bytes.data(), im.bytes.size());
        benchmark::ClobberMemory();
    });
    // 307200 bytes is one 640 x 480 single-channel frame.
    pairs.push_back({"zfmsCopy_8u (307200 bytes)", "memcpy", 1.1, false, timed([&im] {
                         zfmsCopy_8u_gn(im.bytes.data(), im.copied.data(), static_cast<int32_t>(im.bytes.size()));
                         benchmark::ClobberMemory();
                     }),
                     copyWithMemcpy});
    pairs.push_back({"zfmiCopy_8u_C1R (640x480)", "memcpy", 1.1, false, timed([&im, frame] {
                         zfmiCopy_8u_C1R_gn(im.bytes.data(), frameWidth, im.copied.data(), frameWidth, frame);
                         benchmark::ClobberMemory();
                     }),
                     copyWithMemcpy});

    // Shared by both libjpeg-turbo pairs, so gn's decode is measured twice per round.
    const auto ourJpeg = timed([&jpeg] { jpeg.decodeFrame(); });
    pairs.push_back({"JPEG pieces per frame", "libjpeg-turbo decode, SIMD", 1.3, false, ourJpeg, timed([&jpeg] {
                         static libjpegref::Bytes pixels;
                         libjpegref::decodeInto(jpeg.data, 3, pixels);
                     })});
    pairs.push_back({"JPEG pieces per frame", "libjpeg-turbo decode, no SIMD", 0.9, false, ourJpeg,
                     [self] { return plainLibjpegSeconds(self); }});
    return pairs;
}

// Child mode: pins itself, builds its own copy of the frame and prints the seconds per decode as
// its only stdout line.
int plainDecodeTime()
{
    pinToOneCore();
    const libjpegref::Bytes data = compressFrame(makeFrame());
    libjpegref::Bytes pixels;
    std::printf("%.9f\n", secondsPerCall([&] { libjpegref::decodeInto(data, 3, pixels); }));
    return 0;
}

// The SSE2-held column: OpenCV's time of every OpenCV pair, one line each (0 for the others).
int heldOpenCvTimes(const char* self)
{
    // Child mode, started with OPENCV_CPU_DISABLE set. It builds the pairs in the same order as
    // the parent, so output line p belongs to pair p. It times only the other side, and only for
    // OpenCV pairs.
    pinToOneCore();
    cv::setNumThreads(1);
    Images images;
    JpegPieces jpeg;
    for (const Pair& pair : makePairs(images, jpeg, self))
        std::printf("%.9f\n", pair.openCv ? pair.theirs() : 0.0);
    return 0;
}

std::vector<double> heldOpenCvSeconds(const char* self)
{
    std::vector<double> seconds;
    // strtod skips the newlines between the numbers. When the text ends in a newline, the last
    // strtod converts nothing and pushes 0 before the loop stops. That entry falls after the last
    // pair, and main reads only indices below the pair count.
    const std::string text = childOutput(self, kHeldOpenCvMode, "OPENCV_CPU_DISABLE", kOpenCvAboveSse2);
    for (const char* at = text.c_str(); *at != '\0';) {
        char* end = nullptr;
        seconds.push_back(std::strtod(at, &end));
        if (end == at)
            break;
        at = end;
    }
    return seconds;
}

double median(std::vector<double> v)
{
    // Works on a copy. For an even count this takes the upper of the two middle values: {1, 2, 3,
    // 4} gives 3.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// "median [low-high]" of the ratios.
std::string ratioText(const std::vector<double>& ratios)
{
    if (ratios.empty())
        return "";
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char text[64];
    // For example "1.05 [0.98-1.12]": median, lowest and highest.
    std::snprintf(text, sizeof text, "%.2f [%.2f-%.2f]", median(ratios), *low, *high);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // The Linux path to this same executable, used both to spawn the children and to restart.
    const char* self = "/proc/self/exe";
    // Child modes are checked first, so a child keeps the variable its parent set for it.
    if (argc > 1 && std::strcmp(argv[1], kPlainDecodeMode) == 0)
        return plainDecodeTime();
    if (argc > 1 && std::strcmp(argv[1], kHeldOpenCvMode) == 0)
        return heldOpenCvTimes(self);
    // OpenCV reads its feature switches once, when it loads: start again without them.
    if (std::getenv("OPENCV_CPU_DISABLE") != nullptr) {
        // execv replaces the process with a fresh copy of itself without the variable, keeping the
        // same arguments. It returns only on failure.
        unsetenv("OPENCV_CPU_DISABLE");
        execv(self, argv);
        std::perror("execv");
        return 1;
    }
    // Cleared before any decode, so the in-process libjpeg-turbo runs with SIMD. The children's
    // environments are copied from this process after the removal.
    unsetenv("JSIMD_FORCENONE");
    pinToOneCore();
    cv::setNumThreads(1);
    std::printf("OpenCV %s on %d thread, features (* dispatched, ? disabled): %s\n", CV_VERSION, cv::getNumThreads(),
                cv::getCPUFeaturesLine().c_str());
    // atoi on a non-number gives 0, which max raises to 1 round. With no argument there are 5
    // rounds.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Images images;
    JpegPieces jpeg;
    // One untimed decode confirms that the frame decodes before anything is measured.
    jpeg.decodeFrame();
    if (jpeg.failed) {
        std::fprintf(stderr, "the JPEG frame does not decode\n");
        return 1;
    }
    std::vector<Pair> pairs = makePairs(images, jpeg, self);
    const size_t n = pairs.size();
    std::vector<std::vector<double>> ratios(n), heldRatios(n), oursTimes(n), theirTimes(n), heldTimes(n);
    for (int round = 0; round < rounds; ++round) {
        // This round's gn times are kept so the SSE2-held child's times can be matched against
        // them.
        std::vector<double> ours(n);
        for (size_t p = 0; p < n; ++p) {
            ours[p] = pairs[p].ours();
            const double theirs = pairs[p].theirs();
            oursTimes[p].push_back(ours[p]);
            theirTimes[p].push_back(theirs);
            // gn's time over the other's, so a value below 1 means gn is faster. It is 0 when the
            // other side reports 0, as an empty child output does.
            ratios[p].push_back(theirs > 0 ? ours[p] / theirs : 0);
        }
        // One SSE2-held child per round, run after all of this round's in-process timings.
        const std::vector<double> held = heldOpenCvSeconds(self);
        // Only OpenCV pairs with a positive held time add samples, so the held columns can have
        // fewer samples than the rounds.
        for (size_t p = 0; p < n && p < held.size(); ++p)
            if (pairs[p].openCv && held[p] > 0) {
                heldTimes[p].push_back(held[p]);
                heldRatios[p].push_back(ours[p] / held[p]);
            }
    }
    std::printf("\n%-30s %-30s %9s %9s  %-20s %9s  %-20s %s\n", "gn", "against (as installed)", "gn us", "other us",
                "ratio median [range]", "SSE2 us", "ratio to SSE2-held", "aim");
    for (size_t p = 0; p < n; ++p) {
        char held[32] = "";
        // The SSE2 column stays blank for pairs without held samples.
        if (!heldTimes[p].empty())
            std::snprintf(held, sizeof held, "%.1f", 1e6 * median(heldTimes[p]));
        // Times are shown as medians over the rounds, in microseconds, next to the ratio summaries
        // and the aim.
        std::printf("%-30s %-30s %9.1f %9.1f  %-20s %9s  %-20s <= %.1f\n", pairs[p].name.c_str(),
                    pairs[p].against.c_str(), 1e6 * median(oursTimes[p]), 1e6 * median(theirTimes[p]),
                    ratioText(ratios[p]).c_str(), held, ratioText(heldRatios[p]).c_str(), pairs[p].aim);
    }
    return 0;
}
