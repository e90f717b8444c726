// The generic build's decoder of MCU runs (zefrim/generic_huffman_mcus.h) against the exported
// block decoder it stands in for: over many seeded streams (random code tables up to 16-bit codes,
// byte stuffing, restart markers, fill bytes, damaged and cut data, runs past the last position,
// bit strings that match no code) both are driven as the camera decoder drives them, and after
// every call coefficients, predictors, position, marker word, state and status must be the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "huffman_test_support.h"
#include "zefrim/generic_huffman_mcus.h"

using namespace huffman_test;

namespace {

// A random table of canonical codes up to 16 bits long over the given symbols (in random order,
// some left out). Its code space is filled, or nearly, so long codes are common.
TableDefinition randomTable(std::mt19937& random, std::vector<uint8_t> symbols)
{
    std::shuffle(symbols.begin(), symbols.end(), random);
    TableDefinition table;
    int left = static_cast<int>(symbols.size());
    // The count of free codes at the current length; it starts at 2 because one bit gives codes 0
    // and 1. Every free code not used at a length splits into two at the next. For example, taking
    // 1 code at length 1 leaves (2 - 1) * 2 = 2 free codes at length 2.
    int open = 2; // codes still free at the current length
    for (int length = 1; length <= 16 && left > 0; ++length) {
        int count = 0;
        // Once the free codes can hold every symbol still left, or the last length is reached, the
        // table is closed by using as many codes as fit. This is what fills the code space, or
        // nearly.
        if (length == 16 || open >= left) {
            count = std::min(left, open - (length == 16 ? 1 : 0)); // keep 16 ones free
        } else {
            // The count is drawn below min(open, left), so at least one code stays free to grow
            // longer codes from. Lengths 1 and 2 take at most one symbol each, so that the tree
            // does not fill while the codes are short.
            count = static_cast<int>(random() % static_cast<unsigned>(std::min(open, left)));
            if (length < 3)
                count = std::min(count, 1);
        }
        count = std::max(count, 0);
        table.bits[static_cast<size_t>(length - 1)] = static_cast<uint8_t>(count);
        left -= count;
        // The doubling is capped at 1 << 16 so that the count of free codes stays in range up to
        // length 16.
        open = std::min((open - count) * 2, 1 << 16);
    }
    int total = 0;
    for (uint8_t n : table.bits)
        total += n;
    // The symbols that got a code are the first `total` of the shuffled list, in order of code
    // length. Symbols still left when length 16 is done get no code.
    table.values.assign(symbols.begin(), symbols.begin() + total);
    return table;
}

std::vector<uint8_t> dcSymbols(std::mt19937& random)
{
    std::vector<uint8_t> symbols;
    for (int s = 0; s <= 11; ++s)
        symbols.push_back(static_cast<uint8_t>(s));
    // In one table of four, a thirteenth DC symbol from 0x20 to 0x2F is added beside categories 0
    // to 11.
    if (random() % 4 == 0)
        symbols.push_back(static_cast<uint8_t>(0x20 + random() % 16)); // odd DC symbols: the low half counts
    return symbols;
}

std::vector<uint8_t> acSymbols(std::mt19937& random)
{
    // EOB (0x00) and ZRL (0xF0) are always present. Runs 0 and 1 keep every category, and the
    // other runs keep each category two times in three. The categories go up to 14 instead of 10
    // in one table of three.
    std::vector<uint8_t> symbols{0x00, 0xF0};
    const int categories = random() % 3 == 0 ? 14 : 10;
    for (int run = 0; run < 16; ++run)
        for (int category = 1; category <= categories; ++category)
            if (random() % 3 != 0 || run < 2)
                symbols.push_back(static_cast<uint8_t>((run << 4) | category));
    if (random() % 5 == 0)
        symbols.push_back(static_cast<uint8_t>(0x10 + random() % 0xE0 / 16 * 16)); // EOBr-like symbols
    return symbols;
}

// Everything one component needs. The spec buffers are filled by spec init and the wide lookups
// are built from them, for decoding. The code words and the value list, in code length order, are
// used by StreamMaker to encode.
struct TablePair {
    DecodeSpecBuffer dc{kDecodeSpecBytes};
    DecodeSpecBuffer ac{kDecodeSpecBytes};
    HuffmanWideLookup dcLookup{};
    HuffmanWideLookup acLookup{};
    std::array<CodeWord, 256> dcCodes{};
    std::array<CodeWord, 256> acCodes{};
    std::vector<uint8_t> dcValues, acValues;
};

class StreamMaker {
public:
    explicit StreamMaker(std::mt19937& random) : random_(random) {}

    // An empty range gives 0 instead of dividing by zero.
    uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(random_() % n); }

    // A symbol of the table, the shorter codes more often.
    int pick(const std::vector<uint8_t>& values)
    {
        const uint32_t n = static_cast<uint32_t>(values.size());
        // The bound is drawn first (1..n), then the index below it, so low indices win. With n =
        // 4, index 0 comes with chance (1 + 1/2 + 1/3 + 1/4) / 4, about 0.52. Since values are in
        // code length order, short codes come out most.
        return values[below(1 + below(n))];
    }

    // Magnitude bits, often all ones so that 0xFF bytes (and their stuffing) are frequent.
    void magnitude(BitString& out, int category)
    {
        if (category == 0)
            return;
        const uint32_t bits = below(3) == 0 ? ~0u : static_cast<uint32_t>(random_());
        // Only the low `category` bits are written. Category is at most 15 here, so the shift
        // stays in range.
        out.bits(bits & ((1u << category) - 1), category);
    }

    // One block; `careful` keeps runs inside the block and leaves out stray bits.
    void block(BitString& out, const TablePair& t, bool careful)
    {
        const int dc = pick(t.dcValues);
        out.symbol(t.dcCodes, dc);
        magnitude(out, dc & 15);
        // The zigzag index of the next AC coefficient; index 0 is the DC one just written.
        int zz = 1;
        while (zz < 64) {
            int symbol = pick(t.acValues);
            // In careful blocks, a coefficient whose run would land past index 63 becomes EOB. For
            // example, zz = 60 with 0x52 gives 60 + 5 = 65, so EOB is written. ZRL is not checked,
            // so it can still carry zz past 63 and end the loop without an EOB.
            if (careful && (symbol & 15) != 0 && zz + (symbol >> 4) > 63)
                symbol = 0x00;
            out.symbol(t.acCodes, symbol);
            // ZRL skips 16 zeros and carries no magnitude bits.
            if (symbol == 0xF0) {
                zz += 16;
                continue;
            }
            if ((symbol & 15) == 0)
                break;
            zz += (symbol >> 4) + 1;
            magnitude(out, symbol & 15);
            // One coefficient in a hundred in careless blocks is followed by 1 to 16 random bits.
            // These shift every later code, so decoding can hit bit strings that match no code.
            if (!careful && below(100) == 0)
                out.bits(static_cast<uint32_t>(random_()), 1 + static_cast<int>(below(16))); // stray bits
        }
    }

    std::vector<uint8_t> stream(const std::vector<const TablePair*>& layout, int mcus)
    {
        BitString out;
        // Three streams in four are careful, chosen once for the whole stream.
        const bool careful = below(4) != 0;
        int restart = 0;
        for (int m = 0; m < mcus; ++m) {
            for (const TablePair* t : layout)
                block(out, *t, careful);
            // After about one MCU in twelve, a restart marker is written, and one time in three it
            // follows two fill bytes. The marker numbers cycle 0 to 7 through restart & 7.
            if (below(12) == 0) {
                if (below(3) == 0)
                    out.rawBytes({0xFF, 0xFF}); // fill bytes
                out.rawBytes({0xFF, static_cast<uint8_t>(0xD0 + (restart++ & 7))});
            }
        }
        std::vector<uint8_t> data = out.bytes();
        // The ending is EOI, a cut, or a lone 0xFF, one time in five each; two times in five the
        // data just ends.
        switch (below(5)) {
        case 0:
            data.insert(data.end(), {0xFF, 0xD9});
            break; // end of image
        case 1:
            // The new size is drawn from 0 to the full size, so the data can be empty.
            data.resize(below(static_cast<uint32_t>(data.size()) + 1));
            break; // cut
        case 2:
            data.push_back(0xFF);
            break; // a lone 0xFF at the end
        default:
            break;
        }
        // One stream in three has 1 to 4 bytes overwritten. A byte can get one bit flipped, or be
        // set to 0xFF, to 0x00, or to 0xD0 plus 0 to 9.
        const uint32_t damage = below(3) == 0 ? 1 + below(4) : 0;
        // The empty check keeps below(0) from yielding index 0 of an empty vector.
        for (uint32_t d = 0; d < damage && !data.empty(); ++d) {
            const size_t at = below(static_cast<uint32_t>(data.size()));
            switch (below(4)) {
            case 0:
                data[at] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:
                data[at] = 0xFF;
                break;
            case 2:
                data[at] = 0x00;
                break;
            default:
                data[at] = static_cast<uint8_t>(0xD0 + below(10));
                break;
            }
        }
        return data;
    }

private:
    std::mt19937& random_;
};

// One side of the comparison: everything a call reads or writes.
struct Side {
    int32_t position = 0;
    int32_t marker = 0;
    DecodeStateBuffer state{kDecodeStateBytes};
    std::vector<int16_t> predictors;
    std::vector<int16_t> blocks;
};

// Both block arrays start with this value, so a coefficient one decoder writes and the other skips
// makes them differ.
constexpr int16_t kUntouched = 0x5A5A;

// The exported block decoder, block after block, as decodeHuffmanMcus_gn describes it.
ImagingStatus byBlocks(const std::vector<uint8_t>& data, Side& s, const std::vector<const TablePair*>& tables,
                       const std::vector<int>& components, int mcus, int32_t& done)
{
    // Each call decodes one 8x8 block into the next 64 coefficients. The predictor is picked by
    // the block's component, so blocks of one component chain their DC values.
    const int perMcu = static_cast<int>(tables.size());
    int16_t* block = s.blocks.data();
    for (int m = 0; m < mcus; ++m) {
        for (int b = 0; b < perMcu; ++b, block += 64) {
            const ImagingStatus status = zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn(
                data.data(), static_cast<int32_t>(data.size()), &s.position, block,
                &s.predictors[static_cast<size_t>(components[static_cast<size_t>(b)])], &s.marker,
                tables[static_cast<size_t>(b)]->dcLookup.spec, tables[static_cast<size_t>(b)]->acLookup.spec,
                s.state.get());
            // Only negative statuses stop the run. `done` then counts whole MCUs before the
            // failing one, though blocks of that MCU already decoded stay written.
            if (status < 0) {
                done = m;
                return status;
            }
        }
    }
    done = mcus;
    return StatusOk;
}

ImagingStatus byRuns(const std::vector<uint8_t>& data, Side& s, const std::vector<const TablePair*>& tables,
                     const std::vector<int>& components, int mcus, int32_t& done)
{
    // The run decoder gets the same lookups and the same predictor slots per block, in the same
    // order. It then decodes all `mcus` MCUs in one call and sets `done` itself.
    std::vector<HuffmanMcuBlock> layout;
    for (size_t b = 0; b < tables.size(); ++b)
        layout.push_back(
            {&tables[b]->dcLookup, &tables[b]->acLookup, &s.predictors[static_cast<size_t>(components[b])]});
    return decodeHuffmanMcus_gn(data.data(), static_cast<int32_t>(data.size()), &s.position, &s.marker,
                                s.state.get(), layout.data(), static_cast<int32_t>(layout.size()), mcus,
                                s.blocks.data(), &done);
}

void buildTables(std::mt19937& random, TablePair& t)
{
    // Random tables that spec init rejects are dropped and drawn again, so only accepted tables
    // reach the decoders. ASSERT_EQ can be used here because the function returns void.
    for (;;) {
        const TableDefinition dc = randomTable(random, dcSymbols(random));
        const TableDefinition ac = randomTable(random, acSymbols(random));
        if (zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(dc.bits.data(), dc.values.data(), t.dc.get()) != StatusOk ||
            zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(ac.bits.data(), ac.values.data(), t.ac.get()) != StatusOk)
            continue;
        ASSERT_EQ(initHuffmanWideLookup_gn(t.dc.get(), &t.dcLookup), StatusOk);
        ASSERT_EQ(initHuffmanWideLookup_gn(t.ac.get(), &t.acLookup), StatusOk);
        t.dcCodes = canonicalCodes(dc);
        t.acCodes = canonicalCodes(ac);
        t.dcValues = dc.values;
        t.acValues = ac.values;
        return;
    }
}

TEST(HuffmanMcus, RunsDecodeExactlyAsTheBlockDecoderBlockAfterBlock)
{
    // A fixed seed makes every round, and the context printed on failure, reproducible.
    std::mt19937 random(20261212);
    StreamMaker maker(random);
    int calls = 0, failures = 0, markers = 0;
    for (int round = 0; round < 1500; ++round) {
        TablePair pairs[2];
        buildTables(random, pairs[0]);
        buildTables(random, pairs[1]);
        // 4:4:4, 4:2:2, 4:2:0, grey, and the largest MCU: ten blocks.
        static const std::vector<int> kLumaBlocks = {1, 2, 4, 1, 4};
        const int shape = static_cast<int>(maker.below(5));
        std::vector<const TablePair*> tables;
        std::vector<int> components;
        for (int b = 0; b < kLumaBlocks[static_cast<size_t>(shape)]; ++b) {
            tables.push_back(&pairs[0]);
            components.push_back(0);
        }
        const int chroma = shape == 3 ? 0 : (shape == 4 ? 6 : 2);
        for (int b = 0; b < chroma; ++b) {
            tables.push_back(&pairs[1]);
            // Chroma blocks cycle components 1, 2, 3, so six chroma blocks share three predictors.
            // Four predictor slots cover every component.
            components.push_back(1 + b % 3);
        }
        const int mcus = 1 + static_cast<int>(maker.below(40));
        const std::vector<uint8_t> data = maker.stream(tables, mcus);

        // a is driven by the block decoder, b by the run decoder. Both start from the same
        // predictors, blocks and fresh state.
        Side a, b;
        for (Side* s : {&a, &b}) {
            s->predictors.assign(4, 0);
            s->blocks.assign(static_cast<size_t>(mcus) * tables.size() * 64, kUntouched);
            zfmiDecodeHuffmanStateInit_JPEG_8u_gn(s->state.get());
        }
        const std::string context = "round " + std::to_string(round);
        int restartsDone = 0;
        // The round ends after 3 * mcus + 10 calls, or once the position has moved past the end of
        // the data.
        for (int step = 0; step < 3 * mcus + 10 && a.position <= static_cast<int32_t>(data.size()); ++step) {
            // Each call writes from the start of `blocks`. A count of 1..mcus MCUs therefore
            // always fits the buffer sized for mcus MCUs.
            const int count = 1 + static_cast<int>(maker.below(static_cast<uint32_t>(mcus)));
            int32_t doneA = -1, doneB = -1;
            const ImagingStatus statusA = byBlocks(data, a, tables, components, count, doneA);
            const ImagingStatus statusB = byRuns(data, b, tables, components, count, doneB);
            ++calls;
            ASSERT_EQ(statusA, statusB) << context << " step " << step;
            ASSERT_EQ(doneA, doneB) << context;
            ASSERT_EQ(a.position, b.position) << context << " step " << step;
            ASSERT_EQ(a.marker, b.marker) << context;
            // The state is compared as a snapshot of the whole buffer, so fields kept between
            // calls must match as well as the outputs.
            ASSERT_EQ(a.state.snapshot(), b.state.snapshot()) << context << " step " << step;
            ASSERT_EQ(a.predictors, b.predictors) << context;
            ASSERT_EQ(a.blocks, b.blocks) << context << " step " << step;
            failures += statusA < 0;
            // As the camera decoder: at a restart point the marker is dealt with, and after a
            // failure the next row starts from wherever the stream was left.
            if (a.marker != 0 && maker.below(2) == 0) {
                // Half the time a set marker word is handled on both sides alike: cleared, state
                // reset, predictors zeroed. Otherwise it stays set for the next call, so both
                // decoders also meet a marker still pending.
                ++markers;
                ++restartsDone;
                for (Side* s : {&a, &b}) {
                    s->marker = 0;
                    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(s->state.get());
                    std::fill(s->predictors.begin(), s->predictors.end(), 0);
                }
            }
            // The round stops at exhausted data only after more than four restarts. Before that,
            // calls past the end keep being compared.
            if (statusA == StatusDataExhausted && restartsDone > 4)
                break;
        }
    }
    // The seeded streams reach every kind of ending.
    EXPECT_GT(calls, 20000);
    // These counts show that the seeded streams really reach failures and restart markers, not
    // just clean endings.
    EXPECT_GT(failures, 1000);
    EXPECT_GT(markers, 1000);
}

// The same over a stream of plain data only, where the wide reader takes nearly every block: a
// mistake in what it hands back shows at the very next call.
TEST(HuffmanMcus, LongCleanRunsHandBackTheBlockDecodersPositionAndState)
{
    std::mt19937 random(7);
    StreamMaker maker(random);
    for (int round = 0; round < 200; ++round) {
        TablePair pairs[2];
        buildTables(random, pairs[0]);
        buildTables(random, pairs[1]);
        // Two luma blocks and two chroma blocks per MCU, like 4:2:2. Every block is careful and no
        // marker is written, so nothing but the end of the data stops decoding.
        const std::vector<const TablePair*> tables = {&pairs[0], &pairs[0], &pairs[1], &pairs[1]};
        const std::vector<int> components = {0, 0, 1, 2};
        BitString out;
        const int mcus = 200;
        for (int m = 0; m < mcus; ++m)
            for (const TablePair* t : tables)
                maker.block(out, *t, true);
        const std::vector<uint8_t> data = out.bytes();
        Side a, b;
        for (Side* s : {&a, &b}) {
            s->predictors.assign(4, 0);
            s->blocks.assign(static_cast<size_t>(mcus) * tables.size() * 64, kUntouched);
            zfmiDecodeHuffmanStateInit_JPEG_8u_gn(s->state.get());
        }
        for (int call = 0; call < 40; ++call) {
            // Calls of 1 to 8 MCUs, forty times, can ask for more than the 200 MCUs encoded. The
            // data runs out and the loop stops at the first negative status.
            const int count = 1 + static_cast<int>(maker.below(8));
            int32_t doneA = -1, doneB = -1;
            const ImagingStatus statusA = byBlocks(data, a, tables, components, count, doneA);
            const ImagingStatus statusB = byRuns(data, b, tables, components, count, doneB);
            ASSERT_EQ(statusA, statusB) << "round " << round << " call " << call;
            ASSERT_EQ(a.position, b.position) << "round " << round << " call " << call;
            ASSERT_EQ(a.state.snapshot(), b.state.snapshot()) << "round " << round << " call " << call;
            ASSERT_EQ(a.predictors, b.predictors);
            ASSERT_EQ(a.blocks, b.blocks) << "round " << round << " call " << call;
            if (statusA < 0)
                break;
        }
    }
}

TEST(HuffmanMcus, StartsFromAnyStateTheBlockDecoderLeaves)
{
    // A position (also outside the data) and a bit buffer part-way into the data, and a marker
    // word already set: the block decoder's answer either way.
    std::mt19937 random(99);
    StreamMaker maker(random);
    for (int round = 0; round < 300; ++round) {
        TablePair pairs[1];
        buildTables(random, pairs[0]);
        const std::vector<const TablePair*> tables = {&pairs[0]};
        const std::vector<int> components = {0};
        const std::vector<uint8_t> data = maker.stream(tables, 30);
        Side a, b;
        // The start is drawn from -1 to size + 1, so it can lie before the data, at its end, or
        // past it.
        const int32_t start = static_cast<int32_t>(maker.below(static_cast<uint32_t>(data.size()) + 3)) - 1;
        const uint32_t accumulator = static_cast<uint32_t>(random());
        // Between 0 and 32 bits are counted as held in the accumulator, with random contents and a
        // high word that is zero or not.
        const int32_t held = static_cast<int32_t>(maker.below(33));
        const int32_t marker = maker.below(5) == 0 ? 0xD3 : 0;
        for (Side* s : {&a, &b}) {
            // The predictor starts at round * 37, at most 299 * 37 = 11063, so it fits int16_t and
            // differs every round.
            s->predictors.assign(1, static_cast<int16_t>(round * 37));
            // Eight MCUs of one block each need 8 * 64 coefficients.
            s->blocks.assign(8 * 64, kUntouched);
            zfmiDecodeHuffmanStateInit_JPEG_8u_gn(s->state.get());
            s->state.get()->accumulator = accumulator;
            s->state.get()->accumulatorHigh = round % 2 ? 0x1234u : 0;
            s->state.get()->bitCount = held;
            s->position = start;
            s->marker = marker;
        }
        int32_t doneA = -1, doneB = -1;
        ASSERT_EQ(byBlocks(data, a, tables, components, 8, doneA),
                  byRuns(data, b, tables, components, 8, doneB))
            << "round " << round;
        ASSERT_EQ(doneA, doneB);
        ASSERT_EQ(a.position, b.position) << "round " << round;
        ASSERT_EQ(a.marker, b.marker);
        ASSERT_EQ(a.state.snapshot(), b.state.snapshot()) << "round " << round;
        ASSERT_EQ(a.predictors, b.predictors);
        ASSERT_EQ(a.blocks, b.blocks) << "round " << round;
    }
}

TEST(HuffmanMcus, ChecksItsOwnArguments)
{
    TablePair pair;
    std::mt19937 random(1);
    buildTables(random, pair);
    int16_t predictor = 0;
    // One valid layout, and one whose DC lookup is null.
    const HuffmanMcuBlock layout[1] = {{&pair.dcLookup, &pair.acLookup, &predictor}};
    const HuffmanMcuBlock noTable[1] = {{nullptr, &pair.acLookup, &predictor}};
    const uint8_t data[4] = {};
    int32_t position = 0, marker = 0, done = 7;
    DecodeStateBuffer state{kDecodeStateBytes};
    zfmiDecodeHuffmanStateInit_JPEG_8u_gn(state.get());
    std::vector<int16_t> blocks(64);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), nullptr, 1, 1, blocks.data(), &done),
        StatusNullPointer);
    EXPECT_EQ(decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), layout, 1, 1, nullptr, &done),
              StatusNullPointer);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), layout, 1, 1, blocks.data(), nullptr),
        StatusNullPointer);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), noTable, 1, 1, blocks.data(), &done),
        StatusNullPointer);
    // Zero and eleven blocks per MCU are refused, as is a negative MCU count. The first test uses
    // ten blocks, the largest it builds.
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), layout, 0, 1, blocks.data(), &done),
        StatusBadSize);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), layout, 11, 1, blocks.data(), &done),
        StatusBadSize);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), layout, 1, -1, blocks.data(), &done),
        StatusBadSize);
    // The rejected calls leave `done` at 0, not at the 7 it started with.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(initHuffmanWideLookup_gn(nullptr, &pair.dcLookup), StatusNullPointer);
    EXPECT_EQ(initHuffmanWideLookup_gn(pair.dc.get(), nullptr), StatusNullPointer);
    // A null predictor or data pointer is the block decoder's to report.
    const HuffmanMcuBlock noPredictor[1] = {{&pair.dcLookup, &pair.acLookup, nullptr}};
    // These failures come back through the block decoder's own checks, with its statuses:
    // NullPointer for a null predictor or null data, BadArgument for a negative size.
    EXPECT_EQ(decodeHuffmanMcus_gn(data, 4, &position, &marker, state.get(), noPredictor, 1, 1, blocks.data(),
                                   &done),
              StatusNullPointer);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(nullptr, 4, &position, &marker, state.get(), layout, 1, 1, blocks.data(), &done),
        StatusNullPointer);
    EXPECT_EQ(
        decodeHuffmanMcus_gn(data, -1, &position, &marker, state.get(), layout, 1, 1, blocks.data(), &done),
        StatusBadArgument);
}

} // namespace
