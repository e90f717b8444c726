// Sequential Huffman decoding of runs of MCUs for drasvel's JPEG decoder (generic build, not
// exported; zefrim/generic_huffman_mcus.h). A 64-bit bit buffer, topped up with up to eight bytes
// at a time, takes the place of the block decoder's 32-bit one, a 10-bit look-ahead that gives
// most coefficients whole that of its 8-bit one, and one loop runs over all the blocks of the run
// instead of one call per block.
//
// Beside its own bit count the reader keeps the count that the block decoder's buffer would hold at
// the same point of the stream. That decoder tops its buffer up to 25..32 bits only when a step
// needs more than it holds, and where a marker or the end of the data meets such a fill decides
// what it decodes; so the position and state handed back are exactly the block decoder's, and
// wherever the data are not plain entropy-coded bytes the block decoder takes the block itself.
#include <array>
#include <cstring>

#include "builds.h"
#include "huffman_decode.h"
#include "zefrim/generic_huffman_mcus.h"

namespace huffman::inline ZEFRIM_BUILD_NAMESPACE {
namespace {

constexpr int32_t kMaxBlocksPerMcu = 10;
constexpr int32_t kWideBits = 10;
static_assert(sizeof(HuffmanWideLookup::entries) == sizeof(uint32_t) << kWideBits);

// Buffered bits at the start of every symbol: a code of up to 16 bits and its magnitude bits fit,
// and every fill of the block decoder's buffer (up to 32 bits) lies among bytes already taken.
constexpr int32_t kSymbolBits = 48;

// A wide look-ahead entry, 0 for no code:
//   bits 0-5    the bits the code and its magnitude bits take together
//   bits 6-13   the kind of the code, ((code length - 1) << 4) | category: a row of
//               kBlockDecoderCounts when masked in place
//   bits 14-19  the positions a coefficient symbol moves on before its value: its run; 15 for
//               a run of sixteen zeros, 63 for an end of block
//   bit 20      the value is in bits 21-31 (all of the magnitude bits are among the 10 looked at,
//               or there are none)
//   bits 21-31  the value, extended
constexpr uint32_t kKindMask = 0x3FC0;
constexpr uint32_t kValueKnown = 1u << 20;

inline uint32_t wideEntry(int32_t symbol, int32_t length, uint64_t bits)
{
    const int32_t category = symbol & 15;
    const int32_t run = category != 0 ? symbol >> 4 : (symbol == 0xF0 ? 15 : 63);
    uint32_t entry = static_cast<uint32_t>(length + category) |
                     static_cast<uint32_t>((((length - 1) << 4) | category) << 6) |
                     static_cast<uint32_t>(run << 14);
    if (length + category <= kWideBits) {
        const int32_t value = valueAfterCode(bits, length, category);
        entry |= kValueKnown | (static_cast<uint32_t>(value) << 21);
    }
    return entry;
}

inline int32_t entryLength(uint32_t entry)
{
    return static_cast<int32_t>((entry >> 10) & 15) + 1;
}

inline int32_t entryCategory(uint32_t entry)
{
    return static_cast<int32_t>((entry >> 6) & 15);
}

// A code of 11..16 bits at the head of `bits`, found as the block decoder's search from 9 bits
// finds it (no code of up to 10 bits begins them), as a wide entry; 0 when none matches.
[[gnu::noinline]] uint32_t searchLongCode(const DecodeHuffmanSpec& spec, uint64_t bits)
{
    for (int32_t length = kWideBits + 1; length <= 16; ++length) {
        const uint32_t code = static_cast<uint32_t>(bits >> (64 - length));
        if (codeWithinLength(spec, length, code))
            return wideEntry(symbolOfCode(spec, length, code), length, bits);
    }
    return 0;
}

// What the block decoder's fill makes of `count` buffered bits when a step needs `needed`: whole
// bytes up to 25..32.
constexpr int32_t blockDecoderFill(int32_t count, int32_t needed)
{
    return count < needed ? count + ((32 - count) & ~7) : count;
}

// The block decoder's bit count after one symbol of the given kind (a row of 64), from the count
// it starts the symbol with (0..32). It fills when fewer than 8 bits are buffered; takes a code of
// up to 8 bits from the buffer; a code of 9..16 bits, which then finds at least 8 bits buffered,
// from the buffer when all of it is there, after a fill to 32 when exactly 8 are, and otherwise
// bit after bit with a fill to 32 once the buffer is empty; and fills again when the magnitude
// bits are not all buffered. Looked up rather than worked out, as the work would be most of a
// symbol's.
constexpr auto kBlockDecoderCounts = [] {
    std::array<uint8_t, 256 * 64> counts{};
    for (int32_t length = 1; length <= 16; ++length) {
        for (int32_t category = 0; category < 16; ++category) {
            for (int32_t start = 0; start <= 32; ++start) {
                const int32_t held = blockDecoderFill(start, 8);
                const int32_t added = held >= length ? 0 : (held == 8 ? 24 : 32);
                const int32_t afterCode = held - length + added;
                const int32_t after = blockDecoderFill(afterCode, category) - category;
                counts[static_cast<size_t>((((length - 1) << 4) | category) * 64 + start)] =
                    static_cast<uint8_t>(after);
            }
        }
    }
    return counts;
}();

// The reader. `bits` holds `count` (0..63) stream bits from bit 63 down; below them are zeros or
// the first bits of the byte at `next`. `blockCount` is the block decoder's bit count at the same
// point (0..32, never above count; count - blockCount is whole bytes). Before `cleanEnd` the data
// hold no byte 0xFF, and from every byte before it eight bytes can be read.
struct WideReader {
    const uint8_t* next;
    uint64_t bits;
    int32_t count;
    int32_t blockCount;
    const uint8_t* cleanEnd;
};

inline uint64_t bigEndianWord(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return __builtin_bswap64(word);
}

// The reader's cleanEnd from p on: the first byte 0xFF, or seven bytes before the end; p when
// fewer than eight bytes are left.
inline const uint8_t* cleanEndFrom(const uint8_t* p, const uint8_t* end)
{
    if (end - p < 8)
        return p;
    const void* found = std::memchr(p, 0xFF, static_cast<size_t>(end - p));
    const uint8_t* last = end - 7;
    return found && static_cast<const uint8_t*>(found) < last ? static_cast<const uint8_t*>(found) : last;
}

// Byte by byte up to 56..63 bits, clearing the bits below first: 0xFF 0x00 gives the data byte
// 0xFF; any other 0xFF (a marker, fill bytes) or the end of the data stops it. Taken and given by
// value, so that the caller's reader stays in registers.
[[gnu::noinline]] WideReader refillByBytes(WideReader r, const uint8_t* end)
{
    r.bits = r.count == 0 ? 0 : r.bits & (~uint64_t{0} << (64 - r.count));
    while (r.count < 56 && r.next < end) {
        const uint8_t byte = *r.next;
        if (byte == 0xFF) {
            if (r.next + 1 >= end || r.next[1] != 0x00)
                break;
            ++r.next;
        }
        ++r.next;
        r.bits |= static_cast<uint64_t>(byte) << (56 - r.count);
        r.count += 8;
    }
    if (r.next > r.cleanEnd)
        r.cleanEnd = cleanEndFrom(r.next, end);
    return r;
}

inline void zeroBlock(int16_t* block)
{
    const uint64_t zero = 0;
    for (int32_t i = 0; i < 16; ++i)
        std::memcpy(block + 4 * i, &zero, sizeof zero);
}

// Tops the buffer up to 56..63 bits; false when fewer than kSymbolBits could be had from plain
// data. The bits the word leaves below the whole bytes taken are the first bits of the byte that
// follows them, so a later top-up writes the same bits over them again; when that byte is a 0xFF
// the next top-up is byte by byte, which clears them first.
inline bool refill(WideReader& r, const uint8_t* end)
{
    const int32_t taken = 7 - (r.count >> 3);
    if (r.cleanEnd - r.next > taken) [[likely]] {
        r.bits |= bigEndianWord(r.next) >> r.count;
        r.next += taken;
        r.count |= 56;
        return true;
    }
    r = refillByBytes(r, end);
    return r.count >= kSymbolBits;
}

// The look-ahead entry of the next code (0 when it is longer than 10 bits or there is none). It
// is read before the top-up, which writes only below the 17 or more bits left by a symbol.
inline uint32_t lookAhead(const WideReader& r, const HuffmanWideLookup& table)
{
    return table.entries[r.bits >> (64 - kWideBits)];
}

// The entry of a code that the look-ahead does not hold, 0 when no code of up to 16 bits matches.
inline uint32_t longCode(uint32_t entry, const WideReader& r, const HuffmanWideLookup& table)
{
    if (entry != 0) [[likely]]
        return entry;
    return searchLongCode(*table.spec, r.bits);
}

// Takes the code and magnitude bits of an entry, and the block decoder's count follows; returns
// the value extended (0 for category 0).
inline int32_t take(WideReader& r, uint32_t entry)
{
    int32_t value = static_cast<int32_t>(entry) >> 21;
    if (!(entry & kValueKnown))
        value = valueAfterCode(r.bits, entryLength(entry), entryCategory(entry));
    r.blockCount = kBlockDecoderCounts[(entry & kKindMask) + static_cast<uint32_t>(r.blockCount)];
    const int32_t total = static_cast<int32_t>(entry & 63);
    r.bits <<= total;
    r.count -= total;
    return value;
}

// One block as decodeBlock decodes it from the same stream; false when the reader cannot vouch
// for that (the caller then lets decodeBlock take the block from where this one started).
inline bool decodeBlockWide(WideReader& reader, const uint8_t* end, const HuffmanMcuBlock& unit,
                            int16_t* block)
{
    WideReader r = reader;
    zeroBlock(block);
    // The first top-up of a block comes before its first look-ahead: a reader just opened may hold
    // fewer than 10 bits.
    if (!refill(r, end))
        return false;
    const uint32_t dcEntry = longCode(lookAhead(r, *unit.dcTable), r, *unit.dcTable);
    if (dcEntry == 0)
        return false;
    const int32_t diff = take(r, dcEntry);
    const int16_t dc =
        static_cast<int16_t>(static_cast<uint16_t>(*unit.lastDc) + static_cast<uint32_t>(diff));
    block[0] = dc;

    const HuffmanWideLookup& acTable = *unit.acTable;
    int32_t zz = 1; // the next position
    for (;;) {
        const uint32_t looked = lookAhead(r, acTable);
        if (!refill(r, end))
            return false;
        const uint32_t entry = longCode(looked, r, acTable);
        if (entry == 0)
            return false;
        const int32_t value = take(r, entry);
        // A run of sixteen zeros writes a zero at its last position, which changes nothing.
        zz += static_cast<int32_t>((entry >> 14) & 63);
        if (zz >= 63) [[unlikely]] {
            if (entryCategory(entry) == 0)
                break; // end of block, or sixteen zeros up to the end
            if (zz > 63)
                return false; // a run past the last position
            block[63] = static_cast<int16_t>(value);
            break;
        }
        block[kNaturalOrder[zz++]] = static_cast<int16_t>(value);
    }
    *unit.lastDc = dc;
    reader = r;
    return true;
}

// Where the block decoder left things: the reader starts from its position and bit buffer.
struct Handover {
    const uint8_t* position;
    uint32_t accumulator;
};

inline bool openReader(WideReader& r, Handover& from, const uint8_t* data, int32_t length,
                       const int32_t* position, const int32_t* marker, const DecodeHuffmanState* state)
{
    if (!data || !position || !marker || !state || length < 0 || *marker != 0)
        return false;
    const int32_t held = state->bitCount;
    if (*position < 0 || *position > length || held < 0 || held > 32)
        return false;
    const uint8_t* next = data + *position;
    from = {next, state->accumulator};
    const uint64_t valid = state->accumulator & lowBitMask(held);
    r = {next, held == 0 ? 0 : valid << (64 - held), held, held, cleanEndFrom(next, data + length)};
    return true;
}

// The start of the data byte that ends at p: 0xFF 0x00 is one data byte. Every 0xFF the reader
// took was followed by 0x00, so a 0x00 after 0xFF is always such a second byte.
inline const uint8_t* previousDataByte(const uint8_t* start, const uint8_t* p)
{
    if (p - 2 >= start && p[-1] == 0x00 && p[-2] == 0xFF)
        return p - 2;
    return p - 1;
}

// Gives the block decoder's position and state back: the reader's surplus whole bytes return to
// the data, and the accumulator holds the last four data bytes the block decoder would have
// taken (the older ones from where the reader started).
void handBack(WideReader r, Handover from, const uint8_t* data, int32_t* position, DecodeHuffmanState* state)
{
    const uint8_t* end = r.next;
    for (int32_t surplus = (r.count - r.blockCount) >> 3; surplus > 0; --surplus)
        end = previousDataByte(from.position, end);
    uint32_t accumulator = 0;
    int32_t taken = 0;
    for (const uint8_t* at = end; taken < 4 && at > from.position; ++taken) {
        at = previousDataByte(from.position, at);
        accumulator |= static_cast<uint32_t>(*at) << (8 * taken);
    }
    if (taken < 4)
        accumulator |= from.accumulator << (8 * taken);
    state->accumulator = accumulator;
    state->bitCount = r.blockCount;
    if (end != from.position)
        state->accumulatorHigh = 0;
    *position = static_cast<int32_t>(end - data);
}

} // namespace
} // namespace huffman::inline ZEFRIM_BUILD_NAMESPACE

ImagingStatus initHuffmanWideLookup_gn(const DecodeHuffmanSpec* spec, HuffmanWideLookup* lookup)
{
    using namespace huffman;
    if (!spec || !lookup)
        return StatusNullPointer;
    lookup->spec = spec;
    std::memset(lookup->entries, 0, sizeof lookup->entries);
    // The codes of each length are the run mincode..maxcode. The block decoder takes the code that
    // begins a bit pattern: by its 8-bit look-ahead, whose entries are these codes, or else by the
    // search from 9 bits, which in a table of canonical codes meets no earlier match.
    for (int32_t length = 1; length <= kWideBits; ++length) {
        const int32_t last = spec->maxcode[length];
        const int32_t shift = kWideBits - length;
        for (int32_t code = spec->mincode[length]; code <= last; ++code) {
            const int32_t symbol = symbolOfCode(*spec, length, static_cast<uint32_t>(code));
            for (int32_t i = code << shift; i < (code + 1) << shift; ++i)
                lookup->entries[i] = wideEntry(symbol, length, static_cast<uint64_t>(i) << (64 - kWideBits));
        }
    }
    return StatusOk;
}

ImagingStatus decodeHuffmanMcus_gn(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcCurrPos,
                                   int32_t* pMarker, DecodeHuffmanState* pDecHuffState,
                                   const HuffmanMcuBlock* layout, int32_t blocksPerMcu, int32_t mcuCount,
                                   int16_t* pDst, int32_t* pMcusDone)
{
    using namespace huffman;
    if (!layout || !pDst || !pMcusDone)
        return StatusNullPointer;
    *pMcusDone = 0;
    if (blocksPerMcu < 1 || blocksPerMcu > kMaxBlocksPerMcu || mcuCount < 0)
        return StatusBadSize;
    // Blocks the wide reader cannot take go to the block decoder, which reports what is missing.
    bool complete = true;
    for (int32_t b = 0; b < blocksPerMcu; ++b) {
        const HuffmanMcuBlock& unit = layout[b];
        if (!unit.dcTable || !unit.acTable)
            return StatusNullPointer;
        complete = complete && unit.dcTable->spec && unit.acTable->spec && unit.lastDc;
    }
    const uint8_t* end = pSrc && srcLen > 0 ? pSrc + srcLen : pSrc;
    WideReader reader;
    Handover from;
    bool wide = complete && openReader(reader, from, pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
    int16_t* block = pDst;
    for (int32_t mcu = 0; mcu < mcuCount; ++mcu) {
        for (int32_t b = 0; b < blocksPerMcu; ++b, block += 64) {
            const HuffmanMcuBlock& unit = layout[b];
            if (wide) {
                if (decodeBlockWide(reader, end, unit, block))
                    continue;
                handBack(reader, from, pSrc, pSrcCurrPos, pDecHuffState);
            }
            const ImagingStatus status =
                zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn(pSrc, srcLen, pSrcCurrPos, block, unit.lastDc, pMarker,
                                                      unit.dcTable->spec, unit.acTable->spec, pDecHuffState);
            if (status < 0) {
                *pMcusDone = mcu;
                return status;
            }
            wide = complete && openReader(reader, from, pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
        }
    }
    if (wide)
        handBack(reader, from, pSrc, pSrcCurrPos, pDecHuffState);
    *pMcusDone = mcuCount;
    return StatusOk;
}
