// The generic build's AVX2 kernels of JPEG decoding, run in place of its SSE2 code when
// wideKernels_gn() (core/wide_kernels.h) says so. Each gives exactly the bytes of the SSE2 code
// it stands in for; a row kernel does whole groups at the start of a row and returns how many it
// did, for the caller's own code to finish the row.
#pragma once

#include <cstdint>

// The dequantising inverse DCT of one block with the level-shifting store, as the generic
// zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R gives it. lowerRowsZero and rightColumnsZero tell that
// coefficient rows 4..7, or columns 4..7, are all zero (shorter sums are taken then).
void inverseDctWide_gn(const int16_t* coefficients, const uint16_t* steps, bool lowerRowsZero,
                       bool rightColumnsZero, uint8_t* destination, int32_t destinationStep);

// YCbCr to RGB (or to BGR when bgr is set) as the generic rowSse2 of jpeg_colour_gn.cpp gives it,
// thirty-two pixels a step; it writes exactly the bytes of the pixels it did.
int32_t yccToPixelsRowWide_gn(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* out,
                              int32_t width, bool bgr);

// The H2V2 up-sampling of sampling.h: both target rows of a source row (the upper one with the row
// above as the farther one, the lower one with the row below), or one target row; H2V1 of one
// row. Sixteen output pairs a step; each returns the number of pairs it did.
int32_t upRowsH2V2Wide_gn(const uint8_t* above, const uint8_t* nearRow, const uint8_t* below,
                          uint8_t* upperOut, uint8_t* lowerOut, int32_t width);
int32_t upRowH2V2Wide_gn(const uint8_t* nearRow, const uint8_t* farRow, uint8_t* out, int32_t width);
int32_t upRowH2V1Wide_gn(const uint8_t* in, uint8_t* out, int32_t width);
