// The Huffman decoding of the camera decoder's ten benchmark pictures, the two ways the generic
// build offers it: one zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn call per block, as the camera decoder
// made them before, and decodeHuffmanMcus_gn over each MCU row, as it makes them now, both into
// one MCU row's buffer as that decoder keeps it. Each iteration decodes the picture's blocks once
// each way, alternately; the counters are each way's processor time per picture and the ratio
// MCU rows / block calls. The two must give the same coefficients, which is checked (over the
// whole picture) before timing.
#include "bench/vision_jpeg_pictures.h"

#include "zefrim/generic.h"
#include "zefrim/generic_huffman_mcus.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A caller buffer of the size the library reports.
template <class T>
struct Buffer
{
    explicit Buffer(std::int32_t bytes) : storage((static_cast<std::size_t>(bytes) + 7) / 8) { }
    T* get() { return reinterpret_cast<T*>(storage.data()); }
    std::vector<std::uint64_t> storage;
};

// The tables, the MCU layout and the scan of a sequential frame as libjpeg-turbo writes it (table
// 0 for luma, 1 for chroma, no restart interval).
struct Scan
{
    Bytes data;
    Buffer<DecodeHuffmanSpec> dcSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    Buffer<DecodeHuffmanSpec> acSpecs[2] = {Buffer<DecodeHuffmanSpec>(1644), Buffer<DecodeHuffmanSpec>(1644)};
    HuffmanWideLookup dcLookups[2] {};
    HuffmanWideLookup acLookups[2] {};
    int blockComponent[10] = {}; // the component of each block of an MCU
    int blocksPerMcu = 0;
    int mcusPerRow = 0;
    int mcuRows = 0;
    std::int32_t start = 0;

    explicit Scan(const Picture& p) : data(compress(p))
    {
        const int sampling[3][2] = {{p.lumaH, p.lumaV}, {1, 1}, {1, 1}};
        for (int c = 0; c < 3; ++c) {
            for (int n = 0; n < sampling[c][0] * sampling[c][1]; ++n)
                blockComponent[blocksPerMcu++] = c;
        }
        mcusPerRow = (p.width + 8 * p.lumaH - 1) / (8 * p.lumaH);
        mcuRows = (p.height + 8 * p.lumaV - 1) / (8 * p.lumaV);
        std::size_t at = 2;
        while (at + 4 <= data.size() && data[at] == 0xFF) {
            const int code = data[at + 1];
            const std::size_t end = at + 2 + static_cast<std::size_t>((data[at + 2] << 8) | data[at + 3]);
            if (code == 0xC4)
                readTables(at + 4, end);
            at = end;
            if (code == 0xDA)
                break;
        }
        start = static_cast<std::int32_t>(at);
        for (int table = 0; table < 2; ++table) {
            initHuffmanWideLookup_gn(dcSpecs[table].get(), &dcLookups[table]);
            initHuffmanWideLookup_gn(acSpecs[table].get(), &acLookups[table]);
        }
    }

    void readTables(std::size_t at, std::size_t end)
    {
        while (at + 17 <= end) {
            const int classAndId = data[at];
            const std::uint8_t* bits = &data[at + 1];
            int count = 0;
            for (int i = 0; i < 16; ++i)
                count += bits[i];
            auto& specs = (classAndId >> 4) ? acSpecs : dcSpecs;
            zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(bits, bits + 16, specs[classAndId & 1].get());
            at += 17 + static_cast<std::size_t>(count);
        }
    }

    std::size_t coefficients() const { return static_cast<std::size_t>(mcusPerRow) * mcuRows * blocksPerMcu * 64; }
};

// Every block by its own call; false when one fails. With `oneRow` every MCU row goes to the same
// place, as the camera decoder's MCU row buffer.
bool decodeByBlocks(Scan& s, DecodeHuffmanState* state, std::int16_t* coefficients, bool oneRow = false)
{
    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(state);
    const std::int32_t length = static_cast<std::int32_t>(s.data.size());
    std::int32_t position = s.start;
    std::int32_t marker = 0;
    std::int16_t predictors[3] = {};
    std::int16_t* block = coefficients;
    for (int m = 0; m < s.mcusPerRow * s.mcuRows; ++m) {
        if (oneRow && m % s.mcusPerRow == 0)
            block = coefficients;
        for (int b = 0; b < s.blocksPerMcu; ++b, block += 64) {
            const int c = s.blockComponent[b];
            const int table = c == 0 ? 0 : 1;
            if (zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn(s.data.data(), length, &position, block, &predictors[c], &marker,
                                                      s.dcSpecs[table].get(), s.acSpecs[table].get(), state)
                < 0)
                return false;
        }
    }
    return true;
}

// One call per MCU row; false when one fails.
bool decodeByRows(Scan& s, DecodeHuffmanState* state, std::int16_t* coefficients, bool oneRow = false)
{
    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(state);
    const std::int32_t length = static_cast<std::int32_t>(s.data.size());
    std::int32_t position = s.start;
    std::int32_t marker = 0;
    std::int16_t predictors[3] = {};
    HuffmanMcuBlock layout[10];
    for (int b = 0; b < s.blocksPerMcu; ++b) {
        const int c = s.blockComponent[b];
        const int table = c == 0 ? 0 : 1;
        layout[b] = {&s.dcLookups[table], &s.acLookups[table], &predictors[c]};
    }
    const std::size_t rowCoefficients = static_cast<std::size_t>(s.mcusPerRow) * s.blocksPerMcu * 64;
    for (int r = 0; r < s.mcuRows; ++r) {
        std::int32_t done = 0;
        if (decodeHuffmanMcus_gn(s.data.data(), length, &position, &marker, state, layout, s.blocksPerMcu, s.mcusPerRow,
                                 coefficients + (oneRow ? 0 : r * rowCoefficients), &done)
            < 0)
            return false;
    }
    return true;
}

void BM_HuffmanOfPicture(benchmark::State& state, Picture p)
{
    Scan scan(p);
    Buffer<DecodeHuffmanState> decoderState(24);
    std::vector<std::int16_t> byBlocks(scan.coefficients()), byRows(scan.coefficients());
    if (!decodeByBlocks(scan, decoderState.get(), byBlocks.data())
        || !decodeByRows(scan, decoderState.get(), byRows.data()) || byBlocks != byRows) {
        state.SkipWithError("the two ways do not decode the same coefficients");
        return;
    }
    double blockTime = 0, rowTime = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        decodeByBlocks(scan, decoderState.get(), byBlocks.data(), true);
        const double middle = threadSeconds();
        decodeByRows(scan, decoderState.get(), byRows.data(), true);
        const double end = threadSeconds();
        benchmark::DoNotOptimize(byBlocks.data());
        benchmark::DoNotOptimize(byRows.data());
        blockTime += middle - start;
        rowTime += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["block_calls_us"] = 1e6 * blockTime / n;
    state.counters["mcu_rows_us"] = 1e6 * rowTime / n;
    state.counters["ratio"] = rowTime / blockTime;
}

const bool registered = [] {
    for (const Picture& p : pictures) {
        const std::string name = std::to_string(p.width) + "x" + std::to_string(p.height) + "/" + samplingName(p);
        benchmark::RegisterBenchmark(("HuffmanOfPicture/" + name).c_str(), BM_HuffmanOfPicture, p)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
