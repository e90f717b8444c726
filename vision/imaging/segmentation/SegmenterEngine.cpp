/*
 * Sorts the pixels of a packed RGB image into up to maximumClasses colour classes and gathers them
 * into connected regions. setSegments turns segment descriptions into per-channel lookup tables of
 * class bits. segment() resizes the buffers and calls labelPixels, which classifies each row, cuts
 * it into same-class runs, and joins runs that overlap runs of the row above. The joins form
 * union-find trees stored in each run's region field. segment() then copies the runs into the
 * image's segments container and numbers the trees as regions in one forward pass.
 */
#include "vision/imaging/segmentation/SegmenterEngine.h"

#include "vision/imaging/images/XKDImage.h"
#include "vision/imaging/segmentation/XKDConSegments.h"

#include <emmintrin.h>

#include <bit>
#include <cstring>

namespace {

// The class index of pixels no class takes.
constexpr std::uint8_t noClass = SegmenterEngine::maximumClasses;
// Bytes kept before and after a row of class indices for sixteen-byte loads.
constexpr int rowMargin = 16;

} // namespace

// Bit i of table[c][v] is set when segment i accepts value v in channel c, or does not use channel
// c at all. A pixel's classes are therefore the AND of its three entries. List entries beyond
// maximumClasses are ignored.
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
}

// runs holds one entry per pixel, the most runs an image can yield. classRow has rowMargin bytes
// on each side, so sixteen-byte loads at x - 1 and x + 15 stay inside it. runStarts keeps one more
// slot than the width for an end marker.
void SegmenterEngine::resize(int newWidth, int newHeight)
{
    runs.assign(static_cast<std::size_t>(newWidth) * newHeight, SegmentRun());
    classRow.assign(static_cast<std::size_t>(newWidth) + 2 * rowMargin, 0);
    // Column 0 always begins a run: the byte before it matches no class index.
    classRow[rowMargin - 1] = 0xFF;
    runStarts.assign(static_cast<std::size_t>(newWidth) + 1, 0);
    width = newWidth;
    height = newHeight;
}

void SegmenterEngine::segment(XKDImage& image)
{
    // Buffers are reallocated only when the image size changes.
    if (image.width() != width || image.height() != height)
        resize(image.width(), image.height());
    auto* result = static_cast<XKDConSegments*>(image.container(XKDContainer::Segments, std::string()));
    result->setName("segmenter");
    // With no classes, the container is emptied and no runs are made.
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
    // A child's parent comes earlier, so it has already been given its region number when the
    // child is reached. With runs 0 and 1 as roots and run 2 pointing at 0, runs 0 and 1 become
    // regions 0 and 1, and run 2 takes region 0 and adds its length to that region's area.
    for (SegmentRun& run : result->runs) {
        if (run.region == SegmentRun::noRegion) {
            // Once regionLimit regions exist, full stays set, and every later run is left with
            // noRegion, children of earlier regions included.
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

// The previous row's runs lie between aboveBegin and begin; for the first row that range is empty.
void SegmenterEngine::labelPixels(const std::uint8_t* pixels)
{
    runCount = 0;
    std::uint8_t* classes = classRow.data() + rowMargin;
    std::uint32_t aboveBegin = 0;
    // Rows are assumed tightly packed, with no padding between them.
    for (int y = 0; y < height; ++y, pixels += 3 * static_cast<std::size_t>(width)) {
        classifyRow(pixels, classes);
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
    const std::uint32_t* first = table[0];
    const std::uint32_t* second = table[1];
    const std::uint32_t* third = table[2];
    const int count = width;
    for (int x = 0; x < count; ++x, pixels += 3) {
        const std::uint64_t mask = first[pixels[0]] & second[pixels[1]] & third[pixels[2]];
        // When mask is 0 the added bit makes the result noClass. When mask is 0b0110 the result is
        // 1.
        classes[x] = static_cast<std::uint8_t>(std::countr_zero(mask | none));
    }
}

void SegmenterEngine::buildRuns(const std::uint8_t* classes, int y)
{
    // Columns whose class index differs from the one before, sixteen compared at once.
    std::uint16_t* starts = runStarts.data();
    int count = 0;
    // At width 20, the second pass starts at x = 16 and keeps only the low four bits, for columns
    // 16 to 19. At x = 0 the byte before is 0xFF, which no class index equals.
    for (int x = 0; x < width; x += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + x));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + x - 1));
        auto changes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before))) ^ 0xFFFFu;
        if (width - x < 16)
            changes &= (1u << (width - x)) - 1;
        for (; changes != 0; changes &= changes - 1)
            starts[count++] = static_cast<std::uint16_t>(x + std::countr_zero(changes));
    }
    // The end marker gives the last stretch a length of width minus its start.
    starts[count] = static_cast<std::uint16_t>(width);
    // Every stretch is written; only those of a class are kept.
    SegmentRun* out = runs.data();
    std::uint32_t n = runCount;
    const auto row = static_cast<std::uint16_t>(y);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t classIndex = classes[starts[i]];
        out[n] = SegmentRun {SegmentRun::noRegion, static_cast<std::uint16_t>(starts[i + 1] - starts[i]), classIndex,
                             starts[i], row};
        n += classIndex != noClass;
    }
    runCount = n;
}

// Follows parent links up to the run whose region is noRegion, pointing each run it visits at its
// grandparent along the way.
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

// Both rows are in increasing x, so first only moves forward. Runs are joined only when they
// overlap in columns, so runs that touch only diagonally stay apart.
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
            // The root with the smaller index wins, which keeps every parent before its children.
            // Run 12 that meets root 3 takes 3 as its parent; a later root 7 is then pointed at 3.
            if (theirs < mine) {
                all[mine].region = theirs;
                mine = theirs;
            } else if (theirs > mine) {
                all[theirs].region = mine;
            }
        }
    }
}
