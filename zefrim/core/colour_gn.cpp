// Colour-space conversions, generic build. Grey runs sixteen pixels a step in SSE2 (part of the
// x86-64 base set; thirty-two in AVX2 when chosen) with the integer rule of the pixel routine;
// HSV and HLS in SSE2 look their hue and saturation bytes up in tables filled once by the pixel
// routines' own double arithmetic, so every byte is the one that arithmetic gives (the table
// positions of sixteen pixels in two halves); in AVX2, when chosen, sixteen pixels' bytes are
// worked out at once by single-precision division of the same exact ratios.
#include <immintrin.h>

#include <vector>

#include "builds.h"
#include "colour_pixel.h"
#include "wide_kernels.h"

// The lane operations below take vector types as template arguments (their alignment attribute
// does not matter there) and pass AVX2 vectors between functions that are inlined into AVX2 code.
#pragma GCC diagnostic ignored "-Wignored-attributes"
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// ---- Grey -----------------------------------------------------------------------------------

// Sixteen RGB pixels (48 bytes) split into their R, G and B bytes.
struct Channels16 {
    __m128i r, g, b;
};

inline __m128i highHalf(__m128i v)
{
    return _mm_unpackhi_epi64(v, v);
}

// Four rounds of byte interleaving take the pixel bytes apart without SSSE3 shuffles.
inline Channels16 loadDeinterleaved(const uint8_t* src)
{
    const __m128i t00 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i t01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
    const __m128i t02 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
    const __m128i t10 = _mm_unpacklo_epi8(t00, highHalf(t01));
    const __m128i t11 = _mm_unpacklo_epi8(highHalf(t00), t02);
    const __m128i t12 = _mm_unpacklo_epi8(t01, highHalf(t02));
    const __m128i t20 = _mm_unpacklo_epi8(t10, highHalf(t11));
    const __m128i t21 = _mm_unpacklo_epi8(highHalf(t10), t12);
    const __m128i t22 = _mm_unpacklo_epi8(t11, highHalf(t12));
    const __m128i t30 = _mm_unpacklo_epi8(t20, highHalf(t21));
    const __m128i t31 = _mm_unpacklo_epi8(highHalf(t20), t22);
    const __m128i t32 = _mm_unpacklo_epi8(t21, highHalf(t22));
    return {_mm_unpacklo_epi8(t30, highHalf(t31)), _mm_unpacklo_epi8(highHalf(t30), t32),
            _mm_unpacklo_epi8(t31, highHalf(t32))};
}

// (1225 R + 2404 G + 467 B) >> 12 of four pixels whose channels sit in the low 16-bit lanes.
inline __m128i grayOfFour(__m128i r16, __m128i g16, __m128i b16)
{
    const __m128i redGreenWeights = _mm_set1_epi32(1225 | (2404 << 16));
    const __m128i blueWeight = _mm_set1_epi32(467);
    const __m128i zero = _mm_setzero_si128();
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r16, g16), redGreenWeights),
                                      _mm_madd_epi16(_mm_unpacklo_epi16(b16, zero), blueWeight));
    return _mm_srli_epi32(sum, 12);
}

// Eight pixels' grey values (each below 256) as 16-bit lanes.
inline __m128i grayOfEight(__m128i r16, __m128i g16, __m128i b16)
{
    return _mm_packs_epi32(
        grayOfFour(r16, g16, b16),
        grayOfFour(_mm_unpackhi_epi64(r16, r16), _mm_unpackhi_epi64(g16, g16), _mm_unpackhi_epi64(b16, b16)));
}

void grayRow(const uint8_t* src, uint8_t* dst, int32_t count)
{
    const __m128i zero = _mm_setzero_si128();
    int32_t i = wideKernels_gn() ? grayRowWide_gn(src, dst, count) : 0;
    for (; i + 16 <= count; i += 16) {
        const Channels16 c = loadDeinterleaved(src + 3 * i);
        const __m128i low = grayOfEight(_mm_unpacklo_epi8(c.r, zero), _mm_unpacklo_epi8(c.g, zero),
                                        _mm_unpacklo_epi8(c.b, zero));
        const __m128i high = grayOfEight(_mm_unpackhi_epi8(c.r, zero), _mm_unpackhi_epi8(c.g, zero),
                                         _mm_unpackhi_epi8(c.b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i)
        grayPixel(src + 3 * i, dst + i);
}

// ---- HSV and HLS ----------------------------------------------------------------------------

// hueByte of every (sextant 0, 2 or 4, numerator, diff) with |numerator| <= diff <= 255, and
// saturation bytes trunc(diff x 255 / denominator + c) for diff, denominator in 0..255.
struct HueSaturationTables {
    // Sextant over 2 times 65536 plus diff * diff + diff + numerator: per sextant, the numerators
    // of one diff side by side.
    std::vector<uint8_t> hue = std::vector<uint8_t>(3 * 65536);
    std::vector<uint8_t> saturation = std::vector<uint8_t>(256 * 256);

    HueSaturationTables()
    {
        for (int sextant = 0; sextant < 3; ++sextant)
            for (int32_t diff = 0; diff < 256; ++diff)
                for (int32_t numerator = -diff; numerator <= diff; ++numerator)
                    hue[static_cast<size_t>(sextant * 65536 + hueIndex(numerator, diff))] =
                        hueByte({numerator, 2 * sextant}, diff);
        for (int32_t diff = 0; diff < 256; ++diff)
            for (int32_t denominator = 0; denominator < 256; ++denominator)
                saturation[static_cast<size_t>(diff * 256 + denominator)] =
                    static_cast<uint8_t>(truncHalfDown(diff * 255 * kReciprocal[denominator]));
    }

    static int32_t hueIndex(int32_t numerator, int32_t diff) { return diff * diff + diff + numerator; }
};

// Filled on first use, by the SSE2 rows (the AVX2 rows need no tables); kept out of their loops.
__attribute__((noinline)) const HueSaturationTables& hueSaturationTables()
{
    static const HueSaturationTables tables;
    return tables;
}

// 16-bit lane operations in SSE2 (eight lanes) and in AVX2 (sixteen), so the table positions are
// worked out by one code at either width.
#define ZEFRIM_AVX2 __attribute__((target("avx2")))
#define ZEFRIM_LANE_OP(name, sse2, avx2)                                                                     \
    inline __m128i name(__m128i a, __m128i b)                                                                \
    {                                                                                                        \
        return sse2(a, b);                                                                                   \
    }                                                                                                        \
    ZEFRIM_AVX2 inline __m256i name(__m256i a, __m256i b)                                                    \
    {                                                                                                        \
        return avx2(a, b);                                                                                   \
    }
ZEFRIM_LANE_OP(lanesMax, _mm_max_epi16, _mm256_max_epi16)
ZEFRIM_LANE_OP(lanesMin, _mm_min_epi16, _mm256_min_epi16)
ZEFRIM_LANE_OP(lanesAdd, _mm_add_epi16, _mm256_add_epi16)
ZEFRIM_LANE_OP(lanesSub, _mm_sub_epi16, _mm256_sub_epi16)
ZEFRIM_LANE_OP(lanesMul, _mm_mullo_epi16, _mm256_mullo_epi16)
ZEFRIM_LANE_OP(lanesEqual, _mm_cmpeq_epi16, _mm256_cmpeq_epi16)
ZEFRIM_LANE_OP(lanesGreater, _mm_cmpgt_epi16, _mm256_cmpgt_epi16)
ZEFRIM_LANE_OP(lanesAnd, _mm_and_si128, _mm256_and_si256)
ZEFRIM_LANE_OP(lanesAndNot, _mm_andnot_si128, _mm256_andnot_si256)
ZEFRIM_LANE_OP(lanesOr, _mm_or_si128, _mm256_or_si256)
#undef ZEFRIM_LANE_OP
inline __m128i lanesHighByte(__m128i a)
{
    return _mm_slli_epi16(a, 8);
}
inline __m128i lanesHalf(__m128i a)
{
    return _mm_srli_epi16(a, 1);
}
inline __m128i lanesSplat(__m128i, int16_t v)
{
    return _mm_set1_epi16(v);
}
ZEFRIM_AVX2 inline __m256i lanesHighByte(__m256i a)
{
    return _mm256_slli_epi16(a, 8);
}
ZEFRIM_AVX2 inline __m256i lanesHalf(__m256i a)
{
    return _mm256_srli_epi16(a, 1);
}
ZEFRIM_AVX2 inline __m256i lanesSplat(__m256i, int16_t v)
{
    return _mm256_set1_epi16(v);
}

// The table positions of a group of pixels, worked out in 16-bit lanes: which hue table (the
// sextant over 2), the place in it, the place in the saturation table and the third output byte.
template <class V> struct Lookups {
    V sextant, hue, saturation, third;
};

// The hue terms of pickHueTerms: the first mask wins, then the second, else the third channel's.
template <class V>
inline void pickHueLanes(V firstMask, V secondMask, V firstNumerator, V secondNumerator, V otherNumerator,
                         int16_t firstSextant, int16_t secondSextant, int16_t otherSextant, V& numerator,
                         V& sextant)
{
    const V second = lanesAndNot(firstMask, secondMask);
    const V other = lanesAndNot(lanesOr(firstMask, secondMask), lanesSplat(firstMask, -1));
    numerator = lanesOr(lanesOr(lanesAnd(firstMask, firstNumerator), lanesAnd(second, secondNumerator)),
                        lanesAnd(other, otherNumerator));
    sextant = lanesOr(lanesOr(lanesAnd(firstMask, lanesSplat(firstMask, firstSextant >> 1)),
                              lanesAnd(second, lanesSplat(firstMask, secondSextant >> 1))),
                      lanesAnd(other, lanesSplat(firstMask, otherSextant >> 1)));
}

// diff * diff + diff + numerator, below 65536 (the low 16 bits of the product are all of it).
template <class V> inline V hueIndexLanes(V diff, V numerator)
{
    return lanesAdd(lanesAdd(lanesMul(diff, diff), diff), numerator);
}

// What a pixel's three bytes are made of: the hue's sextant over 2 and numerator (the hue is
// sextant + numerator / diff sixths of a turn), the saturation's diff over denominator, and the
// third output byte.
template <class V> struct HueParts {
    V sextant, numerator, diff, denominator, third;
};

template <class V> inline HueParts<V> hsvParts(V r, V g, V b)
{
    const V vmax = lanesMax(lanesMax(r, g), b);
    const V diff = lanesSub(vmax, lanesMin(lanesMin(r, g), b));
    V numerator, sextant;
    // A later maximum wins a tie: blue over green over red.
    pickHueLanes(lanesEqual(b, vmax), lanesEqual(g, vmax), lanesSub(r, g), lanesSub(b, r), lanesSub(g, b), 4,
                 2, 0, numerator, sextant);
    return {sextant, numerator, diff, vmax, vmax};
}

template <class V> inline HueParts<V> hlsParts(V r, V g, V b)
{
    const V vmax = lanesMax(lanesMax(r, g), b);
    const V vmin = lanesMin(lanesMin(r, g), b);
    const V diff = lanesSub(vmax, vmin), sum = lanesAdd(vmax, vmin);
    const V upperHalf = lanesGreater(sum, lanesSplat(r, 255));
    const V denominator =
        lanesOr(lanesAndNot(upperHalf, sum), lanesAnd(upperHalf, lanesSub(lanesSplat(r, 510), sum)));
    V numerator, sextant;
    // The first maximum wins a tie: red over green over blue.
    pickHueLanes(lanesEqual(r, vmax), lanesEqual(g, vmax), lanesSub(g, b), lanesSub(b, r), lanesSub(r, g), 0,
                 2, 4, numerator, sextant);
    return {sextant, numerator, diff, denominator, lanesHalf(sum)};
}

enum class HueModel { hsv, hls };

template <HueModel model, class V> inline HueParts<V> partsOf(V r, V g, V b)
{
    return model == HueModel::hsv ? hsvParts(r, g, b) : hlsParts(r, g, b);
}

template <HueModel model, class V> inline Lookups<V> lookupsOf(V r, V g, V b)
{
    const HueParts<V> p = partsOf<model>(r, g, b);
    return {p.sextant, hueIndexLanes(p.diff, p.numerator), lanesOr(lanesHighByte(p.diff), p.denominator),
            p.third};
}

// Byte k of three 16-byte planes to bytes 3k, 3k + 1, 3k + 2 of 48: shuffle masks per output
// chunk and plane.
struct InterleaveMasks {
    alignas(16) int8_t mask[3][3][16];
};

constexpr InterleaveMasks makeInterleaveMasks()
{
    InterleaveMasks m{};
    for (int chunk = 0; chunk < 3; ++chunk)
        for (int plane = 0; plane < 3; ++plane)
            for (int q = 0; q < 16; ++q) {
                const int place = 16 * chunk + q;
                m.mask[chunk][plane][q] = static_cast<int8_t>(place % 3 == plane ? place / 3 : -1);
            }
    return m;
}

constexpr InterleaveMasks kInterleave = makeInterleaveMasks();

// Sixteen pixels' channels as 16-bit lanes (pixels 0-7 in the low 128 bits): each half takes its
// eight pixels from two overlapping 16-byte loads.
struct Channels16Wide {
    __m256i r, g, b;
};

// Per channel, the byte shuffles that take a half's pixels 0-4 from its bytes 0-15 and pixels
// 5-7 from its bytes 8-23 into 16-bit lanes.
struct ChannelMasks {
    alignas(32) int8_t fromFirst[3][32];
    alignas(32) int8_t fromSecond[3][32];
};

constexpr ChannelMasks makeChannelMasks()
{
    ChannelMasks m{};
    for (int c = 0; c < 3; ++c)
        for (int half = 0; half < 2; ++half)
            for (int k = 0; k < 8; ++k) {
                const int place = 3 * k + c, at = 16 * half + 2 * k;
                m.fromFirst[c][at] = static_cast<int8_t>(place < 16 ? place : -1);
                m.fromSecond[c][at] = static_cast<int8_t>(place < 16 ? -1 : place - 8);
                m.fromFirst[c][at + 1] = m.fromSecond[c][at + 1] = -1;
            }
    return m;
}

constexpr ChannelMasks kChannelMasks = makeChannelMasks();

ZEFRIM_AVX2 inline __m256i loadHalves(const uint8_t* low, const uint8_t* high)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

ZEFRIM_AVX2 inline __m256i channelLanes(__m256i first, __m256i second, int c)
{
    return _mm256_or_si256(
        _mm256_shuffle_epi8(first,
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(kChannelMasks.fromFirst[c]))),
        _mm256_shuffle_epi8(
            second, _mm256_load_si256(reinterpret_cast<const __m256i*>(kChannelMasks.fromSecond[c]))));
}

ZEFRIM_AVX2 inline Channels16Wide loadChannelsWide(const uint8_t* src)
{
    const __m256i first = loadHalves(src, src + 24), second = loadHalves(src + 8, src + 32);
    return {channelLanes(first, second, 0), channelLanes(first, second, 1), channelLanes(first, second, 2)};
}

// floor(dividend / divisor) of eight 32-bit lanes, both below 2^24 and the quotient below 256:
// the single-precision quotient is rounded once, and a true quotient k - e just below an integer k
// has e >= 1 / divisor >= 1 / 510, far more than that rounding can cover at k <= 256.
ZEFRIM_AVX2 inline __m256i quotientLanes(__m256i dividend, __m256i divisor)
{
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(dividend), _mm256_cvtepi32_ps(divisor)));
}

// The rule trunc(n / (2 d) + 0.499999), an exact half rounded down, is floor((n + d - 1) / (2 d))
// on integers n >= 0, d >= 1. For sixteen 16-bit lanes with n = weight x part (below 2^17),
// n + d - 1 is a multiply-add of the pairs (part, d - 1) and (weight, 1). Lanes with d = 0 give 0.
ZEFRIM_AVX2 inline __m256i roundedRatioLanes(__m256i part, __m256i d, int16_t weight)
{
    const __m256i one = _mm256_set1_epi16(1), zero = _mm256_setzero_si256();
    const __m256i weights = _mm256_set1_epi32(static_cast<uint16_t>(weight) | (1 << 16));
    const __m256i dLess = _mm256_sub_epi16(d, one), twiceD = _mm256_max_epi16(_mm256_add_epi16(d, d), one);
    // Lanes of pixels 0-3, 8-11 and 4-7, 12-15; the signed pack puts them back in order (and a
    // quotient of -1, from d = 0, stays negative for the byte pack to make 0).
    const __m256i low = quotientLanes(_mm256_madd_epi16(_mm256_unpacklo_epi16(part, dLess), weights),
                                      _mm256_unpacklo_epi16(twiceD, zero));
    const __m256i high = quotientLanes(_mm256_madd_epi16(_mm256_unpackhi_epi16(part, dLess), weights),
                                       _mm256_unpackhi_epi16(twiceD, zero));
    return _mm256_packs_epi32(low, high);
}

// hueRow with AVX2 when chosen: the hue and saturation bytes of sixteen pixels worked out at once
// by division instead of the tables (the same bytes: the tables hold the exact ratios rounded), the
// three planes interleaved by byte shuffles.
template <HueModel model, bool saturationLast>
ZEFRIM_AVX2 __attribute__((flatten)) int32_t hueRowWide(const uint8_t* src, uint8_t* dst, int32_t count)
{
    int32_t i = 0;
    // The last load reads eight bytes past the sixteen pixels.
    for (; 3 * (i + 16) + 8 <= 3 * count; i += 16) {
        const Channels16Wide c = loadChannelsWide(src + 3 * i);
        const HueParts<__m256i> p = partsOf<model>(c.r, c.g, c.b);
        // The hue in sixths of a turn, times diff: the sextant (2 x sextant over 2) x diff plus the
        // numerator, and a whole turn (6 diff) more when below 0. A sixth is 255 / 6 = 85 / 2 of
        // a byte: the hue byte is the rounded 85 x that over 2 diff.
        const __m256i sixths =
            _mm256_add_epi16(_mm256_slli_epi16(_mm256_mullo_epi16(p.sextant, p.diff), 1), p.numerator);
        const __m256i turn = _mm256_mullo_epi16(p.diff, _mm256_set1_epi16(6));
        const __m256i hue = roundedRatioLanes(
            _mm256_add_epi16(sixths,
                             _mm256_and_si256(_mm256_cmpgt_epi16(_mm256_setzero_si256(), sixths), turn)),
            p.diff, 85);
        // diff x 255 / denominator: 510 diff over 2 denominator.
        const __m256i saturation = roundedRatioLanes(p.diff, p.denominator, 510);
        // Lanes: hue 0-7, saturation 0-7 | hue 8-15, saturation 8-15, put in order.
        const __m256i hueSaturation =
            _mm256_permute4x64_epi64(_mm256_packus_epi16(hue, saturation), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i hueBytes = _mm256_castsi256_si128(hueSaturation);
        const __m128i saturationBytes = _mm256_extracti128_si256(hueSaturation, 1);
        const __m128i thirdBytes =
            _mm_packus_epi16(_mm256_castsi256_si128(p.third), _mm256_extracti128_si256(p.third, 1));
        const __m128i planes[3] = {hueBytes, saturationLast ? thirdBytes : saturationBytes,
                                   saturationLast ? saturationBytes : thirdBytes};
        for (int chunk = 0; chunk < 3; ++chunk) {
            __m128i out = _mm_setzero_si128();
            for (int plane = 0; plane < 3; ++plane)
                out = _mm_or_si128(
                    out, _mm_shuffle_epi8(planes[plane], _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                             kInterleave.mask[chunk][plane]))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i + 16 * chunk), out);
        }
    }
    return i;
}

// hsvPixel and hlsPixel, sixteen pixels a step: positions in SSE2, then the table bytes. The
// outputs are hue, saturation, value (HSV) or hue, lightness, saturation (HLS).
template <HueModel model, bool saturationLast>
void hueRow(const uint8_t* src, uint8_t* dst, int32_t count, PixelFunction pixel)
{
    const HueSaturationTables& t = hueSaturationTables();
    const __m128i zero = _mm_setzero_si128();
    alignas(16) uint16_t sextant[16], hue[16], saturation[16], third[16];
    int32_t i = wideKernels_gn() ? hueRowWide<model, saturationLast>(src, dst, count) : 0;
    for (; i + 16 <= count; i += 16) {
        const Channels16 c = loadDeinterleaved(src + 3 * i);
        const Lookups<__m128i> low = lookupsOf<model>(
            _mm_unpacklo_epi8(c.r, zero), _mm_unpacklo_epi8(c.g, zero), _mm_unpacklo_epi8(c.b, zero));
        const Lookups<__m128i> high = lookupsOf<model>(
            _mm_unpackhi_epi8(c.r, zero), _mm_unpackhi_epi8(c.g, zero), _mm_unpackhi_epi8(c.b, zero));
        _mm_store_si128(reinterpret_cast<__m128i*>(sextant), low.sextant);
        _mm_store_si128(reinterpret_cast<__m128i*>(sextant + 8), high.sextant);
        _mm_store_si128(reinterpret_cast<__m128i*>(hue), low.hue);
        _mm_store_si128(reinterpret_cast<__m128i*>(hue + 8), high.hue);
        _mm_store_si128(reinterpret_cast<__m128i*>(saturation), low.saturation);
        _mm_store_si128(reinterpret_cast<__m128i*>(saturation + 8), high.saturation);
        _mm_store_si128(reinterpret_cast<__m128i*>(third), low.third);
        _mm_store_si128(reinterpret_cast<__m128i*>(third + 8), high.third);
        uint8_t* out = dst + 3 * i;
        for (int k = 0; k < 16; ++k, out += 3) {
            out[0] = t.hue[sextant[k] * 65536u + hue[k]];
            out[saturationLast ? 2 : 1] = t.saturation[saturation[k]];
            out[saturationLast ? 1 : 2] = static_cast<uint8_t>(third[k]);
        }
    }
    for (; i < count; ++i)
        pixel(src + 3 * i, dst + 3 * i);
}

void hsvRow(const uint8_t* src, uint8_t* dst, int32_t count)
{
    hueRow<HueModel::hsv, false>(src, dst, count, hsvPixel);
}

void hlsRow(const uint8_t* src, uint8_t* dst, int32_t count)
{
    hueRow<HueModel::hls, true>(src, dst, count, hlsPixel);
}

} // namespace

#define ZEFRIM_COLOUR_GN(name, rowRoutine)                                                                   \
    ImagingStatus name##_gn(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,            \
                            RoiSize roiSize)                                                                 \
    {                                                                                                        \
        return convertColourRows(pSrc, srcStep, pDst, dstStep, roiSize, rowRoutine);                         \
    }

extern "C" {
ZEFRIM_COLOUR_GN(zfmiRGBToGray_8u_C3C1R, grayRow)
ZEFRIM_COLOUR_GN(zfmiRGBToHSV_8u_C3R, hsvRow)
ZEFRIM_COLOUR_GN(zfmiRGBToHLS_8u_C3R, hlsRow)
ZEFRIM_COLOUR_GN(zfmiRGBToYCbCr_8u_C3R, (convertPixels<yCbCrPixel, 3>))
ZEFRIM_COLOUR_GN(zfmiRGBToYUV_8u_C3R, (convertPixels<yuvPixel, 3>))
ZEFRIM_COLOUR_GN(zfmiYCbCrToRGB_8u_C3R, (convertPixels<yCbCrToRgbPixel, 3>))
}
