/* Entries of the generic build that libzefrim does not export (C++ only): the sequential Huffman
 * decoding of a run of MCUs, for drasvel's JPEG decoder, which links zefrim_gn. */
#ifndef ZEFRIM_GENERIC_HUFFMAN_MCUS_H
#define ZEFRIM_GENERIC_HUFFMAN_MCUS_H

#include "zefrim/zefrim.h"

/* A look-ahead over the next 10 stream bits, built from a decode table and valid while that table
 * is unchanged: per bit pattern the code it starts with as the block decoder finds it, or 0 when
 * no code of up to 10 bits does. */
struct HuffmanWideLookup {
    const DecodeHuffmanSpec* spec;
    uint32_t entries[1024];
};

/* Builds lookup from spec (which it then names). -8 for a null pointer. */
ImagingStatus initHuffmanWideLookup_gn(const DecodeHuffmanSpec* spec, HuffmanWideLookup* lookup);

/* One block of an MCU: its tables and its component's DC predictor. */
struct HuffmanMcuBlock {
    const HuffmanWideLookup* dcTable;
    const HuffmanWideLookup* acTable;
    int16_t* lastDc;
};

/* Decodes mcuCount MCUs of blocksPerMcu blocks each, laid out by layout[0..blocksPerMcu-1], into
 * consecutive blocks of 64 coefficients from pDst. Coefficients, predictors, position, marker word
 * and state end exactly as calling zfmiDecodeHuffman8x8_JPEG_1u16s_C1_gn with the layout's specs
 * for every block in turn leaves them, stopping after the first block that fails: its status is
 * returned, and *pMcusDone counts the MCUs completed before it. When every block is decoded the
 * result is 0 (a marker met on the way shows in the marker word). -8 without a layout, a table,
 * pDst or pMcusDone; -6 for a block count outside 1..10 or a negative MCU count. Blocks that the
 * 64-bit reader cannot take without changing an outcome (a marker, fill bytes or the end of the
 * data within reach, a code that matches nothing, a run past the last position, odd arguments) are
 * decoded by that function itself. */
ImagingStatus decodeHuffmanMcus_gn(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcCurrPos,
                                   int32_t* pMarker, DecodeHuffmanState* pDecHuffState,
                                   const HuffmanMcuBlock* layout, int32_t blocksPerMcu, int32_t mcuCount,
                                   int16_t* pDst, int32_t* pMcusDone);

#endif
