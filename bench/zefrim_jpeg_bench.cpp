// JPEG transform building blocks (generic build, as the camera decoder calls them) over one
// 640x480 4:2:0 frame, beside libjpeg-turbo's decode of the same frame. One iteration is one
// frame. Run with JSIMD_FORCENONE=1 to see libjpeg-turbo without its SIMD code.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <random>
#include <vector>

#include "bench/zefrim_jpeg_frame.h"
#include "builds.h"

namespace {

// 4:2:0 halves both directions: 320 x 240 chroma planes for a 640 x 480 frame.
constexpr int chromaWidth = frameWidth / 2;
constexpr int chromaHeight = frameHeight / 2;

// blocksWide and blocksHigh are libjpeg's block-grid sizes for the component. inverseTable holds
// its 64 quantiser values as libjpeg stores them.
struct Component
{
    int blocksWide, blocksHigh;
    std::vector<int16_t> coefficients; // 64 per block, natural order
    std::vector<uint16_t> inverseTable;
};

// The coefficients and quantisers the frame holds, read with libjpeg-turbo.
std::vector<Component> readCoefficients(const Bytes& data)
{
    jpeg_decompress_struct dinfo {};
    jpeg_error_mgr error {};
    dinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&dinfo);
    jpeg_mem_src(&dinfo, data.data(), data.size());
    jpeg_read_header(&dinfo, TRUE);
    // One virtual block array per component. They stay readable until jpeg_finish_decompress, so
    // every copy below happens before that call.
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&dinfo);
    std::vector<Component> components;
    for (int c = 0; c < dinfo.num_components; ++c) {
        const jpeg_component_info& info = dinfo.comp_info[c];
        Component out {static_cast<int>(info.width_in_blocks), static_cast<int>(info.height_in_blocks), {}, {}};
        // The quantisers are copied directly, ready to serve as the inverse transform's table.
        out.inverseTable.assign(info.quant_table->quantval, info.quant_table->quantval + 64);
        for (int by = 0; by < out.blocksHigh; ++by) {
            // Accesses one block row at a time, read-only. Rows are appended in raster order, so
            // block (bx, by) starts at 64 * (by * blocksWide + bx), the index
            // inverseTransformComponent uses.
            JBLOCKARRAY rows = dinfo.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&dinfo), arrays[c],
                                                             static_cast<JDIMENSION>(by), 1, FALSE);
            for (int bx = 0; bx < out.blocksWide; ++bx)
                out.coefficients.insert(out.coefficients.end(), rows[0][bx], rows[0][bx] + 64);
        }
        components.push_back(std::move(out));
    }
    jpeg_finish_decompress(&dinfo);
    jpeg_destroy_decompress(&dinfo);
    return components;
}

struct Frame
{
    Bytes data;
    std::vector<Component> components;
};

const Frame& frame()
{
    // The lambda runs once, on the first call. Later calls return the same compressed frame and
    // coefficients.
    static const Frame f = [] {
        Frame made;
        made.data = compressFrame(makeFrame());
        made.components = readCoefficients(made.data);
        return made;
    }();
    return f;
}

// Each block writes 8 x 8 samples at column 8 * bx and row 8 * by, with row stride step. The plane
// must hold 8 * blocksHigh rows of step bytes. For this frame that is 80 x 60 luma blocks and 40 x
// 30 per chroma component.
void inverseTransformComponent(const Component& c, uint8_t* plane, int step)
{
    for (int by = 0; by < c.blocksHigh; ++by)
        for (int bx = 0; bx < c.blocksWide; ++bx)
            zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R_gn(c.coefficients.data() + 64 * (by * c.blocksWide + bx),
                                                   plane + static_cast<ptrdiff_t>(8 * by) * step + 8 * bx, step,
                                                   c.inverseTable.data());
}

// A chroma plane with a one-sample border around it, as the up-sampling reads it.
struct BorderedPlane
{
    // Row stride 322 and 242 rows, all filled with 128. origin() is row 1, column 1, so
    // origin()[-1] and origin()[-step] stay inside the buffer.
    int step = chromaWidth + 2;
    Bytes bytes = Bytes(static_cast<size_t>(chromaWidth + 2) * (chromaHeight + 2), 128);
    uint8_t* origin() { return bytes.data() + step + 1; }
};

void BM_DCTQuantInv8x8LS_gn(benchmark::State& state)
{
    const auto& components = frame().components;
    // Plain planes, with row stride equal to width; this benchmark writes no borders.
    Bytes luma(static_cast<size_t>(frameWidth) * frameHeight);
    Bytes cb(static_cast<size_t>(chromaWidth) * chromaHeight), cr(cb.size());
    uint8_t* planes[3] = {luma.data(), cb.data(), cr.data()};
    const int steps[3] = {frameWidth, chromaWidth, chromaWidth};
    for (auto _ : state) {
        for (int c = 0; c < 3; ++c)
            inverseTransformComponent(components[c], planes[c], steps[c]);
        benchmark::ClobberMemory();
    }
    // Luma blocks plus twice the Cb count, which takes Cr to be the same size as Cb: 4800 + 2 *
    // 1200 = 7200.
    state.counters["blocks"] =
        static_cast<double>(components[0].coefficients.size() / 64 + 2 * components[1].coefficients.size() / 64);
}
BENCHMARK(BM_DCTQuantInv8x8LS_gn)->Unit(benchmark::kMicrosecond);

// Both chroma planes of the frame doubled in width.
void BM_SampleUpH2V1_gn(benchmark::State& state)
{
    // The source stays at 128 throughout. Both passes read the same source and write the same 640
    // x 240 target, so an iteration is two full chroma planes' worth of work.
    BorderedPlane source;
    Bytes target(static_cast<size_t>(frameWidth) * chromaHeight);
    for (auto _ : state) {
        for (int plane = 0; plane < 2; ++plane)
            zfmiSampleUpH2V1_JPEG_8u_C1R_gn(source.origin(), source.step, {chromaWidth, chromaHeight}, target.data(),
                                            frameWidth, {frameWidth, chromaHeight});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleUpH2V1_gn)->Unit(benchmark::kMicrosecond);

// Both chroma planes of the frame brought to full size.
void BM_SampleUpH2V2_gn(benchmark::State& state)
{
    BorderedPlane source;
    // Full 640 x 480 output, written twice per iteration from the same source.
    Bytes target(static_cast<size_t>(frameWidth) * frameHeight);
    for (auto _ : state) {
        for (int plane = 0; plane < 2; ++plane)
            zfmiSampleUpH2V2_JPEG_8u_C1R_gn(source.origin(), source.step, {chromaWidth, chromaHeight}, target.data(),
                                            frameWidth, {frameWidth, frameHeight});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleUpH2V2_gn)->Unit(benchmark::kMicrosecond);

void BM_YCbCrToRGB_JPEG_8u_P3C3R_gn(benchmark::State& state)
{
    // Fixed seed 2, so every run converts the same pseudo-random Y, Cb and Cr bytes.
    std::mt19937 random(2);
    Bytes y(static_cast<size_t>(frameWidth) * frameHeight), cb(y.size()), cr(y.size());
    for (Bytes* plane : {&y, &cb, &cr})
        for (auto& v : *plane)
            v = static_cast<uint8_t>(random());
    Bytes rgb(3 * y.size());
    const uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
    for (auto _ : state) {
        // Three planar inputs, each with row stride frameWidth, go into one interleaved output
        // with stride 3 * frameWidth.
        zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, frameWidth, rgb.data(), 3 * frameWidth, {frameWidth, frameHeight});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_YCbCrToRGB_JPEG_8u_P3C3R_gn)->Unit(benchmark::kMicrosecond);

// The whole transform side of a frame: inverse DCTs, chroma borders, up-sampling, colour.
void BM_TransformChainPerFrame_gn(benchmark::State& state)
{
    const auto& components = frame().components;
    Bytes luma(static_cast<size_t>(frameWidth) * frameHeight), cbFull(luma.size()), crFull(luma.size()),
        rgb(3 * luma.size());
    BorderedPlane cb, cr;
    const uint8_t* planes[3] = {luma.data(), cbFull.data(), crFull.data()};
    for (auto _ : state) {
        // Luma goes straight into its full-size plane; only chroma needs the border and
        // up-sampling.
        inverseTransformComponent(components[0], luma.data(), frameWidth);
        for (int c = 1; c < 3; ++c) {
            BorderedPlane& half = c == 1 ? cb : cr;
            // Chroma is decoded into the bordered plane's interior. The border is then rebuilt
            // from this frame's edge samples.
            inverseTransformComponent(components[c], half.origin(), half.step);
            for (int yy = 0; yy < chromaHeight; ++yy) {
                uint8_t* row = half.origin() + yy * half.step;
                // Left and right columns are filled first, so the rows copied next already carry
                // their corner samples.
                row[-1] = row[0];
                row[chromaWidth] = row[chromaWidth - 1];
            }
            // Copies the first full row, corners included (chromaWidth + 2 bytes from origin() -
            // 1), into the top border. The next copy does the same from the last row into the
            // bottom border.
            std::copy_n(half.origin() - 1, chromaWidth + 2, half.origin() - 1 - half.step);
            std::copy_n(half.origin() - 1 + (chromaHeight - 1) * half.step, chromaWidth + 2,
                        half.origin() - 1 + chromaHeight * half.step);
            zfmiSampleUpH2V2_JPEG_8u_C1R_gn(half.origin(), half.step, {chromaWidth, chromaHeight},
                                            c == 1 ? cbFull.data() : crFull.data(), frameWidth,
                                            {frameWidth, frameHeight});
        }
        // Reads the full-size luma and the two up-sampled chroma planes into interleaved RGB.
        zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, frameWidth, rgb.data(), 3 * frameWidth, {frameWidth, frameHeight});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransformChainPerFrame_gn)->Unit(benchmark::kMicrosecond);

// libjpeg-turbo: the whole decode (entropy decoding included) of the same frame to RGB.
void BM_LibjpegTurboDecodeFrame(benchmark::State& state)
{
    const Bytes& data = frame().data;
    Bytes rgb(static_cast<size_t>(frameWidth) * frameHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct dinfo {};
        jpeg_error_mgr error {};
        dinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&dinfo);
        jpeg_mem_src(&dinfo, data.data(), data.size());
        jpeg_read_header(&dinfo, TRUE);
        // Asks for libjpeg's integer slow inverse DCT and RGB output.
        dinfo.dct_method = JDCT_ISLOW;
        dinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&dinfo);
        while (dinfo.output_scanline < dinfo.output_height) {
            // One scanline per call, written at its row in the shared RGB buffer.
            JSAMPROW row = rgb.data() + static_cast<size_t>(dinfo.output_scanline) * frameWidth * 3;
            jpeg_read_scanlines(&dinfo, &row, 1);
        }
        jpeg_finish_decompress(&dinfo);
        jpeg_destroy_decompress(&dinfo);
        benchmark::ClobberMemory();
    }
    state.counters["jpeg_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_LibjpegTurboDecodeFrame)->Unit(benchmark::kMicrosecond);

// libjpeg-turbo's entropy decoding and inverse DCTs into its raw planes, without up-sampling
// and colour conversion: minus the entropy decoding alone, its inverse DCT time.
void BM_LibjpegTurboDecodeRawPlanes(benchmark::State& state)
{
    const Bytes& data = frame().data;
    // Room for one MCU row only: 16 luma rows and 8 rows per chroma plane. Every call overwrites
    // the same rows.
    Bytes luma(static_cast<size_t>(frameWidth) * 16), cb(static_cast<size_t>(chromaWidth) * 8), cr(cb.size());
    for (auto _ : state) {
        jpeg_decompress_struct dinfo {};
        jpeg_error_mgr error {};
        dinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&dinfo);
        jpeg_mem_src(&dinfo, data.data(), data.size());
        jpeg_read_header(&dinfo, TRUE);
        dinfo.dct_method = JDCT_ISLOW;
        dinfo.raw_data_out = TRUE;
        jpeg_start_decompress(&dinfo);
        JSAMPROW lumaRows[16], cbRows[8], crRows[8];
        for (int i = 0; i < 16; ++i)
            lumaRows[i] = luma.data() + i * frameWidth;
        for (int i = 0; i < 8; ++i) {
            cbRows[i] = cb.data() + i * chromaWidth;
            crRows[i] = cr.data() + i * chromaWidth;
        }
        JSAMPARRAY planes[3] = {lumaRows, cbRows, crRows};
        // Each call asks for 16 lines, one MCU row for 4:2:0, and advances output_scanline by 16:
        // 30 calls for 480 lines.
        while (dinfo.output_scanline < dinfo.output_height)
            jpeg_read_raw_data(&dinfo, planes, 16);
        jpeg_finish_decompress(&dinfo);
        jpeg_destroy_decompress(&dinfo);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LibjpegTurboDecodeRawPlanes)->Unit(benchmark::kMicrosecond);

// libjpeg-turbo's entropy decoding alone, so its transform share can be told apart.
void BM_LibjpegTurboReadCoefficients(benchmark::State& state)
{
    const Bytes& data = frame().data;
    for (auto _ : state) {
        jpeg_decompress_struct dinfo {};
        jpeg_error_mgr error {};
        dinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&dinfo);
        jpeg_mem_src(&dinfo, data.data(), data.size());
        jpeg_read_header(&dinfo, TRUE);
        // DoNotOptimize keeps the returned coefficient arrays alive. jpeg_finish_decompress then
        // releases them before the next iteration.
        benchmark::DoNotOptimize(jpeg_read_coefficients(&dinfo));
        jpeg_finish_decompress(&dinfo);
        jpeg_destroy_decompress(&dinfo);
    }
}
BENCHMARK(BM_LibjpegTurboReadCoefficients)->Unit(benchmark::kMicrosecond);

} // namespace
