// The generic build's AVX2 kernels (see wide_kernels.h). Each is compiled for AVX2 through its
// target attribute alone, so nothing else in the generic build, inline library code included, is
// compiled for AVX2; the processor check picks them once per process.
#include <immintrin.h>

#include <cstdlib>
#include <cstring>

#include "build_token.h"
#include "wide_kernels.h"

#define ZEFRIM_AVX2 __attribute__((target("avx2")))

namespace {

bool chooseWideKernels()
{
    const char* sse2Only = std::getenv("ZEFRIM_GN_SSE2_ONLY");
    if (sse2Only != nullptr && *sse2Only != '\0' && std::strcmp(sse2Only, "0") != 0)
        return false;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// The choice is made when the library is loaded.
[[maybe_unused]] const bool wideChosenAtLoad = wideKernels_gn();

ZEFRIM_AVX2 inline __m256i load256(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

ZEFRIM_AVX2 inline void store256(void* p, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

} // namespace

bool wideKernels_gn()
{
    static const bool wide = chooseWideKernels();
    return wide;
}

ZEFRIM_AVX2 int32_t addRowSatWide_gn(const int16_t* a, const int16_t* b, int16_t* dst, int32_t count)
{
    int32_t i = 0;
    for (; i + 16 <= count; i += 16)
        store256(dst + i, _mm256_adds_epi16(load256(a + i), load256(b + i)));
    return i;
}

// The rounded-up mean c of the biased values gives ceil((a + b) / 2); a tie (a + b odd) goes to
// the even neighbour, c - 1 when c is odd.
ZEFRIM_AVX2 int32_t addRowHalfWide_gn(const int16_t* a, const int16_t* b, int16_t* dst, int32_t count)
{
    const __m256i bias = _mm256_set1_epi16(static_cast<int16_t>(0x8000)), one = _mm256_set1_epi16(1);
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i x = load256(a + i), y = load256(b + i);
        const __m256i biasedMean = _mm256_avg_epu16(_mm256_xor_si256(x, bias), _mm256_xor_si256(y, bias));
        const __m256i down = _mm256_and_si256(_mm256_and_si256(_mm256_xor_si256(x, y), biasedMean), one);
        store256(dst + i, _mm256_sub_epi16(_mm256_xor_si256(biasedMean, bias), down));
    }
    return i;
}

// The squares (at most 2^30) and their rounding stay inside 32 bits; the signed pack saturates at
// 32767. Unpacking and packing both stay inside 128-bit lanes, so the order is kept.
ZEFRIM_AVX2 int32_t squareRowScaledWide_gn(const int16_t* src, int16_t* dst, int32_t count,
                                           int32_t scaleFactor)
{
    const __m128i shift = _mm_cvtsi32_si128(scaleFactor);
    const __m256i bias = _mm256_set1_epi32((1 << (scaleFactor - 1)) - 1), one = _mm256_set1_epi32(1);
    const auto rounded = [&](__m256i v) ZEFRIM_AVX2 {
        const __m256i odd = _mm256_and_si256(_mm256_srl_epi32(v, shift), one);
        return _mm256_srl_epi32(_mm256_add_epi32(_mm256_add_epi32(v, bias), odd), shift);
    };
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i x = load256(src + i);
        const __m256i low = _mm256_mullo_epi16(x, x), high = _mm256_mulhi_epi16(x, x);
        store256(dst + i, _mm256_packs_epi32(rounded(_mm256_unpacklo_epi16(low, high)),
                                             rounded(_mm256_unpackhi_epi16(low, high))));
    }
    return i;
}

namespace {

// Eight pixels' 1225 R + 2404 G + 467 B >> 12 as 32-bit lanes: four pixels from each of two
// 16-byte loads, their (R, G) and (B, 0) 16-bit pairs multiplied and added.
ZEFRIM_AVX2 inline __m256i grayOfEight(const uint8_t* src)
{
    const __m256i pixels = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12)), 1);
    const __m256i redGreen = _mm256_setr_epi8(0, -1, 1, -1, 3, -1, 4, -1, 6, -1, 7, -1, 9, -1, 10, -1, //
                                              0, -1, 1, -1, 3, -1, 4, -1, 6, -1, 7, -1, 9, -1, 10, -1);
    const __m256i blue = _mm256_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1, //
                                          2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
    const __m256i sum = _mm256_add_epi32(
        _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, redGreen), _mm256_set1_epi32(1225 | (2404 << 16))),
        _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, blue), _mm256_set1_epi32(467)));
    return _mm256_srli_epi32(sum, 12);
}

} // namespace

// The last 16-byte load of a step reads four bytes past its 96: the loop stops in time.
ZEFRIM_AVX2 int32_t grayRowWide_gn(const uint8_t* src, uint8_t* dst, int32_t count)
{
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int32_t i = 0;
    for (; 3 * (i + 32) + 4 <= 3 * count; i += 32) {
        const uint8_t* s = src + 3 * i;
        // Lanes: pixels 0-3 8-11 16-19 24-27 | 4-7 12-15 20-23 28-31, put in order by the permute.
        const __m256i words = _mm256_packs_epi32(grayOfEight(s), grayOfEight(s + 24));
        const __m256i moreWords = _mm256_packs_epi32(grayOfEight(s + 48), grayOfEight(s + 72));
        store256(dst + i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, moreWords), order));
    }
    return i;
}
