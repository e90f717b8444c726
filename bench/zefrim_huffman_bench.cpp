// Sequential Huffman block decoding (generic build) over one 640x480 4:2:0 frame that
// libjpeg-turbo wrote at quality 75: 1200 MCUs of four luma and two chroma blocks, block by block
// and, as the camera decoder decodes them, one MCU row per call (decodeHuffmanMcus_gn). One
// iteration is one frame. Beside them, libjpeg-turbo reading the same frame's coefficients, which
// is mostly its own Huffman decoding (JSIMD_FORCENONE=1 for its plain C).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

#include "bench/zefrim_jpeg_frame.h"
#include "builds.h"
#include "zefrim/generic_huffman_mcus.h"

namespace {

// For 640 x 480 this is 40 * 30 = 1200 MCUs of 16 x 16 pixels.
constexpr int mcus = (frameWidth / 16) * (frameHeight / 16);
// Four luma blocks, then one Cb and one Cr block, as 4:2:0 orders them.
constexpr int blocksPerMcu = 6;

// Caller-held buffer of the size the library reports.
template <class T>
struct Buffer
{
    // Rounds up to whole uint64_t words, which also gives 8-byte alignment. 1644 bytes become 206
    // words (1648 bytes), and 24 bytes become 3 words.
    explicit Buffer(int32_t bytes) : storage((static_cast<size_t>(bytes) + 7) / 8) { }
    T* get() { return reinterpret_cast<T*>(storage.data()); }
    std::vector<uint64_t> storage;
};

// The frame with its decode tables (index 0 luma, 1 chroma) and where its scan data start.
struct Frame
{
    // Members initialise in declaration order before the constructor body runs, so the compressed
    // frame exists when the body walks its markers.
    Bytes data = compressFrame(makeFrame());
    Buffer<DecodeHuffmanSpec> dcSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    Buffer<DecodeHuffmanSpec> acSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    HuffmanWideLookup dcLookups[2] {};
    HuffmanWideLookup acLookups[2] {};
    int32_t scanStart = 0;

    Frame()
    {
        // Starts at offset 2, past the two-byte start marker. Each segment is FF, a code byte and
        // a big-endian length that counts itself but not the marker. A DHT at 20 with length 418
        // therefore ends at 20 + 2 + 418 = 440.
        size_t at = 2;
        // The walk stops when fewer than 4 bytes remain or the next byte is not FF.
        while (at + 4 <= data.size() && data[at] == 0xFF) {
            const int code = data[at + 1];
            const size_t end = at + 2 + static_cast<size_t>((data[at + 2] << 8) | data[at + 3]);
            // 0xC4 segments hold Huffman tables. After the 0xDA segment the walk stops with at
            // just past its header, which is where the entropy-coded data begin.
            if (code == 0xC4)
                readTables(at + 4, end);
            at = end;
            if (code == 0xDA)
                break;
        }
        scanStart = static_cast<int32_t>(at);
        // The wide lookups are built only after every table segment has been read, from the specs
        // filled there. Only the row decoder uses them.
        for (int table = 0; table < 2; ++table) {
            initHuffmanWideLookup_gn(dcSpecs[table].get(), &dcLookups[table]);
            initHuffmanWideLookup_gn(acSpecs[table].get(), &acLookups[table]);
        }
    }

    void readTables(size_t at, size_t end)
    {
        // One table segment can hold several tables. Each is a class/id byte, 16 length counts,
        // then as many symbol bytes as the counts add up to: counts summing to 12 advance at by
        // 29.
        while (at + 17 <= end) {
            const int classAndId = data[at];
            const uint8_t* bits = &data[at + 1];
            int count = 0;
            for (int i = 0; i < 16; ++i)
                count += bits[i];
            // A nonzero upper nibble means an AC table, zero means DC. The lowest id bit picks
            // slot 0 or 1.
            auto& specs = (classAndId >> 4) ? acSpecs : dcSpecs;
            zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(bits, bits + 16, specs[classAndId & 1].get());
            at += 17 + static_cast<size_t>(count);
        }
    }
};

Frame& frame()
{
    // Built on the first call and shared by both decoders, so neither benchmark's timing includes
    // compressing or parsing.
    static Frame f;
    return f;
}

// Decodes every block of the frame; false when a block fails.
bool decodeFrame(Frame& f, DecodeHuffmanState* decoderState, int16_t* coefficients)
{
    // The state is reset, the position rewound and the predictors zeroed on every call, so each
    // call decodes the frame from its start.
    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(decoderState);
    const int32_t length = static_cast<int32_t>(f.data.size());
    int32_t position = f.scanStart;
    int32_t marker = 0;
    // One DC predictor each for Y, Cb and Cr. Each block's DC value is coded relative to its
    // component's previous one.
    int16_t predictors[3] = {};
    bool ok = true;
    int16_t* block = coefficients;
    for (int m = 0; m < mcus; ++m)
        for (int b = 0; b < blocksPerMcu; ++b, block += 64) {
            // Blocks 0..3 are component 0, block 4 is component 1 and block 5 is component 2. Luma
            // uses table 0 and both chroma components use table 1.
            const int component = b < 4 ? 0 : b - 3;
            const int table = component == 0 ? 0 : 1;
            // Decoding carries on after a failed block; the failure only shows in the combined
            // result at the end.
            ok &= zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn(f.data.data(), length, &position, block, &predictors[component],
                                                        &marker, f.dcSpecs[table].get(), f.acSpecs[table].get(),
                                                        decoderState)
                >= 0;
        }
    return ok;
}

// The same blocks as the camera decoder decodes them: one call per row of 40 MCUs.
bool decodeFrameByRows(Frame& f, DecodeHuffmanState* decoderState, int16_t* coefficients)
{
    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(decoderState);
    const int32_t length = static_cast<int32_t>(f.data.size());
    int32_t position = f.scanStart;
    int32_t marker = 0;
    int16_t predictors[3] = {};
    // The layout is built once per call for the six block positions. It points at this call's
    // predictors, so it is valid only during the call.
    HuffmanMcuBlock layout[blocksPerMcu];
    for (int b = 0; b < blocksPerMcu; ++b) {
        const int component = b < 4 ? 0 : b - 3;
        const int table = component == 0 ? 0 : 1;
        layout[b] = {&f.dcLookups[table], &f.acLookups[table], &predictors[component]};
    }
    constexpr int mcusPerRow = frameWidth / 16;
    bool ok = true;
    // m steps by 40, so there are 30 calls. Each writes its row at offset m * 6 * 64, the same
    // coefficient order that decodeFrame produces. The done count is not read.
    for (int m = 0; m < mcus; m += mcusPerRow) {
        int32_t done = 0;
        ok &= decodeHuffmanMcus_gn(f.data.data(), length, &position, &marker, decoderState, layout, blocksPerMcu,
                                   mcusPerRow, coefficients + static_cast<size_t>(m) * blocksPerMcu * 64, &done)
            >= 0;
    }
    return ok;
}

void DecodeHuffman8x8(benchmark::State& state)
{
    Frame& f = frame();
    // 24 bytes is the size reserved for the decoder state here.
    Buffer<DecodeHuffmanState> decoderState(24);
    // 1200 MCUs * 6 blocks * 64 = 460800 coefficients.
    std::vector<int16_t> coefficients(static_cast<size_t>(mcus) * blocksPerMcu * 64);
    // One untimed decode checks the frame first; a failure skips the benchmark. The timed loop
    // ignores the result.
    if (!decodeFrame(f, decoderState.get(), coefficients.data())) {
        state.SkipWithError("the frame does not decode");
        return;
    }
    for (auto _ : state) {
        decodeFrame(f, decoderState.get(), coefficients.data());
        benchmark::DoNotOptimize(coefficients.data());
        // ClobberMemory makes the coefficient stores count as observed, so they are not optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.counters["frame_bytes"] = static_cast<double>(f.data.size());
}

void DecodeHuffmanMcuRows(benchmark::State& state)
{
    Frame& f = frame();
    Buffer<DecodeHuffmanState> decoderState(24);
    std::vector<int16_t> coefficients(static_cast<size_t>(mcus) * blocksPerMcu * 64);
    if (!decodeFrameByRows(f, decoderState.get(), coefficients.data())) {
        state.SkipWithError("the frame does not decode");
        return;
    }
    for (auto _ : state) {
        decodeFrameByRows(f, decoderState.get(), coefficients.data());
        benchmark::DoNotOptimize(coefficients.data());
        benchmark::ClobberMemory();
    }
    state.counters["frame_bytes"] = static_cast<double>(f.data.size());
}

void LibjpegReadCoefficients(benchmark::State& state)
{
    const Bytes& data = frame().data;
    for (auto _ : state) {
        // Each iteration creates, parses the header of, reads and destroys a full decompress
        // object, so libjpeg's setup is inside the timing.
        jpeg_decompress_struct dinfo {};
        jpeg_error_mgr error {};
        dinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&dinfo);
        jpeg_mem_src(&dinfo, data.data(), data.size());
        jpeg_read_header(&dinfo, TRUE);
        benchmark::DoNotOptimize(jpeg_read_coefficients(&dinfo));
        jpeg_finish_decompress(&dinfo);
        jpeg_destroy_decompress(&dinfo);
    }
}

} // namespace

// Registered after the anonymous namespace closes, which still sees these functions because they
// belong to this file.
BENCHMARK(DecodeHuffman8x8)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeHuffmanMcuRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibjpegReadCoefficients)->Unit(benchmark::kMicrosecond);
