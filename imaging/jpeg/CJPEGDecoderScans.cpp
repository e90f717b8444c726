// CJPEGDecoder: buffers, Huffman decoding of the three processes, restarts, reconstruction,
// up-sampling and conversion into the targets.
#include "imaging/jpeg/CJPEGDecoder.h"

#include "zefrim/generic.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Bytes in one 8x8 block of 16-bit coefficients: 64 * 2 = 128.
constexpr int blockBytes = 64 * sizeof(std::int16_t);

// A Huffman decode that ran out of data (the end, or a marker before the blocks were
// complete) is the data ending; any other failure is a library step failing.
int huffmanFailure(ImagingStatus status)
{
    return status == StatusDataExhausted ? -3 : -2;
}

bool isDcScan(int ss, int se)
{
    // Spectral selection that starts or ends at 0 marks a DC scan; (0, 0) is DC, while (1, 63) is
    // AC.
    return ss == 0 || se == 0;
}

// Allocation through the library's generic build, sizes worked out in 64 bits.
void* allocate(std::int64_t bytes, bool zeroed)
{
    // Non-positive sizes, and sizes too large for the allocator's 32-bit argument, give null,
    // which callers report as -4; a 3 GiB request fails here rather than being truncated.
    if (bytes <= 0 || bytes > INT32_MAX)
        return nullptr;
    void* memory = zfmsMalloc_8u_gn(static_cast<std::int32_t>(bytes));
    // Only callers asking for zeroed memory get the memset; the others receive the memory as
    // allocated.
    if (memory && zeroed)
        std::memset(memory, 0, static_cast<std::size_t>(bytes));
    return memory;
}

} // namespace

// Order matters: tables are checked before any buffer is allocated, and buffers exist before the
// Huffman state is reset. Only then does the process-specific decoder run: 0 is sequential, 2 is
// lossless and any other value is progressive.
int CJPEGDecoder::DecodeScan()
{
    if (const int missing = CheckScanTables(); missing != 0)
        return missing;
    if (const int allocated = AllocateScanBuffers(); allocated != 0)
        return allocated;
    if (const int started = StartScan(); started != 0)
        return started;
    switch (process) {
    case 0: return DecodeSequentialScan();
    case 2: return DecodeLosslessScan();
    default:
        // A failing progressive scan stops nothing: the frame shows what was decoded. Data
        // that ended too early is reported once the frame is shown, as for a cut frame.
        if (DecodeProgressiveScan() == -3)
            progressiveDataEnded = true;
        // This is set whatever this scan's outcome, so the frame counts as having decoded
        // progressive scans even when this one failed.
        progressiveScansDecoded = true;
        return 0;
    }
}

// A table that was never defined has no contents to decode with.
int CJPEGDecoder::CheckScanTables() const
{
    // Each lambda maps a frame component index to its selected table and asks whether that table
    // went through Init.
    const auto dcDefined = [this](int i) { return dcTables[component[i]->dcTable].isInitialised(); };
    const auto acDefined = [this](int i) { return acTables[component[i]->acTable].isInitialised(); };
    // Sequential scans need DC, AC and quantisation tables for every component; lossless needs
    // only component 0's DC table, since it decodes that component alone.
    if (process == 0) {
        for (int i = 0; i < components; ++i) {
            if (!dcDefined(i) || !acDefined(i) || !quantTables[component[i]->quantTable].isInitialised())
                return -2;
        }
    } else if (process == 2) {
        if (!dcDefined(0))
            return -2;
    } else if (isDcScan(Ss, Se)) {
        // DC refinement scans (Ah != 0) read raw bits without a table, so the loop condition skips
        // the check unless Ah is 0.
        for (int n = 0; n < scanCount && Ah == 0; ++n) {
            if (!dcDefined(scanComponents[n]))
                return -2;
        }
    } else if (!acDefined(scanComponent)) {
        // An AC scan covers the single component scanComponent and needs only its AC table.
        return -2;
    }
    return 0;
}

int CJPEGDecoder::AllocateScanBuffers()
{
    // This starts at 1; AllocateComponentBuffers overwrites it only for the sequential process, so
    // the other processes keep 1.
    blocksPerMcu = 1;
    // Sampling mode 3 is rejected with -1 before anything is allocated.
    if (samplingMode == 3)
        return -1;
    // This is the sum of h*v over all components; for example, 2x2 luma plus two 1x1 chroma gives
    // 6 blocks per MCU in the progressive coefficient store.
    blocksPerProgressiveMcu = 0;
    for (int i = 0; i < components; ++i)
        blocksPerProgressiveMcu += component[i]->h * component[i]->v;
    for (int i = 0; i < components; ++i) {
        if (const int status = AllocateComponentBuffers(*component[i], i); status != 0)
            return status;
    }
    // Sequential decoding holds one MCU row of coefficients: blocksPerMcu * mcusPerRow * 128
    // bytes, for example 6 * 40 * 128 = 30720. The null checks make later scans reuse the buffer.
    if (process == 0 && mcuBuffer == nullptr) {
        mcuBuffer = static_cast<std::int16_t*>(allocate(std::int64_t {blocksPerMcu} * mcusPerRow * blockBytes, true));
        if (!mcuBuffer)
            return -4;
    }
    if (process == 0 && samplingMode == 2 && seamRows == nullptr) {
        // Per chroma component: three bordered source rows and two output rows; one luma row.
        const std::int64_t chromaRows = 3 * (paddedWidth / 2 + 2) + 2 * std::int64_t {paddedWidth};
        // The layout is two chroma components' rows followed by one luma row; RedoSeamRow carves
        // up this block in that order.
        seamRows = static_cast<std::uint8_t*>(allocate(2 * chromaRows + paddedWidth, false));
        if (!seamRows)
            return -4;
    }
    if (process == 1 && coefficients == nullptr) {
        // Progressive scans refine the same coefficients scan after scan, so the whole frame's
        // blocks are kept. They are zeroed so that coefficients no scan has touched read as 0.
        coefficients = static_cast<std::int16_t*>(
            allocate(std::int64_t {mcuRows} * mcusPerRow * blocksPerProgressiveMcu * blockBytes, true));
        if (!coefficients)
            return -4;
    }
    if (process == 2 && mcuBuffer == nullptr) {
        // Lossless rows hold one 16-bit difference per MCU, so 2 * mcusPerRow bytes is mcusPerRow
        // entries, which DecodeLosslessRow fills.
        mcuBuffer = static_cast<std::int16_t*>(allocate(std::int64_t {2} * mcusPerRow, true));
        if (!mcuBuffer)
            return -4;
    }
    // The Huffman state is created once here; StartScan and ProcessRestart reset it.
    if (huffmanState.state() == nullptr)
        huffmanState.Create();
    return 0;
}

// Sizes a component's work buffer (in 16-bit units, doubled to bytes when allocated) and its
// output plane (in bytes) for the current process. For sequential decoding it also sets
// blocksPerMcu; for example, 4:2:0 with three components gives 6.
int CJPEGDecoder::AllocateComponentBuffers(CJPEGColorComponent& c, int i)
{
    // Only components 1 and 2 count as chroma, so in sub-sampled sequential modes component 0 and
    // a fourth component get no work buffer.
    const bool chroma = i == 1 || i == 2;
    const std::int64_t rowsOfMcus = mcusPerRow;
    std::int64_t work = 0; // 16-bit units
    std::int64_t plane = 0; // bytes
    if (process == 0) {
        if (samplingMode == 0) {
            blocksPerMcu = components;
        } else if (samplingMode == 1) {
            // 4:2:2 chroma: half-width rows with one border column on each side, full MCU height,
            // for every MCU in the row.
            work = chroma ? std::int64_t {mcuWidth / 2 + 2} * mcuHeight * rowsOfMcus : 0;
            blocksPerMcu = components == 3 ? 4 : 6;
        } else {
            // 4:2:0 chroma: half height and half width, each plus two border entries;
            // UpsampleMcuRow uses rows 0 and 9 as the top and bottom borders.
            work = chroma ? std::int64_t {mcuHeight / 2 + 2} * (mcuWidth / 2 + 2) * rowsOfMcus : 0;
            blocksPerMcu = components == 3 ? 6 : 10;
        }
        plane = std::int64_t {mcuHeight} * mcuWidth * rowsOfMcus;
    } else if (process == 1) {
        // Progressive decoding keeps the whole padded frame plus a two-sample margin in each
        // direction for the up-sampling borders.
        work = (std::int64_t {mcuRows} * mcuHeight + 2) * (rowsOfMcus * mcuWidth + 2);
        plane = std::int64_t {mcuRows} * mcuHeight * rowsOfMcus * mcuWidth;
    } else {
        // Lossless: two rows' worth, which currentRow and previousRow split below.
        work = plane = std::int64_t {2} * mcuWidth * rowsOfMcus;
    }
    if (c.work == nullptr && work > 0) {
        c.work = allocate(2 * work, true);
        if (!c.work)
            return -4;
        c.currentRow = static_cast<std::int16_t*>(c.work);
        // previousRow starts width samples after currentRow; lossless reconstruction swaps the two
        // after each row.
        c.previousRow = c.currentRow + width;
    }
    if (c.plane == nullptr) {
        c.plane = static_cast<std::uint8_t*>(allocate(plane, false));
        if (!c.plane)
            return -4;
    }
    // c.line keeps two chroma rows of the previous MCU row for the 4:2:0 seam handling.
    if (c.line == nullptr && samplingMode == 2) {
        c.line = static_cast<std::uint8_t*>(allocate(2 * (paddedWidth / 2 + 2), false));
        if (!c.line)
            return -4;
    }
    return 0;
}

int CJPEGDecoder::StartScan()
{
    // Each scan starts with a full restart interval and no pending marker, and the state reset
    // drops any bits left over from earlier segments.
    restartsToGo = restartInterval;
    marker = 0;
    if (zfmiDecodeHuffmanStateInit_JPEG_8u_gn(huffmanState.state()) != StatusOk)
        return -2;
    return 0;
}

int CJPEGDecoder::ProcessRestart()
{
    // At a restart the bit buffer and every DC predictor go back to zero, because the next
    // interval is coded on its own.
    if (zfmiDecodeHuffmanStateInit_JPEG_8u_gn(huffmanState.state()) != StatusOk)
        return -2;
    for (int i = 0; i < components; ++i)
        component[i]->dcPredictor = 0;
    // If the decoder has not already stopped at a marker, NextMarker is asked for the next one
    // before counting starts again.
    if (marker == 0) {
        std::int32_t found = 0;
        NextMarker(found);
    }
    marker = 0;
    restartsToGo = restartInterval;
    return 0;
}

int CJPEGDecoder::RestartCheck()
{
    // For example, with interval 4, MCUs 0 to 3 decode, restartsToGo reaches 0, and the check
    // before MCU 4 resets the state.
    if (restartInterval != 0 && restartsToGo == 0)
        return ProcessRestart();
    return 0;
}

// ---- Sequential ------------------------------------------------------------------------------

int CJPEGDecoder::DecodeSequentialScan()
{
    // A break in the data leaves the earlier coefficients in the buffer; every row is still
    // reconstructed so the targets are whole, and the first break is reported: a frame
    // header that claims more rows than the data holds ends like a cut frame.
    int result = 0;
    for (int r = 0; r < mcuRows; ++r) {
        // mcuBuffer is reused for every row, so each row must be reconstructed before the next
        // decode overwrites it.
        const int decoded = DecodeMcuRow();
        if (result == 0)
            result = decoded;
        ReconstructMcuRow(r);
    }
    return result;
}

// The MCUs between two restart points go to the library in one call: it decodes them block after
// block as the block decoder would, with a wider bit buffer and without a call per block.
int CJPEGDecoder::DecodeMcuRow()
{
    // One entry per block of the MCU, in component order, each with its DC and AC lookups and its
    // component's DC predictor; blocks stops at 10, the largest blocksPerMcu.
    HuffmanMcuBlock layout[10];
    int blocks = 0;
    for (int i = 0; i < components; ++i) {
        CJPEGColorComponent& c = *component[i];
        for (int n = 0; n < c.h * c.v && blocks < 10; ++n)
            layout[blocks++] = {dcTables[c.dcTable].lookup(), acTables[c.acTable].lookup(), &c.dcPredictor};
    }
    std::int16_t* block = mcuBuffer;
    for (int k = 0; k < mcusPerRow;) {
        if (const int restarted = RestartCheck(); restarted != 0)
            return restarted;
        // Each call covers no more than the MCUs left before the next restart and in the row; for
        // example, interval 8 with 5 to go and 12 MCUs remaining gives 5.
        const int count = restartInterval != 0 ? std::min(restartsToGo, mcusPerRow - k) : mcusPerRow - k;
        std::int32_t done = 0;
        const ImagingStatus status = decodeHuffmanMcus_gn(source.data, source.length, &source.position, &marker,
                                                          huffmanState.state(), layout, blocks, count, block, &done);
        // done counts the MCUs decoded even when the call fails, keeping the restart count in
        // step.
        restartsToGo -= done;
        if (status < 0)
            return huffmanFailure(status);
        // Advance past done MCUs of blocks * 64 coefficients each.
        block += std::int64_t {done} * blocks * 64;
        k += done;
    }
    return 0;
}

// Inverse-transforms every buffered block into 8-bit samples, in the order the decoder wrote them,
// then up-samples chroma if needed and converts the row into the targets.
int CJPEGDecoder::ReconstructMcuRow(int r)
{
    const std::int16_t* block = mcuBuffer;
    const int chromaStep = paddedWidth / 2 + 2;
    for (int k = 0; k < mcusPerRow; ++k) {
        for (int i = 0; i < components; ++i) {
            CJPEGColorComponent& c = *component[i];
            // With no sub-sampling every component goes into its plane; otherwise only component 0
            // and a fourth component do, and chroma goes into the bordered work buffer that
            // UpsampleMcuRow reads.
            const bool inPlane = samplingMode == 0 || i == 0 || i == 3;
            std::uint8_t* base = inPlane ? c.plane : static_cast<std::uint8_t*>(c.work);
            const int step = inPlane ? paddedWidth : chromaStep;
            // A factor of 2 starts the samples one row down or one column in, leaving the border
            // that ReplicateBorders and UpsampleMcuRow fill.
            if (c.vFactor == 2)
                base += step;
            if (c.hFactor == 2)
                base += 1;
            for (int y = 0; y < c.v; ++y) {
                for (int x = 0; x < c.h; ++x, block += 64) {
                    // Block x of MCU k lands at column (h*k + x)*8, and block row y at y*8 rows
                    // down; for example, h 2, k 3, x 1 gives column 56.
                    std::uint8_t* destination = base + (c.h * k + x) * 8 + y * 8 * step;
                    if (zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R_gn(block, destination, step,
                                                               quantTables[c.quantTable].naturalTable())
                        < 0)
                        return -2;
                }
            }
        }
    }
    if (samplingMode != 0) {
        if (const int status = UpsampleMcuRow(r); status != 0)
            return status;
    }
    return ConvertMcuRow(r);
}

void CJPEGDecoder::ReplicateBorders(std::uint8_t* rows, int step, int count, int lastDataColumn)
{
    // Data occupies columns 1 to lastDataColumn; each row's first and last samples are copied
    // outward so the up-sampling filter has neighbours at both edges.
    for (int y = 0; y < count; ++y) {
        std::uint8_t* row = rows + y * step;
        row[0] = row[1];
        row[lastDataColumn + 1] = row[lastDataColumn];
    }
}

// Doubles chroma components 1 and 2 into their planes: width only for vFactor 1, width and height
// otherwise, after building the border rows and columns the filter reads.
int CJPEGDecoder::UpsampleMcuRow(int r)
{
    const int s = paddedWidth / 2 + 2;
    const int half = paddedWidth / 2;
    for (int i = 1; i <= 2 && i < components; ++i) {
        CJPEGColorComponent& c = *component[i];
        auto* work = static_cast<std::uint8_t*>(c.work);
        ImagingStatus status = StatusOk;
        if (c.vFactor == 1) {
            ReplicateBorders(work, s, mcuHeight, half);
            status = zfmiSampleUpH2V1_JPEG_8u_C1R_gn(work + 1, s, RoiSize {half, mcuHeight}, c.plane, paddedWidth,
                                                     RoiSize {paddedWidth, mcuHeight});
        } else {
            ReplicateBorders(work + s, s, 8, half);
            // Top border: the previous MCU row's last chroma row. Bottom: this row's own for
            // now; RedoSeamRow converts the last output row again with the real neighbour.
            std::memcpy(work, r == 0 ? work + s : c.line + s, s);
            // The bottom border repeats chroma row 7, which sits at work row 8.
            std::memcpy(work + 9 * s, work + 8 * s, s);
            // Eight chroma rows (mcuHeight / 2) produce mcuHeight output rows.
            status = zfmiSampleUpH2V2_JPEG_8u_C1R_gn(work + s + 1, s, RoiSize {half, mcuHeight / 2}, c.plane,
                                                     paddedWidth, RoiSize {paddedWidth, mcuHeight});
        }
        if (status != StatusOk)
            return -2;
    }
    return 0;
}

int CJPEGDecoder::ConvertMcuRow(int r)
{
    // The last MCU row drops its padY padding rows; for example, height 100 with 16-row MCUs pads
    // to 112, so padY is 12 and the last row converts 4.
    const int rows = r == mcuRows - 1 ? mcuHeight - padY : mcuHeight;
    if (const int converted = ConvertPlanes(mcuHeight * r, rows); converted != 0)
        return converted;
    // Only 4:2:0 with colour has a seam: each MCU row's last output row was up-sampled without the
    // next row's chroma.
    if (samplingMode != 2 || components < 3)
        return 0;
    // Once row r's first chroma row exists, the previous row's last output row can be redone.
    if (r > 0) {
        if (const int redone = RedoSeamRow(r); redone != 0)
            return redone;
    }
    // Keep what the next MCU row needs: the last two chroma rows and the last luma row.
    const int s = paddedWidth / 2 + 2;
    for (int i = 1; i <= 2; ++i) {
        const auto* work = static_cast<const std::uint8_t*>(component[i]->work);
        std::memcpy(component[i]->line, work + 7 * s, 2 * static_cast<std::size_t>(s));
    }
    // Luma row mcuHeight - 1, the row RedoSeamRow converts again.
    std::memcpy(seamRows, component[0]->plane + std::int64_t {mcuHeight - 1} * paddedWidth, paddedWidth);
    return 0;
}

// Output row 16r - 1 from the saved luma row and chroma rows 6 and 7 of MCU row r - 1 with
// chroma row 0 of MCU row r below them.
int CJPEGDecoder::RedoSeamRow(int r)
{
    const int s = paddedWidth / 2 + 2;
    const int half = paddedWidth / 2;
    // Plane 0 is the saved luma row; for each chroma component the scratch after it holds a
    // three-row bordered source and two output rows, as sized in AllocateScanBuffers.
    const std::uint8_t* planes[3] = {seamRows, nullptr, nullptr};
    std::uint8_t* scratch = seamRows + paddedWidth;
    for (int i = 1; i <= 2; ++i) {
        CJPEGColorComponent& c = *component[i];
        std::uint8_t* source = scratch;
        std::uint8_t* output = scratch + 3 * s;
        scratch = output + 2 * paddedWidth;
        std::memcpy(source, c.line, 2 * static_cast<std::size_t>(s));
        // The third source row is chroma row 0 of MCU row r, the work buffer's first row after its
        // top border.
        std::memcpy(source + 2 * s, static_cast<const std::uint8_t*>(c.work) + s, s);
        // One source row between its two neighbours gives two output rows; the lower one is the
        // seam row.
        if (zfmiSampleUpH2V2_JPEG_8u_C1R_gn(source + s + 1, s, RoiSize {half, 1}, output, paddedWidth,
                                            RoiSize {paddedWidth, 2})
            != StatusOk)
            return -2;
        planes[i] = output + paddedWidth;
    }
    // mcuHeight * r - 1 is the last output row of MCU row r - 1; for example, 31 for r = 2 with
    // 16-row MCUs.
    return ConvertRow(planes, mcuHeight * r - 1);
}

// Writes one output row to each target present: YCbCr as interleaved planes, and RGB after colour
// conversion.
int CJPEGDecoder::ConvertRow(const std::uint8_t* const planes[3], int row)
{
    const RoiSize region {targetWidth, 1};
    if (ycbcrTarget
        && zfmiCopy_8u_P3C3R_gn(planes, paddedWidth, ycbcrTarget + std::int64_t {targetStep} * row, targetStep, region)
            != StatusOk)
        return -2;
    if (rgbTarget
        && zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, paddedWidth, rgbTarget + std::int64_t {rgbStep} * row, rgbStep,
                                           region)
            != StatusOk)
        return -2;
    return 0;
}

int CJPEGDecoder::ConvertPlanes(int rowOffset, int rows)
{
    const RoiSize region {targetWidth, rows};
    std::uint8_t* ycbcr = ycbcrTarget ? ycbcrTarget + std::int64_t {targetStep} * rowOffset : nullptr;
    std::uint8_t* rgb = rgbTarget ? rgbTarget + std::int64_t {rgbStep} * rowOffset : nullptr;
    if (ycbcr || rgb)
        targetsWritten = true;
    // Fewer than three components means grey: the single plane is copied into all three channels
    // of each target.
    if (components < 3) {
        const std::uint8_t* grey = component[0]->plane;
        for (int channel = 0; channel < 3; ++channel) {
            if (ycbcr)
                zfmiCopy_8u_C1C3R_gn(grey, paddedWidth, ycbcr + channel, targetStep, region);
            if (rgb)
                zfmiCopy_8u_C1C3R_gn(grey, paddedWidth, rgb + channel, rgbStep, region);
        }
        return 0;
    }
    // Three components or more: planes 0, 1 and 2 are Y, Cb and Cr, whatever colour transform
    // the frame names (an Adobe CMYK or YCCK frame as well). A fourth component (K) is decoded
    // but not used: such a frame gives what a three-component frame of its first three planes
    // gives, not the colours a CMYK-aware decoder would make of it.
    const std::uint8_t* const planes[3] = {component[0]->plane, component[1]->plane, component[2]->plane};
    if (ycbcr && zfmiCopy_8u_P3C3R_gn(planes, paddedWidth, ycbcr, targetStep, region) != StatusOk)
        return -2;
    if (rgb && zfmiYCbCrToRGB_JPEG_8u_P3C3R_gn(planes, paddedWidth, rgb, rgbStep, region) != StatusOk)
        return -2;
    return 0;
}

// ---- Progressive -----------------------------------------------------------------------------

std::int16_t* CJPEGDecoder::ProgressiveBlock(int r, int k, int componentIndex, int y, int x) const
{
    // Blocks are stored MCU by MCU, each MCU holding every component's h*v blocks in component
    // order; for example, component 1 after a 2x2 luma starts at block 4 of its MCU.
    int offset = 0;
    for (int i = 0; i < componentIndex; ++i)
        offset += component[i]->h * component[i]->v;
    const CJPEGColorComponent& c = *component[componentIndex];
    const std::int64_t mcu = std::int64_t {r} * mcusPerRow + k;
    return coefficients + (mcu * blocksPerProgressiveMcu + offset + y * c.h + x) * 64;
}

int CJPEGDecoder::DecodeProgressiveScan()
{
    const bool dc = isDcScan(Ss, Se);
    // Multi-component DC scans are interleaved; single-component DC scans and all AC scans go
    // block by block in the component's own raster order.
    const int status = dc && scanCount > 1 ? DecodeProgressiveDcScan() : DecodeProgressiveAcScan();
    // Al 0 marks the last successive-approximation pass, so DC, or this component's AC, is
    // complete; acCompleteCount is then recounted over all components.
    if (dc && Al == 0)
        dcComplete = 1;
    if (!dc && Al == 0)
        component[scanComponent]->acComplete = 1;
    acCompleteCount = 0;
    for (int i = 0; i < components; ++i)
        acCompleteCount += component[i]->acComplete;
    return status;
}

// Picks one of four library decoders: a DC first pass uses the DC table and predictor, DC
// refinement reads single bits without a table, and AC first and refine passes use the AC table
// over band Ss..Se, scaled by Al.
int CJPEGDecoder::DecodeProgressiveBlock(std::int16_t* block, CJPEGColorComponent& c, bool dc)
{
    ImagingStatus status;
    if (dc && Ah == 0)
        status = zfmiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1_gn(source.data, source.length, &source.position, block,
                                                               &c.dcPredictor, &marker, Al, dcTables[c.dcTable].spec(),
                                                               huffmanState.state());
    else if (dc)
        status = zfmiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1_gn(source.data, source.length, &source.position, block,
                                                                &marker, Al, huffmanState.state());
    else if (Ah == 0)
        status =
            zfmiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1_gn(source.data, source.length, &source.position, block, &marker,
                                                          Ss, Se, Al, acTables[c.acTable].spec(), huffmanState.state());
    else
        status = zfmiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1_gn(source.data, source.length, &source.position, block,
                                                                &marker, Ss, Se, Al, acTables[c.acTable].spec(),
                                                                huffmanState.state());
    return status < 0 ? huffmanFailure(status) : 0;
}

// Interleaved DC scan: MCU after MCU, the listed components in scan order.
int CJPEGDecoder::DecodeProgressiveDcScan()
{
    // In this interleaved scan each MCU, not each block, counts once towards the restart interval.
    for (int r = 0; r < mcuRows; ++r) {
        for (int k = 0; k < mcusPerRow; ++k) {
            if (const int restarted = RestartCheck(); restarted != 0)
                return restarted;
            for (int n = 0; n < scanCount; ++n) {
                const int i = scanComponents[n];
                CJPEGColorComponent& c = *component[i];
                for (int y = 0; y < c.v; ++y) {
                    for (int x = 0; x < c.h; ++x) {
                        if (const int status = DecodeProgressiveBlock(ProgressiveBlock(r, k, i, y, x), c, true))
                            return status;
                    }
                }
            }
            --restartsToGo;
        }
    }
    return 0;
}

// Single-component scan (AC, or DC of one component): the component's blocks in raster order.
int CJPEGDecoder::DecodeProgressiveAcScan()
{
    const bool dc = isDcScan(Ss, Se);
    CJPEGColorComponent& c = *component[scanComponent];
    for (int r = 0; r < mcuRows; ++r) {
        // Blocks whose first row or column lies at or beyond height or width are skipped and do
        // not count towards restarts; for example, width 20 with h 2 visits only columns 0, 8 and
        // 16.
        for (int y = 0; y < c.v && (r * c.v + y) * 8 < height; ++y) {
            for (int k = 0; k < mcusPerRow; ++k) {
                for (int x = 0; x < c.h && (k * c.h + x) * 8 < width; ++x) {
                    if (const int restarted = RestartCheck(); restarted != 0)
                        return restarted;
                    std::int16_t* block = ProgressiveBlock(r, k, scanComponent, y, x);
                    if (const int status = DecodeProgressiveBlock(block, c, dc))
                        return status;
                    --restartsToGo;
                }
            }
        }
    }
    return 0;
}

// Inverse-transforms every stored progressive block into its component's work buffer at its frame
// position; UpsampleImage then reads these buffers.
int CJPEGDecoder::ReconstructImage()
{
    for (int i = 0; i < components; ++i) {
        // Quantisation tables are checked here because the progressive scans themselves never use
        // them.
        if (!quantTables[component[i]->quantTable].isInitialised())
            return -2;
    }
    for (int r = 0; r < mcuRows; ++r) {
        for (int k = 0; k < mcusPerRow; ++k) {
            for (int i = 0; i < components; ++i) {
                CJPEGColorComponent& c = *component[i];
                std::uint8_t* base = static_cast<std::uint8_t*>(c.work);
                if (c.vFactor == 2)
                    base += paddedWidth;
                if (c.hFactor == 2)
                    base += 1;
                for (int y = 0; y < c.v; ++y) {
                    for (int x = 0; x < c.h; ++x) {
                        std::uint8_t* destination =
                            base + std::int64_t {(r * c.v + y) * 8} * paddedWidth + (k * c.h + x) * 8;
                        if (zfmiDCTQuantInv8x8LS_JPEG_16s8u_C1R_gn(ProgressiveBlock(r, k, i, y, x), destination,
                                                                   paddedWidth,
                                                                   quantTables[c.quantTable].naturalTable())
                            != StatusOk)
                            return -2;
                    }
                }
            }
        }
    }
    return 0;
}

int CJPEGDecoder::UpsampleImage()
{
    // A component is copied when its factors are both 1, widened when only hFactor is 2, and
    // otherwise widened and heightened, each into its plane at the target size.
    const int rows = rowsToConvert;
    const int half = paddedWidth / 2;
    const RoiSize target {targetWidth, targetHeight};
    for (int i = 0; i < components; ++i) {
        CJPEGColorComponent& c = *component[i];
        auto* work = static_cast<std::uint8_t*>(c.work);
        ImagingStatus status = StatusOk;
        if (c.hFactor == 1 && c.vFactor == 1) {
            zfmiCopy_8u_C1R_gn(work, paddedWidth, c.plane, paddedWidth, target);
        } else if (c.vFactor == 1) {
            ReplicateBorders(work, paddedWidth, rows, half);
            status = zfmiSampleUpH2V1_JPEG_8u_C1R_gn(work + 1, paddedWidth, RoiSize {half, rows}, c.plane, paddedWidth,
                                                     target);
        } else {
            // For 2x2, the rows/2 source rows get side borders plus copies of their first and last
            // rows above and below, so the edge output rows have neighbours.
            ReplicateBorders(work + paddedWidth, paddedWidth, rows / 2, half);
            std::memcpy(work, work + paddedWidth, paddedWidth);
            std::memcpy(work + std::int64_t {rows / 2 + 1} * paddedWidth, work + std::int64_t {rows / 2} * paddedWidth,
                        paddedWidth);
            status = zfmiSampleUpH2V2_JPEG_8u_C1R_gn(work + paddedWidth + 1, paddedWidth, RoiSize {half, rows / 2},
                                                     c.plane, paddedWidth, target);
        }
        if (status != StatusOk)
            return -2;
    }
    return 0;
}

// ---- Lossless --------------------------------------------------------------------------------

int CJPEGDecoder::DecodeLosslessScan()
{
    // Decoding and reconstruction alternate row by row; unlike sequential decoding, the first
    // failure stops the scan.
    for (int r = 0; r < mcuRows; ++r) {
        if (const int decoded = DecodeLosslessRow(); decoded != 0)
            return decoded;
        if (const int rebuilt = ReconstructLosslessRow(r); rebuilt != 0)
            return rebuilt;
    }
    return 0;
}

int CJPEGDecoder::DecodeLosslessRow()
{
    CJPEGColorComponent& c = *component[0];
    for (int k = 0; k < mcusPerRow; ++k) {
        if (const int restarted = RestartCheck(); restarted != 0)
            return restarted;
        // One difference per MCU, that is per sample of component 0; any negative status maps to
        // -2 here.
        if (zfmiDecodeHuffmanOne_JPEG_1u16s_C1_gn(source.data, source.length, &source.position, mcuBuffer + k, &marker,
                                                  dcTables[c.dcTable].spec(), huffmanState.state())
            < 0)
            return -2;
        --restartsToGo;
    }
    return 0;
}

int CJPEGDecoder::ReconstructLosslessRow(int r)
{
    CJPEGColorComponent& c = *component[0];
    // Row 0 is predicted from the precision and Al alone; later rows use the predictor chosen by
    // Ss against the previous row.
    const ImagingStatus status = r == 0
        ? zfmiReconstructPredFirstRow_JPEG_16s_C1_gn(mcuBuffer, c.currentRow, width, precision, Al)
        : zfmiReconstructPredRow_JPEG_16s_C1_gn(mcuBuffer, c.previousRow, c.currentRow, width, Ss);
    if (status != StatusOk)
        return -2;
    // Shifting left by Al undoes the point transform.
    if (Al != 0 && zfmsLShiftC_16s_I_gn(Al, c.currentRow, width) != StatusOk)
        return -2;
    // Samples of more than 8 bits are scaled down to the targets' 8 bits.
    const int shift = std::max(0, precision - 8);
    for (int x = 0; x < width; ++x) {
        const unsigned sample = static_cast<std::uint16_t>(c.currentRow[x]) >> shift;
        // For example, a 12-bit 4095 shifted right by 4 gives 255; min clamps anything larger.
        c.plane[x] = static_cast<std::uint8_t>(std::min(sample, 255u));
    }
    const RoiSize row {width, 1};
    // The grey row goes into all three channels of each target, at target row r.
    for (int channel = 0; channel < 3; ++channel) {
        if (rgbTarget)
            zfmiCopy_8u_C1C3R_gn(c.plane, width, rgbTarget + std::int64_t {rgbStep} * r + channel, rgbStep, row);
        if (ycbcrTarget)
            zfmiCopy_8u_C1C3R_gn(c.plane, width, ycbcrTarget + std::int64_t {targetStep} * r + channel, targetStep,
                                 row);
    }
    if (rgbTarget || ycbcrTarget)
        targetsWritten = true;
    // The swap makes this row the prediction source for the next, and the older buffer is reused
    // as the next current row.
    std::swap(c.currentRow, c.previousRow);
    return 0;
}
