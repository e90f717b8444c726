// The camera's JPEG decoder against libjpeg-turbo (as installed, with its SIMD code) on ten
// pictures from 320 x 240 to 1920 x 1080 in 4:2:0, 4:2:2 and 4:4:4, quality 85, decoded to RGB.
// Each iteration decodes the picture once with each, alternately, so a busy machine slows both
// alike; the counters are each one's processor time per picture (the thread's own, which a shared
// core does not inflate) and the ratio ours / libjpeg-turbo.
// Run with --benchmark_repetitions=N for the spread over rounds, with JSIMD_FORCENONE=1 for
// libjpeg-turbo without its SIMD code and with ZEFRIM_GN_SSE2_ONLY=1 for our kernels held to SSE2.
#include "bench/vision_jpeg_pictures.h"
#include "imaging/jpeg/CJPEGDecoder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

int decodeOurs(CJPEGDecoder& decoder, const Bytes& jpeg, Bytes& rgb)
{
    decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
    int w, h, n, colour, sampling, precision;
    if (decoder.ReadFrameHeader(w, h, n, colour, sampling, precision) != 0)
        return -1;
    decoder.SetOutputTargets({{rgb.data(), static_cast<int>(rgb.size()), JpegOutputTarget::RGB}}, w * 3, w, h, 3, 8);
    return decoder.DecodeFrame();
}

// libjpeg-turbo at its fastest for this use: one decompressor kept, every row handed at once.
class TurboDecoder
{
public:
    TurboDecoder()
    {
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
    }
    ~TurboDecoder() { jpeg_destroy_decompress(&info); }
    TurboDecoder(const TurboDecoder&) = delete;
    TurboDecoder& operator=(const TurboDecoder&) = delete;

    void decode(const Bytes& jpeg, Bytes& rgb)
    {
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        rows.resize(info.output_height);
        for (JDIMENSION y = 0; y < info.output_height; ++y)
            rows[y] = rgb.data() + static_cast<std::size_t>(y) * info.output_width * 3;
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, rows.data() + info.output_scanline, info.output_height - info.output_scanline);
        jpeg_finish_decompress(&info);
    }

private:
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    std::vector<JSAMPROW> rows;
};

void BM_AgainstLibjpegTurbo(benchmark::State& state, Picture p)
{
    const Bytes jpeg = compress(p);
    Bytes ours(static_cast<std::size_t>(p.width) * p.height * 3), theirs(ours.size());
    CJPEGDecoder decoder;
    TurboDecoder turbo;
    double ourTime = 0, theirTime = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        if (decodeOurs(decoder, jpeg, ours) != 0)
            state.SkipWithError("decode failed");
        const double middle = threadSeconds();
        turbo.decode(jpeg, theirs);
        const double end = threadSeconds();
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(theirs.data());
        ourTime += middle - start;
        theirTime += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    const double oursUs = 1e6 * ourTime / n;
    const double theirsUs = 1e6 * theirTime / n;
    state.counters["ours_us"] = oursUs;
    state.counters["turbo_us"] = theirsUs;
    state.counters["ratio"] = oursUs / theirsUs;
    state.counters["jpeg_bytes"] = static_cast<double>(jpeg.size());
}

// The decoder alone, for profiling.
void BM_Ours(benchmark::State& state, Picture p)
{
    const Bytes jpeg = compress(p);
    Bytes rgb(static_cast<std::size_t>(p.width) * p.height * 3);
    CJPEGDecoder decoder;
    for (auto _ : state) {
        if (decodeOurs(decoder, jpeg, rgb) != 0)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(rgb.data());
    }
}

const bool registered = [] {
    for (const Picture& p : pictures) {
        const std::string name = std::to_string(p.width) + "x" + std::to_string(p.height) + "/" + samplingName(p);
        benchmark::RegisterBenchmark(("AgainstLibjpegTurbo/" + name).c_str(), BM_AgainstLibjpegTurbo, p)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Ours/" + name).c_str(), BM_Ours, p)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
