// The generic build's AVX2 kernels of JPEG decoding, run in place of its SSE2 code when
// wideKernels_gn() (core/wide_kernels.h) says so. Each gives exactly the bytes of the SSE2 code
// it stands in for; a row kernel does whole groups at the start of a row and returns how many it
// did, for the caller's own code to finish the row.
#pragma once

#include <cstdint>

// The dequantising inverse DCT of one block with the level-shifting store, as the generic
// zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R gives it; lowerRowsZero tells that coefficient rows 4..7
// are all zero (the shorter column sums are taken then).
void inverseDctWide_gn(const int16_t* coefficients, const uint16_t* steps, bool lowerRowsZero,
                       uint8_t* destination, int32_t destinationStep);
