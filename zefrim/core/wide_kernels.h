// The generic build's AVX2 kernels. The generic build runs them when the processor has AVX2 (and
// the environment variable ZEFRIM_GN_SSE2_ONLY is not set to a value other than 0), its SSE2 code
// otherwise; the choice is made once per process. Each kernel works on whole groups at the start
// of a row and returns how many values it did; the caller's own code does the rest, so every
// value is the scalar rule's.
#pragma once

#include <cstdint>

// True when the generic build runs its AVX2 kernels.
bool wideKernels_gn();

// saturate(a + b) and shiftRoundEven(a + b, 1), sixteen values a step.
int32_t addRowSatWide_gn(const int16_t* a, const int16_t* b, int16_t* dst, int32_t count);
int32_t addRowHalfWide_gn(const int16_t* a, const int16_t* b, int16_t* dst, int32_t count);

// min(shiftRoundEven(x * x, scaleFactor), 32767) for scale factors 1..30, sixteen values a step.
int32_t squareRowScaledWide_gn(const int16_t* src, int16_t* dst, int32_t count, int32_t scaleFactor);

// (1225 R + 2404 G + 467 B) >> 12, thirty-two pixels a step.
int32_t grayRowWide_gn(const uint8_t* src, uint8_t* dst, int32_t count);
