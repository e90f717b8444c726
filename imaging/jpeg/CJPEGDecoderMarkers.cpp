// CJPEGDecoder: marker search, the marker loop and the segment readers. Every segment's body
// must lie inside the data before it is read, so no reader runs past the end.
#include "imaging/jpeg/CJPEGDecoder.h"

#include <cstring>

namespace {

// Header mode stops at the first scan; decode mode decodes scans and refuses a frame header.
constexpr int headerMode = 0;
constexpr int decodeMode = 1;

// Segments skipped by their length field: 0x01 to 0xBF, 0xC8, the arithmetic-coding tables 0xCC,
// DNL, the hierarchical markers 0xDE and 0xDF, APP1 to APP13, APP15, and 0xF0 to 0xFD.
bool isSkippedMarker(int code)
{
    return (code >= 0x01 && code <= 0xBF) || code == 0xC8 || code == 0xCC || code == 0xDC || code == 0xDE
        || code == 0xDF || (code >= 0xE1 && code <= 0xED) || code == 0xEF || (code >= 0xF0 && code <= 0xFD);
}

// Differential and arithmetic-coded frame types, which are refused with -1.
bool isUnsupportedFrame(int code)
{
    switch (code) {
    case 0xC5:
    case 0xC6:
    case 0xC7:
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCD:
    case 0xCE:
    case 0xCF: return true;
    default: return false;
    }
}

} // namespace

// Skips bytes up to an 0xFF, then any 0xFF fill bytes. A following 0x00 is a stuffed data byte, so
// the search goes on. For example, FF FF D8 yields 0xD8, and running out of data gives -3.
int CJPEGDecoder::NextMarker(std::int32_t& code)
{
    std::int32_t byte = 0;
    for (;;) {
        do {
            if (source.ReadByte(byte) != 0)
                return -3;
        } while (byte != 0xFF);
        do {
            if (source.ReadByte(byte) != 0)
                return -3;
        } while (byte == 0xFF);
        if (byte != 0) {
            code = byte;
            return 0;
        }
    }
}

int CJPEGDecoder::ScanMarkers(int mode)
{
    marker = 0;
    for (;;) {
        // A code left in marker is dispatched without a search. marker is zeroed before each
        // dispatch, so the next round searches unless the handler stored a code there.
        if (marker == 0) {
            if (const int found = NextMarker(marker); found != 0)
                return found;
        }
        const int code = marker;
        marker = 0;
        if (code == 0xD9)
            return 0;
        const int result = DispatchMarker(mode, code);
        if (result != 0)
            return result == 1 ? 0 : result;
    }
}

// Handles the marker just found; 1 ends the loop successfully (the header read reached a scan).
int CJPEGDecoder::DispatchMarker(int mode, int code)
{
    if (isSkippedMarker(code))
        return SkipSegment();
    if (isUnsupportedFrame(code))
        return -1;
    switch (code) {
    case 0xC0:
    case 0xC1: return ReadFrameSegment(0, mode);
    case 0xC2: return ReadFrameSegment(1, mode);
    case 0xC3: return ReadFrameSegment(2, mode);
    case 0xC4: return ReadHuffmanTables();
    case 0xD8: StartOfImage(); return 0;
    case 0xDA: {
        if (const int read = ReadScanHeader(); read != 0)
            return read;
        if (mode == headerMode) {
            // Rewinds by the two marker bytes plus the length-counted segment to the scan's 0xFF.
            // DecodeFrame's loop then starts at this scan and never meets the frame header, which
            // decode mode refuses.
            source.position -= 2 + scanHeaderLength;
            return 1;
        }
        return DecodeScan();
    }
    case 0xDB: return ReadQuantTables();
    case 0xDD: return ReadRestartInterval();
    case 0xE0: return ReadJfifSegment();
    case 0xEE: return ReadAdobeSegment();
    case 0xFE: return ReadComment();
    default: return 0; // RST0..RST7 between segments: consumed
    }
}

// Settings of one image that must not leak into the next one; tables are kept.
void CJPEGDecoder::StartOfImage()
{
    restartInterval = 0;
    jfif = jfxx = adobe = 0;
}

// The length word counts itself, so FF DB 00 43 leaves a 65-byte body. A length below 2 gives -5
// and a body past the data gives -3, so the readers can then read the body without checks.
int CJPEGDecoder::SegmentLength(std::int32_t& remaining)
{
    std::int32_t length = 0;
    if (source.ReadWord(length) != 0)
        return -3;
    if (length < 2)
        return -5;
    if (length - 2 > source.remaining())
        return -3;
    remaining = length - 2;
    return 0;
}

int CJPEGDecoder::SkipSegment()
{
    std::int32_t remaining = 0;
    if (const int status = SegmentLength(remaining); status != 0)
        return status;
    source.position += remaining;
    return 0;
}

bool CJPEGDecoder::MatchesIdentifier(const char* identifier, std::int32_t remaining) const
{
    // The identifier is compared together with its terminating zero: five bytes for "JFIF".
    const std::int32_t size = static_cast<std::int32_t>(std::strlen(identifier)) + 1;
    return remaining >= size
        && std::memcmp(source.data + source.position, identifier, static_cast<std::size_t>(size)) == 0;
}

int CJPEGDecoder::ReadJfifSegment()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // Needs 14 bytes: identifier 5, version 2, units 1, densities 4 and thumbnail size 2; the
    // thumbnail pixels are left for the final skip.
    if (r >= 14 && MatchesIdentifier("JFIF", r)) {
        source.position += 5;
        r -= 5;
        jfif = 1;
        source.ReadByte(jfifMajor);
        source.ReadByte(jfifMinor);
        source.ReadByte(densityUnits);
        source.ReadWord(xDensity);
        source.ReadWord(yDensity);
        source.ReadByte(thumbnailWidth);
        source.ReadByte(thumbnailHeight);
        r -= 9;
    }
    // A JFXX body carries the identifier and one extension code byte.
    if (r >= 6 && MatchesIdentifier("JFXX", r)) {
        source.position += 5;
        r -= 5;
        jfxx = 1;
        source.ReadByte(jfxxCode);
        r -= 1;
    }
    source.position += r;
    return 0;
}

int CJPEGDecoder::ReadAdobeSegment()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // "Adobe" is followed by its version, not by a zero byte: compare five bytes.
    if (r >= 12 && std::memcmp(source.data + source.position, "Adobe", 5) == 0) {
        // The body takes 12 bytes: identifier 5, version and two flag words 6, and transform 1;
        // the transform later picks the colour code.
        source.position += 5;
        r -= 5;
        adobe = 1;
        source.ReadWord(adobeVersion);
        source.ReadWord(adobeFlags0);
        source.ReadWord(adobeFlags1);
        source.ReadByte(adobeTransform);
        r -= 7;
    }
    source.position += r;
    return 0;
}

int CJPEGDecoder::ReadComment()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // A later comment replaces the earlier one, and a zero is appended after its r bytes.
    commentLength = r;
    commentFlag = 1;
    delete[] comment;
    comment = new char[static_cast<std::size_t>(r) + 1];
    std::memcpy(comment, source.data + source.position, static_cast<std::size_t>(r));
    comment[r] = 0;
    source.position += r;
    return 0;
}

int CJPEGDecoder::ReadQuantTables()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // One DQT segment may hold several tables, each a Pq/Tq byte and 64 values of one byte (Pq 0)
    // or two (Pq 1); for example, a 130-byte body holds two 8-bit tables.
    while (r > 0) {
        std::int32_t pqTq = 0;
        source.ReadByte(pqTq);
        r -= 1;
        const int pq = pqTq >> 4;
        const int tq = pqTq & 15;
        if (pq > 1)
            return -5;
        if (tq > 3)
            return -7;
        const int valueBytes = pq ? 2 : 1;
        if (r < 64 * valueBytes)
            return -5;
        std::uint16_t values[64];
        for (std::uint16_t& value : values) {
            std::int32_t v = 0;
            if (pq)
                source.ReadWord(v);
            else
                source.ReadByte(v);
            value = static_cast<std::uint16_t>(v);
        }
        r -= 64 * valueBytes;
        if (const int status = quantTables[tq].Init(pqTq, values); status != 0)
            return status;
    }
    return 0;
}

int CJPEGDecoder::ReadHuffmanTables()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // Each DHT table takes a class/id byte and 16 counts, then its symbols; a DC table of 12
    // symbols uses 29 bytes. Leftover bytes from 1 to 16 give -5.
    while (r > 16) {
        std::int32_t tcTh = 0;
        source.ReadByte(tcTh);
        std::uint8_t counts[16];
        int n = 0;
        for (std::uint8_t& count : counts) {
            std::int32_t v = 0;
            source.ReadByte(v);
            count = static_cast<std::uint8_t>(v);
            n += v;
        }
        r -= 17;
        // The sum of the counts must fit in 256 and in the rest of the body before the symbols are
        // copied.
        if (n > 256 || n > r)
            return -6;
        if ((tcTh & 15) > 3)
            return -5;
        std::uint8_t symbols[256] = {};
        std::memcpy(symbols, source.data + source.position, static_cast<std::size_t>(n));
        source.position += n;
        r -= n;
        // A high nibble of zero selects a DC slot and anything else an AC slot; the low nibble,
        // checked above, is the slot.
        CJPEGDecoderHuffmanTable& table = (tcTh >> 4) ? acTables[tcTh & 15] : dcTables[tcTh & 15];
        // Buffers are allocated at a slot's first definition and reused by later ones.
        if (table.needsBuffer() && table.Create() != 0)
            return -2;
        if (table.Init(tcTh & 15, tcTh >> 4, counts, symbols, n) != 0)
            return -2;
    }
    if (r != 0)
        return -5;
    return 0;
}

int CJPEGDecoder::ReadFrameSegment(int frameProcess, int mode)
{
    // The frame's buffers are laid out already: another frame header cannot be honoured.
    if (mode == decodeMode)
        return -1;
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    if (r < 6)
        return -5;
    // Cleared first, so a frame segment that fails leaves no frame for ReadFrameHeader.
    frameSeen = false;
    std::int32_t framePrecision = 0;
    std::int32_t count = 0;
    source.ReadByte(framePrecision);
    source.ReadWord(height);
    source.ReadWord(width);
    source.ReadByte(count);
    // Lossless frames need a precision of 2 to 16 and one component. Other frames need precision 8
    // and 1, 3 or 4 components, and more than 4 gives -9.
    if (frameProcess == 2) {
        if (framePrecision < 2 || framePrecision > 16)
            return -9;
        if (count != 1)
            return -1;
    } else {
        if (framePrecision != 8)
            return -1;
        if (count > 4)
            return -9;
        if (count == 0 || count == 2)
            return -1;
    }
    // Each side must run from 1 to 4096, so a 5000x100 frame gives -9.
    if (width == 0 || height == 0 || width > maximumSide || height > maximumSide)
        return -9;
    // Each component takes three bytes, so 3 components need a 15-byte body.
    if (r - 6 != 3 * count)
        return -5;
    precision = framePrecision;
    if (const int status = ReadFrameComponents(count, frameProcess); status != 0)
        return status;
    process = frameProcess;
    dcComplete = 0;
    progressiveScansDecoded = false;
    frameSeen = true;
    return 0;
}

int CJPEGDecoder::ReadFrameComponents(std::int32_t count, int frameProcess)
{
    (void)frameProcess;
    // Components made before a failure stay in the array for ReleaseFrame to delete; components
    // stays 0 until all are read.
    for (CJPEGColorComponent*& c : component) {
        delete c;
        c = nullptr;
    }
    components = 0;
    for (int i = 0; i < count; ++i) {
        auto* c = new CJPEGColorComponent;
        component[i] = c;
        std::int32_t sampling = 0;
        source.ReadByte(c->id);
        source.ReadByte(sampling);
        source.ReadByte(c->quantTable);
        c->h = sampling >> 4;
        c->v = sampling & 15;
        c->index = i;
        if (c->h < 1 || c->v < 1)
            return -9;
        if (c->quantTable > 3)
            return -5;
    }
    components = count;
    if (const int status = ClassifySampling(); status != 0)
        return status;
    for (int i = 0; i < components; ++i) {
        const bool chroma = i == 1 || i == 2;
        // Example, mode 2: Y is 1x1 and Cb and Cr are 2x2; mode 3 gives the chroma components a
        // horizontal factor of 2 only.
        component[i]->hFactor = samplingMode != 0 && chroma ? 2 : 1;
        component[i]->vFactor = samplingMode == 2 && chroma ? 2 : 1;
    }
    return 0;
}

// A grey frame must be 1x1, else -11. With 3 or 4 components, all 1x1 is mode 0. With chroma at
// 1x1, a luma of 2x1 is mode 1 and 2x2 is mode 2, with any fourth component matching luma. Any
// other layout is mode 3.
int CJPEGDecoder::ClassifySampling()
{
    const auto is = [this](int i, int h, int v) { return component[i]->h == h && component[i]->v == v; };
    if (components == 1) {
        if (!is(0, 1, 1))
            return -11;
        samplingMode = 0;
        return 0;
    }
    if (components != 3 && components != 4)
        return 0;
    bool allOne = true;
    for (int i = 0; i < components; ++i)
        allOne = allOne && is(i, 1, 1);
    const bool chromaOne = is(1, 1, 1) && is(2, 1, 1);
    const bool fourth = components == 4;
    if (allOne)
        samplingMode = 0;
    else if (component[0]->h != 2)
        samplingMode = 3;
    else if (chromaOne && is(0, 2, 1) && (!fourth || is(3, 2, 1)))
        samplingMode = 1;
    else if (chromaOne && is(0, 2, 2) && (!fourth || is(3, 2, 2)))
        samplingMode = 2;
    else
        samplingMode = 3;
    return 0;
}

int CJPEGDecoder::ReadRestartInterval()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    if (r != 2)
        return -5;
    source.ReadWord(restartInterval);
    restartsToGo = restartInterval;
    return 0;
}

int CJPEGDecoder::ReadScanHeader()
{
    std::int32_t r = 0;
    if (const int status = SegmentLength(r); status != 0)
        return status;
    // Counts the length word too, for the rewind in DispatchMarker.
    scanHeaderLength = r + 2;
    std::int32_t count = 0;
    source.ReadByte(count);
    if (count < 1 || count > 4)
        return -8;
    // Except in progressive frames, a scan must carry every frame component.
    if (process != 1 && count < components)
        return -1;
    // Example: 3 components need 2 x 3 + 4 = 10 bytes, for the count, the id/table pairs, Ss, Se
    // and Ah/Al.
    if (r != 2 * count + 4)
        return -5;
    scanCount = 0;
    for (int n = 0; n < count; ++n) {
        std::int32_t id = 0;
        std::int32_t tables = 0;
        source.ReadByte(id);
        source.ReadByte(tables);
        int found = -1;
        // Scan components are found by their frame id; scanComponents keeps their order and
        // scanComponent the last one.
        for (int i = 0; i < components && found < 0; ++i) {
            if (component[i]->id == id)
                found = i;
        }
        if (found < 0)
            return -10;
        if ((tables >> 4) > 3 || (tables & 15) > 3)
            return -5;
        scanComponent = found;
        scanComponents[scanCount++] = found;
        component[found]->dcTable = tables >> 4;
        component[found]->acTable = tables & 15;
    }
    std::int32_t approximation = 0;
    source.ReadByte(Ss);
    source.ReadByte(Se);
    source.ReadByte(approximation);
    Ah = approximation >> 4;
    Al = approximation & 15;
    SetColourCode();
    restartsToGo = restartInterval;
    return 0;
}

void CJPEGDecoder::SetColourCode()
{
    // Without Adobe, 1 component gives 1, 3 give 4 and any other count 0. With Adobe transform 0,
    // 3 components give 2 and 4 give 5; transform 1 gives 4, transform 2 gives 6 and any other
    // transform 0.
    const auto byCount = [this]() { return components == 1 ? 1 : (components == 3 ? 4 : 0); };
    colourCode = byCount();
    if (!adobe)
        return;
    switch (adobeTransform) {
    case 0: colourCode = components == 1 ? 1 : (components == 3 ? 2 : (components == 4 ? 5 : 0)); break;
    case 1: colourCode = 4; break;
    case 2: colourCode = 6; break;
    default: colourCode = 0; break;
    }
}
