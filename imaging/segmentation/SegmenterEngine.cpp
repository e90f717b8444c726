#include "imaging/segmentation/SegmenterEngine.h"

#include "imaging/images/XKDImage.h"
#include "imaging/segmentation/XKDConSegments.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The class index of pixels no class takes.
constexpr std::uint8_t noClass = SegmenterEngine::maximumClasses;
// Bytes kept before and after a row of class indices for sixteen-byte loads.
constexpr int rowMargin = 16;

// The wide classification's code is compiled for AVX-512 through this attribute alone and runs
// only where wideClassificationAvailable() says the processor has it.
#define SEGMENTER_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Channel c of 64 pixels (192 bytes in three 64-byte loads) is bytes 3k + c: those below 128 come
// from the first two loads, the others (lanes in the mask) from the third.
struct ChannelPicks
{
    alignas(64) std::uint8_t fromFirstTwo[3][64];
    alignas(64) std::uint8_t fromThird[3][64];
    std::uint64_t thirdLanes[3];
};

constexpr ChannelPicks makeChannelPicks()
{
    ChannelPicks picks {};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 64; ++k) {
            const int place = 3 * k + c;
            picks.fromFirstTwo[c][k] = static_cast<std::uint8_t>(place & 127);
            picks.fromThird[c][k] = static_cast<std::uint8_t>(place & 63);
            if (place >= 128)
                picks.thirdLanes[c] |= std::uint64_t {1} << k;
        }
    }
    return picks;
}

constexpr ChannelPicks channelPicks = makeChannelPicks();

SEGMENTER_WIDE inline __m512i load512(const void* p)
{
    return _mm512_loadu_si512(p);
}

// table[v] for 64 bytes v of a 256-byte table: two 128-byte permutes, the top bit choosing.
SEGMENTER_WIDE inline __m512i lookUp(__m512i values, const std::uint8_t* table)
{
    const __m512i low = _mm512_permutex2var_epi8(load512(table), values, load512(table + 64));
    const __m512i high = _mm512_permutex2var_epi8(load512(table + 128), values, load512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(values), low, high);
}

// The class indices of a row's first whole groups of 64 pixels; returns how many pixels it did.
template <class Tables>
SEGMENTER_WIDE int classifyGroupsWide(const Tables* tables, int groups, const std::uint8_t* pixels,
                                      std::uint8_t* classes, int width)
{
    int x = 0;
    for (; x + 64 <= width; x += 64, pixels += 192) {
        const __m512i first = load512(pixels), second = load512(pixels + 64), third = load512(pixels + 128);
        __m512i channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = _mm512_mask_permutexvar_epi8(
                _mm512_permutex2var_epi8(first, load512(channelPicks.fromFirstTwo[c]), second),
                channelPicks.thirdLanes[c], load512(channelPicks.fromThird[c]), third);
        __m512i best = _mm512_set1_epi8(static_cast<char>(noClass));
        for (int g = 0; g < groups; ++g) {
            const Tables& t = tables[g];
            // All three bytes ANDed (truth table 0x80).
            const __m512i taken =
                _mm512_ternarylogic_epi32(lookUp(channel[0], t.channel[0]), lookUp(channel[1], t.channel[1]),
                                          lookUp(channel[2], t.channel[2]), 0x80);
            best = _mm512_min_epu8(best, lookUp(taken, t.lowestClass));
        }
        _mm512_storeu_si512(classes + x, best);
    }
    return x;
}

} // namespace

bool SegmenterEngine::wideClassificationAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vbmi");
    }();
    return available;
}

void SegmenterEngine::setSegments(const SegmentList& list)
{
    std::memset(table, 0, sizeof table);
    classColours = {};
    m_classCount = static_cast<int>(std::min<std::size_t>(list.size(), maximumClasses));
    int i = 0;
    for (const SegmentDescription& description : list) {
        if (i >= m_classCount)
            break;
        const std::uint32_t bit = 1u << i;
        for (int c = 0; c < 3; ++c) {
            const bool used = description.isChannelUsed(c);
            for (int v = 0; v < 256; ++v) {
                if (!used || description.valueSet(c).test(static_cast<std::uint8_t>(v)))
                    table[c][v] |= bit;
            }
        }
        classColours[static_cast<std::size_t>(i)] = description.meanColor();
        ++i;
    }
    for (int group = 0; group < maximumClasses / 8; ++group) {
        ByteTables& t = byteTables[group];
        for (int v = 0; v < 256; ++v) {
            for (int c = 0; c < 3; ++c)
                t.channel[c][v] = static_cast<std::uint8_t>(table[c][v] >> (8 * group));
            t.lowestClass[v] = v == 0 ? noClass : static_cast<std::uint8_t>(8 * group + std::countr_zero(unsigned(v)));
        }
    }
}

void SegmenterEngine::resize(int newWidth, int newHeight)
{
    // The runs grow as a frame needs them (labelPixels): a frame's runs are far fewer than its
    // pixels, and every page taken costs its first touch.
    runs.assign(static_cast<std::size_t>(newWidth) * std::min(newHeight, 16), SegmentRun());
    classRow.assign(static_cast<std::size_t>(newWidth) + 2 * rowMargin, 0);
    // Column 0 always begins a run: the byte before it matches no class index.
    classRow[rowMargin - 1] = 0xFF;
    width = newWidth;
    height = newHeight;
}

void SegmenterEngine::segment(XKDImage& image)
{
    if (image.width() != width || image.height() != height)
        resize(image.width(), image.height());
    auto* result = static_cast<XKDConSegments*>(image.container(XKDContainer::Segments, std::string()));
    result->setName("segmenter");
    if (m_classCount == 0) {
        result->clear();
        return;
    }
    result->classCount = m_classCount;
    for (int i = 0; i < maximumClasses; ++i)
        result->classColours[static_cast<std::size_t>(i)] = classColours[static_cast<std::size_t>(i)];
    labelPixels(image.data());

    result->runs.assign(runs.begin(), runs.begin() + runCount);
    result->runCount = static_cast<int>(runCount);
    // Regions in the raster order of their first run; a run's parent is always earlier.
    int regionCount = 0;
    bool full = false;
    for (SegmentRun& run : result->runs) {
        if (run.region == SegmentRun::noRegion) {
            if (full || regionCount == XKDConSegments::regionLimit) {
                full = true;
                continue;
            }
            SegmentRegion& region = result->regions[static_cast<std::size_t>(regionCount)];
            region = SegmentRegion {run.length, 0, 0, run.classIndex};
            run.region = static_cast<std::uint32_t>(regionCount++);
        } else {
            const std::uint32_t region = result->runs[run.region].region;
            run.region = region;
            if (full || region == SegmentRun::noRegion) {
                run.region = SegmentRun::noRegion;
                continue;
            }
            result->regions[region].area += run.length;
        }
    }
    result->regionCount = regionCount;
    result->selectedRegion = -1;
}

void SegmenterEngine::labelPixels(const std::uint8_t* pixels)
{
    runCount = 0;
    std::uint8_t* classes = classRow.data() + rowMargin;
    std::uint32_t aboveBegin = 0;
    for (int y = 0; y < height; ++y, pixels += 3 * static_cast<std::size_t>(width)) {
        classifyRow(pixels, classes);
        // buildRuns writes up to a run per pixel, those of no class overwritten.
        if (runs.size() < runCount + static_cast<std::size_t>(width))
            runs.resize(std::max(2 * runs.size(), runCount + static_cast<std::size_t>(width)));
        const std::uint32_t begin = runCount;
        buildRuns(classes, y);
        linkRows(aboveBegin, begin, begin, runCount);
        aboveBegin = begin;
    }
}

void SegmenterEngine::classifyRow(const std::uint8_t* pixels, std::uint8_t* classes) const
{
    // Bit 32 stands for "no class": the lowest set bit is the first class that takes the pixel.
    constexpr std::uint64_t none = std::uint64_t {1} << noClass;
    const int done = m_wide ? classifyGroupsWide(byteTables, (m_classCount + 7) / 8, pixels, classes, width) : 0;
    const std::uint32_t* first = table[0];
    const std::uint32_t* second = table[1];
    const std::uint32_t* third = table[2];
    const int count = width;
    pixels += 3 * static_cast<std::size_t>(done);
    for (int x = done; x < count; ++x, pixels += 3) {
        const std::uint64_t mask = first[pixels[0]] & second[pixels[1]] & third[pixels[2]];
        classes[x] = static_cast<std::uint8_t>(std::countr_zero(mask | none));
    }
}

void SegmenterEngine::buildRuns(const std::uint8_t* classes, int y)
{
    // Columns whose class index differs from the one before, sixteen compared at once; each ends
    // the stretch before it. Every stretch is written, only those of a class kept: column 0 always
    // differs (the byte before it is no class index) and ends an empty stretch of no class.
    SegmentRun* out = runs.data();
    std::uint32_t n = runCount;
    const auto row = static_cast<std::uint16_t>(y);
    int start = 0;
    std::uint8_t classIndex = noClass;
    for (int x = 0; x < width; x += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + x));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + x - 1));
        auto changes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before))) ^ 0xFFFFu;
        if (width - x < 16)
            changes &= (1u << (width - x)) - 1;
        for (; changes != 0; changes &= changes - 1) {
            const int at = x + std::countr_zero(changes);
            out[n] = SegmentRun {SegmentRun::noRegion, static_cast<std::uint16_t>(at - start), classIndex,
                                 static_cast<std::uint16_t>(start), row};
            n += classIndex != noClass;
            start = at;
            classIndex = classes[at];
        }
    }
    out[n] = SegmentRun {SegmentRun::noRegion, static_cast<std::uint16_t>(width - start), classIndex,
                         static_cast<std::uint16_t>(start), row};
    n += classIndex != noClass;
    runCount = n;
}

inline std::uint32_t SegmenterEngine::root(std::uint32_t run)
{
    while (runs[run].region != SegmentRun::noRegion) {
        const std::uint32_t parent = runs[run].region;
        // Path halving keeps the trees flat; parents stay earlier than their children.
        if (runs[parent].region != SegmentRun::noRegion)
            runs[run].region = runs[parent].region;
        run = parent;
    }
    return run;
}

void SegmenterEngine::linkRows(std::uint32_t aboveBegin, std::uint32_t aboveEnd, std::uint32_t begin, std::uint32_t end)
{
    SegmentRun* all = runs.data();
    std::uint32_t first = aboveBegin;
    for (std::uint32_t i = begin; i < end; ++i) {
        const SegmentRun& run = all[i];
        const int runEnd = run.x + run.length;
        while (first < aboveEnd && all[first].x + all[first].length <= run.x)
            ++first;
        // The root of run i's tree so far; of two trees joined, the earlier root stays.
        std::uint32_t mine = i;
        for (std::uint32_t above = first; above < aboveEnd && all[above].x < runEnd; ++above) {
            if (all[above].classIndex != run.classIndex)
                continue;
            const std::uint32_t theirs = root(above);
            if (theirs < mine) {
                all[mine].region = theirs;
                mine = theirs;
            } else if (theirs > mine) {
                all[theirs].region = mine;
            }
        }
    }
}
