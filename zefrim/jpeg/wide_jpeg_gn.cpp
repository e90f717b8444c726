// The generic build's AVX2 kernels of JPEG decoding (see wide_jpeg_kernels.h). Like
// core/wide_gn.cpp, each is compiled for AVX2 through its target attribute alone, so nothing else
// in the generic build is.
#include <immintrin.h>

#include "wide_jpeg_kernels.h"

#define ZEFRIM_AVX2 __attribute__((target("avx2")))

namespace {

ZEFRIM_AVX2 inline __m256i set32(int32_t v)
{
    return _mm256_set1_epi32(v);
}

// ---- Inverse DCT -------------------------------------------------------------------------------
// The sums of dct_gn.cpp's SSE2 transform, which works on four columns (or rows) of 32-bit lanes at
// a time, here on all eight at once: the same multiply-adds on the same pairs, so every lane wraps
// as there. The column pass holds its columns in the lane order 0 1 2 3 | 4 7 6 5, so that the
// turn to the row pass pairs each lane of the lower half with the same lane of the upper half:
// (0, 4), (1, 7), (2, 6) and (3, 5), the pairs the odd and even sums take.

ZEFRIM_AVX2 inline __m256i twoRows(const void* lowerHalf, const void* upperHalf)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(lowerHalf))),
        _mm_loadu_si128(static_cast<const __m128i*>(upperHalf)), 1);
}

ZEFRIM_AVX2 inline __m256i doubled(__m256i v)
{
    return _mm256_slli_epi32(v, 1);
}

// ((v + 2048) >> 12) * 5793, its low 32 bits as the SSE2 code takes them.
ZEFRIM_AVX2 inline __m256i scaledOddTerm(__m256i v)
{
    return _mm256_mullo_epi32(_mm256_srai_epi32(_mm256_add_epi32(v, set32(2048)), 12), set32(5793));
}

// a * wa + b * wb of each pair.
ZEFRIM_AVX2 inline __m256i multiplyAdd(__m256i pairs, int16_t wa, int16_t wb)
{
    return _mm256_madd_epi16(pairs, set32(static_cast<uint16_t>(wa) | (static_cast<int32_t>(wb) << 16)));
}

// The sums before the final butterflies, as dct_gn.cpp's HalfSums: even t0..t3 (the pass's
// rounding bias in t0 and t1), odd s0 and s3 (scaled into outputs 0 and 3) and p, q (outputs 1
// and 2 are p + q and p - q).
struct Sums {
    __m256i t0, t1, t2, t3, s0, s3, p, q;
};

ZEFRIM_AVX2 inline Sums fullSums(__m256i p04, __m256i p26, __m256i p35, __m256i p17, int32_t bias)
{
    const __m256i x6 = _mm256_srai_epi32(p26, 16);
    const __m256i pOdd = multiplyAdd(p35, 27246, 18205), qOdd = multiplyAdd(p35, -18205, 27246);
    const __m256i c = multiplyAdd(p17, 32139, 6393), d = multiplyAdd(p17, 6393, -32138);
    return {_mm256_add_epi32(doubled(multiplyAdd(p04, 16384, 16384)), set32(bias)),
            _mm256_add_epi32(doubled(multiplyAdd(p04, 16384, -16384)), set32(bias)),
            _mm256_sub_epi32(doubled(multiplyAdd(p26, 8867, -21406)), x6),
            doubled(multiplyAdd(p26, 21407, 8867)),
            _mm256_add_epi32(c, pOdd),
            _mm256_add_epi32(d, qOdd),
            _mm256_sub_epi32(c, pOdd),
            _mm256_sub_epi32(d, qOdd)};
}

// The same sums when inputs 4..7 are zero, from the pairs (x0, x0), (x2, x2) and (x1, x3).
ZEFRIM_AVX2 inline Sums firstFourSums(__m256i p00, __m256i p22, __m256i p13, int32_t bias)
{
    const __m256i t0 = _mm256_add_epi32(multiplyAdd(p00, 16384, 16384), set32(bias));
    return {t0,
            t0,
            multiplyAdd(p22, 17734, 0),
            multiplyAdd(p22, 32767, 10047),
            multiplyAdd(p13, 32139, 27246),
            multiplyAdd(p13, 6393, -18205),
            multiplyAdd(p13, 32139, -27246),
            multiplyAdd(p13, 6393, 18205)};
}

// The eight outputs of a pass before its shift.
ZEFRIM_AVX2 inline void butterflies(const Sums& s, __m256i y[8])
{
    const __m256i even[4] = {_mm256_add_epi32(s.t0, s.t3), _mm256_add_epi32(s.t1, s.t2),
                             _mm256_sub_epi32(s.t1, s.t2), _mm256_sub_epi32(s.t0, s.t3)};
    const __m256i odd[4] = {scaledOddTerm(s.s0), _mm256_add_epi32(s.p, s.q), _mm256_sub_epi32(s.p, s.q),
                            scaledOddTerm(s.s3)};
    for (int i = 0; i < 4; ++i) {
        y[i] = _mm256_add_epi32(even[i], odd[i]);
        y[7 - i] = _mm256_sub_epi32(even[i], odd[i]);
    }
}

// The dequantised coefficient rows (dct_gn.cpp's dequantized(): the product saturated to 16 bits)
// in registers of two rows each, rows 0 2 | 1 3 | 4 6 | 7 5; only the first ones when the rows of
// the others are zero.
template <int registers>
ZEFRIM_AVX2 inline void dequantizedRows(const int16_t* coefficients, const uint16_t* steps, __m256i x[])
{
    constexpr int rowsOf[4][2] = {{0, 2}, {1, 3}, {4, 6}, {7, 5}};
    __m256i high[registers];
    __m256i outside = _mm256_setzero_si256();
    for (int r = 0; r < registers; ++r) {
        const __m256i c = twoRows(coefficients + 8 * rowsOf[r][0], coefficients + 8 * rowsOf[r][1]);
        const __m256i q = twoRows(steps + 8 * rowsOf[r][0], steps + 8 * rowsOf[r][1]);
        x[r] = _mm256_mullo_epi16(c, q);
        high[r] = _mm256_mulhi_epi16(c, q);
        outside = _mm256_or_si256(outside, _mm256_xor_si256(high[r], _mm256_srai_epi16(x[r], 15)));
    }
    // A product fits 16 bits when its high half is the sign of its low half; when one does not,
    // all are taken again with saturation.
    if (__builtin_expect(!_mm256_testz_si256(outside, outside), 0))
        for (int r = 0; r < registers; ++r)
            x[r] = _mm256_packs_epi32(_mm256_unpacklo_epi16(x[r], high[r]),
                                      _mm256_unpackhi_epi16(x[r], high[r]));
}

// Rows 1 and 3 (of a register [row 1 columns 0..3, row 3 columns 0..3 | ...]) interleaved within
// each half.
ZEFRIM_AVX2 inline __m256i pairedUp(__m256i rows)
{
    const __m256i pairUp = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, //
                                            0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    return _mm256_shuffle_epi8(rows, pairUp);
}

// The column pass (shift 12): output row k in y[k], its 16-bit result in the high half of each
// lane, as the SSE2 code takes it.
template <bool lowerRowsZero>
ZEFRIM_AVX2 inline void columnPass(const int16_t* coefficients, const uint16_t* steps, __m256i y[8])
{
    constexpr int32_t bias = 1 << 11;
    constexpr int registers = lowerRowsZero ? 2 : 4;
    __m256i x[registers];
    dequantizedRows<registers>(coefficients, steps, x);
    // Each register turned to [row a columns 0..3, row b columns 0..3 | row a columns 4 7 6 5, row b
    // columns 4 7 6 5].
    for (int r = 0; r < registers; ++r)
        x[r] = _mm256_permute4x64_epi64(_mm256_shufflehi_epi16(x[r], _MM_SHUFFLE(1, 2, 3, 0)),
                                        _MM_SHUFFLE(3, 1, 2, 0));
    Sums sums;
    if constexpr (lowerRowsZero) {
        sums = firstFourSums(_mm256_unpacklo_epi16(x[0], x[0]), _mm256_unpackhi_epi16(x[0], x[0]),
                             pairedUp(x[1]), bias);
    } else {
        sums = fullSums(_mm256_unpacklo_epi16(x[0], x[2]), _mm256_unpackhi_epi16(x[0], x[2]),
                        _mm256_unpackhi_epi16(x[1], x[3]), _mm256_unpacklo_epi16(x[1], x[3]), bias);
    }
    butterflies(sums, y);
    for (int k = 0; k < 8; ++k)
        y[k] = _mm256_slli_epi32(y[k], 16 - 12);
}

// Level shifted and clamped by the signed packs and the flipped top bit, then turned into rows
// of bytes as the SSE2 code does for each half: output k of each row in o[k] before the shift,
// rows 0..3 in the lower half, 4..7 in the upper (7 6 5 4 when upperReversed).
ZEFRIM_AVX2 inline void storeRows(__m256i o[8], bool upperReversed, uint8_t* destination,
                                  int32_t destinationStep)
{
    for (int k = 0; k < 8; ++k)
        o[k] = _mm256_srai_epi32(o[k], 21);
    __m256i bytes[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i* outputs = o + 4 * h;
        const __m256i words = _mm256_packs_epi16(_mm256_packs_epi32(outputs[0], outputs[1]),
                                                 _mm256_packs_epi32(outputs[2], outputs[3]));
        bytes[h] = _mm256_xor_si256(words, _mm256_set1_epi8(static_cast<char>(0x80)));
    }
    const __m256i first = bytes[0], last = bytes[1];
    const __m256i low = _mm256_unpacklo_epi8(first, last), high = _mm256_unpackhi_epi8(first, last);
    const __m256i even = _mm256_unpacklo_epi8(low, high), odd = _mm256_unpackhi_epi8(low, high);
    const __m256i rows0145 = _mm256_unpacklo_epi8(even, odd), rows2367 = _mm256_unpackhi_epi8(even, odd);
    const __m128i pairs[4] = {_mm256_castsi256_si128(rows0145), _mm256_castsi256_si128(rows2367),
                              _mm256_extracti128_si256(rows0145, 1), _mm256_extracti128_si256(rows2367, 1)};
    // The rows of each pair of lanes: 0 1, 2 3, then 4 5, 6 7 or 7 6, 5 4.
    const int rowsOf[4][2] = {{0, 1},
                              {2, 3},
                              {upperReversed ? 7 : 4, upperReversed ? 6 : 5},
                              {upperReversed ? 5 : 6, upperReversed ? 4 : 7}};
    for (int k = 0; k < 4; ++k) {
        _mm_storel_epi64(
            reinterpret_cast<__m128i*>(destination + static_cast<ptrdiff_t>(rowsOf[k][0]) * destinationStep),
            pairs[k]);
        _mm_storeh_pi(
            reinterpret_cast<__m64*>(destination + static_cast<ptrdiff_t>(rowsOf[k][1]) * destinationStep),
            _mm_castsi128_ps(pairs[k]));
    }
}

// The row pass (shift 21) with the level-shifting store. The column pass's rows are turned first:
// rows i and i + 4 swap halves of columns, then the (lower, upper) column pairs of rows 0..3 (and
// 4..7 in the upper half) are gathered into one register per pair, one lane per row.
ZEFRIM_AVX2 inline void rowPass(const __m256i y[8], uint8_t* destination, int32_t destinationStep)
{
    __m256i v[4];
    for (int i = 0; i < 4; ++i) {
        const __m256i lowerColumns = _mm256_permute2x128_si256(y[i], y[i + 4], 0x20);
        const __m256i upperColumns = _mm256_permute2x128_si256(y[i], y[i + 4], 0x31);
        v[i] = _mm256_blend_epi16(_mm256_srli_epi32(lowerColumns, 16), upperColumns, 0xAA);
    }
    const __m256i a = _mm256_unpacklo_epi32(v[0], v[1]), b = _mm256_unpackhi_epi32(v[0], v[1]);
    const __m256i c = _mm256_unpacklo_epi32(v[2], v[3]), d = _mm256_unpackhi_epi32(v[2], v[3]);
    // Rounded by the bias and the shift; the results lie in -1024..1023 and need no wrap.
    __m256i o[8];
    butterflies(fullSums(_mm256_unpacklo_epi64(a, c), _mm256_unpacklo_epi64(b, d),
                         _mm256_unpackhi_epi64(b, d), _mm256_unpackhi_epi64(a, c), 1 << 20),
                o);
    storeRows(o, false, destination, destinationStep);
}

// The multiply-add weights (wa, wb) in the lower half and (-wa, -wb) in the upper one.
ZEFRIM_AVX2 inline __m256i weightsNegatedAbove(int16_t wa, int16_t wb)
{
    const int32_t w = static_cast<uint16_t>(wa) | (static_cast<int32_t>(wb) << 16);
    const int32_t negated = static_cast<uint16_t>(-wa) | (-static_cast<int32_t>(wb) << 16);
    return _mm256_setr_epi32(w, w, w, w, negated, negated, negated, negated);
}

// The high halves of the lanes of low and high as the pairs (low, high).
ZEFRIM_AVX2 inline __m256i lowAndHigh(__m256i low, __m256i high)
{
    return _mm256_blend_epi16(_mm256_srli_epi32(low, 16), high, 0xAA);
}

// Blocks whose coefficients all lie in the first four rows and columns, most blocks of a
// photograph, in half the lanes. The column pass works on columns 0..3 in both halves, its odd
// terms negated in the upper half (by negated weights, or after the scaling, which rounds), so
// that one sum gives output row i in the lower half and row 7 - i in the upper one. The row pass
// then has rows 0..3 in its lower half and 7 6 5 4 in its upper one, and the shorter sums of the
// first four inputs.
ZEFRIM_AVX2 inline void firstFourByFour(const int16_t* coefficients, const uint16_t* steps,
                                        uint8_t* destination, int32_t destinationStep)
{
    __m256i x[2];
    dequantizedRows<2>(coefficients, steps, x);
    // [row a columns 0..3, row b columns 0..3] in both halves.
    const __m256i rows02 = _mm256_permute4x64_epi64(x[0], _MM_SHUFFLE(2, 0, 2, 0));
    const __m256i rows13 = _mm256_permute4x64_epi64(x[1], _MM_SHUFFLE(2, 0, 2, 0));
    const __m256i p00 = _mm256_unpacklo_epi16(rows02, rows02), p22 = _mm256_unpackhi_epi16(rows02, rows02);
    const __m256i p13 = pairedUp(rows13);
    const __m256i mirror = _mm256_setr_epi32(1, 1, 1, 1, -1, -1, -1, -1);
    const Sums s = firstFourSums(p00, p22, p13, 1 << 11);
    const __m256i p = _mm256_madd_epi16(p13, weightsNegatedAbove(32139, -27246));
    const __m256i q = _mm256_madd_epi16(p13, weightsNegatedAbove(6393, 18205));
    const __m256i y[4] = {
        _mm256_add_epi32(_mm256_add_epi32(s.t0, s.t3), _mm256_sign_epi32(scaledOddTerm(s.s0), mirror)),
        _mm256_add_epi32(_mm256_add_epi32(s.t1, s.t2), _mm256_add_epi32(p, q)),
        _mm256_add_epi32(_mm256_sub_epi32(s.t1, s.t2), _mm256_sub_epi32(p, q)),
        _mm256_add_epi32(_mm256_sub_epi32(s.t0, s.t3), _mm256_sign_epi32(scaledOddTerm(s.s3), mirror))};
    // y[i]: rows i | 7 - i. Turned: columns[c] holds column c of rows 0 1 2 3 | 7 6 5 4, each value
    // in the high half of its lane (bits 12..27 of the sum).
    __m256i shifted[4];
    for (int i = 0; i < 4; ++i)
        shifted[i] = _mm256_slli_epi32(y[i], 16 - 12);
    const __m256i a = _mm256_unpacklo_epi32(shifted[0], shifted[1]),
                  b = _mm256_unpackhi_epi32(shifted[0], shifted[1]);
    const __m256i c = _mm256_unpacklo_epi32(shifted[2], shifted[3]),
                  d = _mm256_unpackhi_epi32(shifted[2], shifted[3]);
    const __m256i columns[4] = {_mm256_unpacklo_epi64(a, c), _mm256_unpackhi_epi64(a, c),
                                _mm256_unpacklo_epi64(b, d), _mm256_unpackhi_epi64(b, d)};
    __m256i o[8];
    butterflies(firstFourSums(lowAndHigh(columns[0], columns[0]), lowAndHigh(columns[2], columns[2]),
                              lowAndHigh(columns[1], columns[3]), 1 << 20),
                o);
    storeRows(o, true, destination, destinationStep);
}

} // namespace

ZEFRIM_AVX2 void inverseDctWide_gn(const int16_t* coefficients, const uint16_t* steps, bool lowerRowsZero,
                                   bool rightColumnsZero, uint8_t* destination, int32_t destinationStep)
{
    if (lowerRowsZero && rightColumnsZero) {
        firstFourByFour(coefficients, steps, destination, destinationStep);
        return;
    }
    __m256i y[8];
    if (lowerRowsZero)
        columnPass<true>(coefficients, steps, y);
    else
        columnPass<false>(coefficients, steps, y);
    rowPass(y, destination, destinationStep);
}

namespace {

ZEFRIM_AVX2 inline __m256i load256(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

ZEFRIM_AVX2 inline void store256(void* p, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

// ---- YCbCr to RGB ------------------------------------------------------------------------------
// jpeg_colour_gn.cpp's rowSse2, sixteen 16-bit lanes at a time: the chroma terms from the raw
// bytes by the same unsigned high products and multiply-add, all with the offset 6563 that comes
// off the luma.

struct Channels {
    __m256i red, green, blue;
};

// The unclamped channels of sixteen pixels, one per 16-bit lane.
ZEFRIM_AVX2 inline Channels channelsOf(__m256i luma, __m256i blueChroma, __m256i redChroma)
{
    const __m256i shiftedLuma = _mm256_sub_epi16(luma, _mm256_set1_epi16(6563));
    const __m256i redInput =
        _mm256_add_epi16(_mm256_add_epi16(redChroma, redChroma), _mm256_set1_epi16(9107));
    const __m256i blueInput =
        _mm256_add_epi16(_mm256_add_epi16(blueChroma, blueChroma), _mm256_set1_epi16(7152));
    const __m256i redTerm = _mm256_mulhi_epu16(redInput, _mm256_set1_epi16(static_cast<int16_t>(45941)));
    const __m256i blueTerm = _mm256_mulhi_epu16(blueInput, _mm256_set1_epi16(static_cast<int16_t>(58065)));
    const __m256i greenWeights = set32(static_cast<uint16_t>(-22554) | (-23401 * 65536));
    const __m256i greenLow = _mm256_madd_epi16(_mm256_unpacklo_epi16(blueChroma, redInput), greenWeights);
    const __m256i greenHigh = _mm256_madd_epi16(_mm256_unpackhi_epi16(blueChroma, redInput), greenWeights);
    const __m256i greenTerm =
        _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(greenLow, set32(652136011)), 16),
                           _mm256_srai_epi32(_mm256_add_epi32(greenHigh, set32(652136011)), 16));
    return {_mm256_add_epi16(shiftedLuma, redTerm), _mm256_add_epi16(shiftedLuma, greenTerm),
            _mm256_add_epi16(shiftedLuma, blueTerm)};
}

// The byte shuffles that put sixteen pixels' channels into their 48 bytes: part p of the output
// (bytes 16p .. 16p + 15) takes channel c's bytes through mask [p][c], in each half alike.
struct ByteMask {
    alignas(32) int8_t byte[32];
};

constexpr ByteMask pixelMask(int part, int channel)
{
    ByteMask mask{};
    for (int j = 0; j < 16; ++j) {
        const int position = 16 * part + j;
        mask.byte[j] = mask.byte[j + 16] = static_cast<int8_t>(position % 3 == channel ? position / 3 : -128);
    }
    return mask;
}

constexpr ByteMask pixelMasks[3][3] = {{pixelMask(0, 0), pixelMask(0, 1), pixelMask(0, 2)},
                                       {pixelMask(1, 0), pixelMask(1, 1), pixelMask(1, 2)},
                                       {pixelMask(2, 0), pixelMask(2, 1), pixelMask(2, 2)}};

// Thirty-two pixels' bytes, first, second and third byte of each, into 96 bytes.
ZEFRIM_AVX2 inline void storePixels(uint8_t* out, __m256i first, __m256i second, __m256i third)
{
    __m256i part[3];
    for (int p = 0; p < 3; ++p) {
        const auto* masks = reinterpret_cast<const __m256i*>(pixelMasks[p]);
        part[p] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(first, _mm256_load_si256(masks)),
                                                  _mm256_shuffle_epi8(second, _mm256_load_si256(masks + 1))),
                                  _mm256_shuffle_epi8(third, _mm256_load_si256(masks + 2)));
    }
    // The lower halves hold bytes 0..47, the upper ones 48..95.
    store256(out, _mm256_permute2x128_si256(part[0], part[1], 0x20));
    store256(out + 32, _mm256_permute2x128_si256(part[2], part[0], 0x30));
    store256(out + 64, _mm256_permute2x128_si256(part[1], part[2], 0x31));
}

// ---- Up-sampling -------------------------------------------------------------------------------

// Sixteen bytes as 16-bit lanes, in order.
ZEFRIM_AVX2 inline __m256i widened(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

ZEFRIM_AVX2 inline __m256i tripled(__m256i v)
{
    return _mm256_add_epi16(v, _mm256_add_epi16(v, v));
}

// Sixteen output pairs, the even output in the low byte of each lane, the odd one in the high byte
// (each at most 255).
ZEFRIM_AVX2 inline __m256i interleaved(__m256i even, __m256i odd)
{
    return _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
}

// Output pairs k .. k + 15 of an H2V2 row from the column sums 3 near + far of columns k - 1 ..,
// k .. and k + 1 .. (each at most 1020).
ZEFRIM_AVX2 inline __m256i h2v2Pairs(__m256i left, __m256i centre, __m256i right)
{
    const __m256i centre3 = tripled(centre);
    const __m256i even =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(centre3, left), _mm256_set1_epi16(8)), 4);
    const __m256i odd =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(centre3, right), _mm256_set1_epi16(7)), 4);
    return interleaved(even, odd);
}

// 3 near of columns k - 1 + i, k + i and k + 1 + i, for i = 0..15.
struct NearColumns {
    __m256i left, centre, right;
};

ZEFRIM_AVX2 inline NearColumns nearColumns(const uint8_t* nearRow, int32_t k)
{
    return {tripled(widened(nearRow + k - 1)), tripled(widened(nearRow + k)),
            tripled(widened(nearRow + k + 1))};
}

ZEFRIM_AVX2 inline __m256i h2v2PairsWith(const NearColumns& near, const uint8_t* farRow, int32_t k)
{
    return h2v2Pairs(_mm256_add_epi16(near.left, widened(farRow + k - 1)),
                     _mm256_add_epi16(near.centre, widened(farRow + k)),
                     _mm256_add_epi16(near.right, widened(farRow + k + 1)));
}

} // namespace

ZEFRIM_AVX2 int32_t yccToPixelsRowWide_gn(const uint8_t* y, const uint8_t* cb, const uint8_t* cr,
                                          uint8_t* out, int32_t width, bool bgr)
{
    const __m256i zero = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i luma = load256(y + x), blueChroma = load256(cb + x), redChroma = load256(cr + x);
        // Within each half, pixels 0..7 in the lower lanes and 8..15 in the upper ones, put back in
        // order by the packs.
        const Channels low =
            channelsOf(_mm256_unpacklo_epi8(luma, zero), _mm256_unpacklo_epi8(blueChroma, zero),
                       _mm256_unpacklo_epi8(redChroma, zero));
        const Channels high =
            channelsOf(_mm256_unpackhi_epi8(luma, zero), _mm256_unpackhi_epi8(blueChroma, zero),
                       _mm256_unpackhi_epi8(redChroma, zero));
        // Clamped to 0..255 by the unsigned pack.
        const __m256i red = _mm256_packus_epi16(low.red, high.red);
        const __m256i green = _mm256_packus_epi16(low.green, high.green);
        const __m256i blue = _mm256_packus_epi16(low.blue, high.blue);
        if (bgr)
            storePixels(out + 3 * x, blue, green, red);
        else
            storePixels(out + 3 * x, red, green, blue);
    }
    return x;
}

ZEFRIM_AVX2 int32_t upRowsH2V2Wide_gn(const uint8_t* above, const uint8_t* nearRow, const uint8_t* below,
                                      uint8_t* upperOut, uint8_t* lowerOut, int32_t width)
{
    const int32_t pairs = width / 2;
    int32_t k = 0;
    for (; k + 16 <= pairs; k += 16) {
        const NearColumns near = nearColumns(nearRow, k);
        store256(upperOut + 2 * k, h2v2PairsWith(near, above, k));
        store256(lowerOut + 2 * k, h2v2PairsWith(near, below, k));
    }
    return k;
}

ZEFRIM_AVX2 int32_t upRowH2V2Wide_gn(const uint8_t* nearRow, const uint8_t* farRow, uint8_t* out,
                                     int32_t width)
{
    const int32_t pairs = width / 2;
    int32_t k = 0;
    for (; k + 16 <= pairs; k += 16)
        store256(out + 2 * k, h2v2PairsWith(nearColumns(nearRow, k), farRow, k));
    return k;
}

// (3 in[k] + in[k - 1] + 1) >> 2 and (3 in[k] + in[k + 1] + 2) >> 2.
ZEFRIM_AVX2 int32_t upRowH2V1Wide_gn(const uint8_t* in, uint8_t* out, int32_t width)
{
    const int32_t pairs = width / 2;
    int32_t k = 0;
    for (; k + 16 <= pairs; k += 16) {
        const __m256i centre3 = tripled(widened(in + k));
        const __m256i even = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(centre3, widened(in + k - 1)), _mm256_set1_epi16(1)), 2);
        const __m256i odd = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(centre3, widened(in + k + 1)), _mm256_set1_epi16(2)), 2);
        store256(out + 2 * k, interleaved(even, odd));
    }
    return k;
}
