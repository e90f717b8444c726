// Segment descriptions, value sets and the segmentation engine's runs and regions.
#include "imaging/images/XKDWorkImage.h"
#include "imaging/segmentation/SegmentDescription.h"
#include "imaging/segmentation/SegmenterEngine.h"
#include "imaging/segmentation/XKDConSegments.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <random>
#include <set>

namespace {

// ---- Value sets and descriptions --------------------------------------------------------------

ChannelValueSet setOf(std::initializer_list<int> values)
{
    // Each listed value, cast to a byte, is marked as accepted; a value outside 0..255 wraps.
    ChannelValueSet set;
    for (int v : values)
        set.set(static_cast<std::uint8_t>(v), true);
    return set;
}

// Inclusive at both ends: range(100, 110) marks 11 values.
ChannelValueSet range(int first, int last)
{
    ChannelValueSet set;
    for (int v = first; v <= last; ++v)
        set.set(static_cast<std::uint8_t>(v), true);
    return set;
}

TEST(ChannelValueSet, HexText)
{
    // The text is 64 hex digits, eight 32-bit words with words[0] first, each written most
    // significant digit first, so value 0 is the last digit of the first group and value 255 the
    // top bit of the last group.
    EXPECT_EQ(setOf({0}).toHex(), "00000001" + std::string(56, '0'));
    EXPECT_EQ(setOf({255}).toHex(), std::string(56, '0') + "80000000");
    ChannelValueSet read;
    // A text one digit short is refused, but a group with a bad digit is still accepted, read only
    // as far as its first non-digit, so "0000zzzz" gives 0.
    EXPECT_FALSE(read.fromHex(std::string(63, '0')));
    ASSERT_TRUE(read.fromHex("0000zzzz000000ff" + std::string(48, '0')));
    EXPECT_EQ(read.words[0], 0u);
    EXPECT_EQ(read.words[1], 255u);
}

// Each 8-character group is read digit by digit up to the first character that is no hex digit:
// no prefix, sign or blank is taken as part of the number.
TEST(ChannelValueSet, HexGroupStopsAtTheFirstNonDigit)
{
    struct Case
    {
        const char* group;
        std::uint32_t word;
    };
    // Every case fills only the first group, followed by 56 zeros; "12g45678" stops at g and reads
    // 0x12, while any prefix, sign or blank in front reads 0.
    const Case cases[] = {
        {"000000ff", 0xFFu}, {"000000FF", 0xFFu}, {"0000zzzz", 0u},          {"0x0000ff", 0u},
        {"0X0000ff", 0u},    {"00x000ff", 0u},    {"ffffffff", 0xFFFFFFFFu}, {"-0000001", 0u},
        {"+00000ff", 0u},    {" 00000ff", 0u},    {"12g45678", 0x12u},       {"\t00000ff", 0u},
    };
    for (const Case& c : cases) {
        ChannelValueSet read;
        // The preset word shows that each read overwrites words[0], even when the group yields
        // nothing.
        read.words[0] = 0xDEADBEEFu;
        ASSERT_TRUE(read.fromHex(c.group + std::string(56, '0'))) << c.group;
        EXPECT_EQ(read.words[0], c.word) << c.group;
    }
}

TEST(SegmentDescription, TextsOfADefaultDescription)
{
    SegmentDescription d;
    // A default description accepts no value in any of its three channels (64 zero digits each)
    // and uses all of them.
    EXPECT_EQ(d.colorIndexText(), std::string(192, '0'));
    EXPECT_EQ(d.channelsUsedText(), "7");
}

TEST(SegmentDescription, ChannelsUsedText)
{
    struct Case
    {
        const char* text;
        const char* read;
    };
    // The text is read as a number up to its first non-digit; 9 giving 1 and -1 giving 7 show that
    // only the low three bits are kept, and empty or non-numeric text reads 0.
    const Case cases[] = {{"9", "1"}, {"-1", "7"}, {"", "0"}, {"5x", "5"}, {"abc", "0"}};
    for (const Case& c : cases) {
        SegmentDescription d;
        d.setChannelsUsedText(c.text);
        EXPECT_EQ(d.channelsUsedText(), c.read) << c.text;
    }
}

TEST(SegmentDescription, ColorIndexTextLengthAndCase)
{
    SegmentDescription d;
    d.valueSet(1) = setOf({0, 200});
    const std::string text = d.colorIndexText();
    SegmentDescription read;
    // The text must be exactly 192 digits, three channels of 64; one digit short or one too many
    // is refused.
    EXPECT_FALSE(read.setColorIndexText(text.substr(1)));
    EXPECT_FALSE(read.setColorIndexText(text + "0"));
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper-case digits are accepted, and writing the text back gives the original lower-case
    // form.
    ASSERT_TRUE(read.setColorIndexText(upper));
    EXPECT_EQ(read.valueSet(1), d.valueSet(1));
    EXPECT_EQ(read.colorIndexText(), text);
}

TEST(SegmentDescription, WideningAndNarrowing)
{
    struct Case
    {
        ChannelValueSet before;
        int n;
        ChannelValueSet after;
        const char* what;
    };
    // A positive n grows each run of accepted values by n on both sides, cut off at 0 and 255. A
    // negative n trims each run by -n on both sides, so a run no longer than 2 x (-n) vanishes, as
    // 10..13 does with -2. Separate runs are widened separately: 10 and 14 become 9..11 and
    // 13..15, with 12 still out.
    const Case cases[] = {
        {setOf({100}), 1, setOf({99, 100, 101}), "widen 100"},
        {setOf({254}), 1, setOf({253, 254, 255}), "widen 254"},
        {setOf({0}), 2, setOf({0, 1, 2}), "widen 0"},
        {range(100, 110), -1, range(101, 109), "narrow 100..110"},
        {range(0, 5), -1, range(1, 4), "narrow 0..5"},
        {range(250, 255), -1, range(251, 255), "narrow 250..255 keeps the top"},
        {setOf({128}), -1, ChannelValueSet(), "narrow a single value"},
        {range(10, 13), -2, ChannelValueSet(), "narrow a run of 2m"},
        {setOf({10, 14}), 1, setOf({9, 10, 11, 13, 14, 15}), "widen two runs"},
    };
    // Each case works on channel 2 only; 250..255 narrowed by 1 gives 251..255, while 0..5 gives
    // 1..4.
    for (const Case& c : cases) {
        SegmentDescription d;
        d.valueSet(2) = c.before;
        d.setWidening(2, c.n);
        d.applyWidening();
        EXPECT_EQ(d.valueSet(2), c.after) << c.what;
        // applyWidening resets the widening to 0, so a second call leaves the set unchanged.
        EXPECT_EQ(d.widening(2), 0);
        d.applyWidening();
        EXPECT_EQ(d.valueSet(2), c.after) << c.what << " (second call)";
    }
}

TEST(SegmentDescription, MergeValuesKeepsTheRest)
{
    SegmentDescription a, b;
    a.setName("ball");
    a.valueSet(0) = setOf({1});
    b.valueSet(0) = setOf({2});
    b.setColorFormat(2);
    // mergeValues unions the value sets only; a keeps its name and colour format, and b's format 2
    // is not taken.
    a.mergeValues(b);
    EXPECT_EQ(a.valueSet(0), setOf({1, 2}));
    EXPECT_EQ(a.name(), "ball");
    EXPECT_EQ(a.colorFormat(), 0);
}

TEST(SegmentList, SwapAndPositions)
{
    // SegmentList(3) holds three default descriptions, named 0, 1 and 2 here by position.
    SegmentList list(3);
    int i = 0;
    for (SegmentDescription& d : list)
        d.setName(std::to_string(i++));
    // Swapping a position with itself succeeds, even at position 2 of the two-element list below;
    // a swap with position 5, past the end, is refused.
    EXPECT_TRUE(swapSegments(list, 2, 2));
    EXPECT_FALSE(swapSegments(list, 0, 5));
    EXPECT_TRUE(swapSegments(list, 0, 2));
    EXPECT_EQ(segmentAt(list, 0)->name(), "2");
    EXPECT_EQ(segmentAt(list, 2)->name(), "0");
    // segmentAt returns an iterator, and any position past the last gives end().
    EXPECT_EQ(segmentAt(list, 3), list.end());
    SegmentList two(2);
    EXPECT_TRUE(swapSegments(two, 2, 2));
}

// ---- Engine -----------------------------------------------------------------------------------

// Pixels drawn as text: '.' no class, 'a'... class 0... (channel 0 = 10 + 10 x class).
std::unique_ptr<XKDImage> imageOf(const std::vector<std::string>& rows)
{
    // Every row must be as wide as the first; pixels are packed three bytes each with no row
    // padding, channel 0 set from the letter ('a' 10, 'b' 20, 'c' 30) and the other two set to 0.
    const int width = static_cast<int>(rows[0].size());
    std::unique_ptr<XKDImage> image(createWorkImage(width, static_cast<int>(rows.size()), 3, ColorFormat_t::RGB));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image->data() + 3 * (y * width + static_cast<std::size_t>(x));
            const char c = rows[y][static_cast<std::size_t>(x)];
            pixel[0] = c == '.' ? 0 : static_cast<std::uint8_t>(10 + 10 * (c - 'a'));
            pixel[1] = 0;
            pixel[2] = 0;
        }
    }
    return image;
}

SegmentList classes(int count)
{
    SegmentList list;
    for (int k = 0; k < count; ++k) {
        SegmentDescription d;
        // Class k accepts only the channel-0 value 10 + 10k, matching letter k of imageOf;
        // channels 1 and 2 are switched off so their zeros never matter. The mean colour {k, 100,
        // 200} is what render and classColours show later.
        d.valueSet(0) = setOf({10 + 10 * k});
        d.setChannelUsed(1, false);
        d.setChannelUsed(2, false);
        d.setMeanColor({static_cast<std::uint8_t>(k), 100, 200});
        list.push_back(d);
    }
    return list;
}

XKDConSegments& segmentOf(XKDImage& image, int classCount = 3)
{
    // The engine is a local, but the result outlives it because it is kept in the image's
    // "segmenter" container; the returned reference depends on the image staying alive.
    SegmenterEngine engine;
    engine.setSegments(classes(classCount));
    engine.segment(image);
    return *static_cast<XKDConSegments*>(image.findContainer(XKDContainer::Segments, "segmenter"));
}

// Invariants of every result: raster order, regions cover their runs, areas add up.
void expectSound(const XKDConSegments& result)
{
    // One area per region, summed from the runs that name it.
    std::vector<std::uint32_t> areas(static_cast<std::size_t>(result.regionCount), 0);
    for (int i = 0; i < result.runCount; ++i) {
        const SegmentRun& run = result.runs[static_cast<std::size_t>(i)];
        if (i > 0) {
            const SegmentRun& before = result.runs[static_cast<std::size_t>(i - 1)];
            // Runs come in raster order: either a later row, or the same row starting at or after
            // the previous run's end, so runs never overlap.
            EXPECT_TRUE(before.y < run.y || (before.y == run.y && before.x + before.length <= run.x));
        }
        // Runs past the region limit carry noRegion and are left out of the area sums.
        if (run.region != SegmentRun::noRegion) {
            ASSERT_LT(run.region, static_cast<std::uint32_t>(result.regionCount));
            areas[run.region] += run.length;
            EXPECT_EQ(result.regions[run.region].classIndex, run.classIndex);
        }
    }
    for (int r = 0; r < result.regionCount; ++r)
        EXPECT_EQ(result.regions[static_cast<std::size_t>(r)].area, areas[static_cast<std::size_t>(r)]);
}

struct ShapeCase
{
    const char* name;
    std::vector<std::string> rows;
    int runs;
    int regions;
};

class SegmenterShapes : public ::testing::TestWithParam<ShapeCase>
{ };

TEST_P(SegmenterShapes, RunsAndRegions)
{
    const ShapeCase& c = GetParam();
    auto image = imageOf(c.rows);
    XKDConSegments& result = segmentOf(*image);
    EXPECT_EQ(result.runCount, c.runs);
    EXPECT_EQ(result.regionCount, c.regions);
    expectSound(result);
}

// Shapes test how runs join into regions through four neighbours. In UShape the two arms stay
// apart until the bottom row joins them (2 + 2 + 1 = 5 runs, one region). Diagonal pixels touch
// only at a corner and stay two regions. In SpiralJoinsLate the centre pixel in row 2 reaches the
// rest only through row 3's run. RunWrapsToNextRowStart has two pixels that sit next to each other
// in memory but on different rows, so they give two runs and two regions.
const ShapeCase shapeCases[] = {
    {"TwoPixels", {"aa"}, 1, 1},
    {"UShape", {"a..a", "a..a", "aaaa"}, 5, 1},
    {"UpsideDownU", {"aaaa", "a..a", "a..a"}, 5, 1},
    {"Comb", {"aaaaaaa", "a.a.a.a", "a.a.a.a", "aaaaaaa"}, 10, 1},
    {"CombJoinedOnlyBelow", {"a.a.a.a", "a.a.a.a", "aaaaaaa"}, 9, 1},
    {"Diagonal", {"a.", ".a"}, 2, 2},
    {"AntiDiagonal", {".a", "a."}, 2, 2},
    {"TwoClassesSideBySide", {"aabb", "aabb"}, 4, 2},
    {"SpiralJoinsLate", {"aaaaa", "a...a", "a.a.a", "a.aaa"}, 8, 1},
    {"RunWrapsToNextRowStart", {"...a", "a..."}, 2, 2},
    {"RowEndAndNextRowStartShareAColumn", {"aaaa", "a..."}, 2, 1},
    {"NoClassAnywhere", {"....", "...."}, 0, 0},
};

// The case name becomes the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SegmenterShapes, ::testing::ValuesIn(shapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(Segmenter, OneRowTwoPixelsGiveOneRunAndRegion)
{
    auto image = imageOf({"aa"});
    XKDConSegments& result = segmentOf(*image);
    ASSERT_EQ(result.runCount, 1);
    EXPECT_EQ(result.runs[0].x, 0);
    EXPECT_EQ(result.runs[0].length, 2);
    EXPECT_EQ(result.regions[0].area, 2u);
    EXPECT_EQ(result.name(), "segmenter");
    // classCount is 3, one per description, and classColours holds each class's mean colour, so
    // the first channel of class 1 is k = 1.
    EXPECT_EQ(result.classCount, 3);
    EXPECT_EQ(result.classColours[1][0], 1);
}

TEST(Segmenter, EarlierClassWinsWhereClassesOverlap)
{
    SegmentList list = classes(4);
    // Class 1 and class 3 now both accept 20, the value of 'b'; the pixel goes to class 1, the
    // first in list order that accepts it.
    segmentAt(list, 3)->valueSet(0).set(20, true); // class 3 also accepts class 1's value
    auto image = imageOf({"bb"});
    SegmenterEngine engine;
    engine.setSegments(list);
    engine.segment(*image);
    // An empty name finds the first Segments container, whatever its name.
    auto& result = *static_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, ""));
    EXPECT_EQ(result.runs[0].classIndex, 1);
}

TEST(Segmenter, DescriptionUsingNoChannelTakesEveryPixel)
{
    SegmentList list = classes(2);
    SegmentDescription all;
    // With "0" no channel is checked, so this description, placed first, accepts every pixel: all
    // six pixels of the 3x2 image, lettered or not, form one region of class 0.
    all.setChannelsUsedText("0");
    list.push_front(all);
    auto image = imageOf({"ab.", "..b"});
    SegmenterEngine engine;
    engine.setSegments(list);
    engine.segment(*image);
    auto& result = *static_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, ""));
    ASSERT_EQ(result.regionCount, 1);
    EXPECT_EQ(result.regions[0].area, 6u);
    EXPECT_EQ(result.regions[0].classIndex, 0);
}

TEST(Segmenter, EmptyListClearsTheResult)
{
    auto image = imageOf({"aa"});
    segmentOf(*image);
    // A fresh engine has no descriptions; segmenting with it empties the runs and regions and
    // leaves one container on the image, not two.
    SegmenterEngine engine;
    engine.segment(*image);
    auto& result = *static_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, ""));
    EXPECT_EQ(result.runCount, 0);
    EXPECT_EQ(result.regionCount, 0);
    EXPECT_EQ(image->containers().size(), 1u);
}

TEST(Segmenter, OnlyTheFirst32DescriptionsFormClasses)
{
    SegmenterEngine engine;
    // Descriptions past the 32nd are ignored, so 40 give 32 classes.
    engine.setSegments(classes(40));
    EXPECT_EQ(engine.classCount(), 32);
}

TEST(Segmenter, RegionLimitLeavesLaterRunsWithoutRegion)
{
    // 2100 isolated pixels: a checkerboard of 'a'.
    std::vector<std::string> rows;
    // 60 rows with 35 'a' per 70-wide row give 2100 one-pixel runs, each its own region. Regions
    // stop at 2000, so runs 0..1999 get regions 0..1999 in order and every run from 2000 on gets
    // noRegion.
    for (int y = 0; y < 60; ++y) {
        std::string row;
        for (int x = 0; x < 70; ++x)
            row += (x + y) % 2 == 0 ? 'a' : '.';
        rows.push_back(row);
    }
    auto image = imageOf(rows);
    XKDConSegments& result = segmentOf(*image);
    EXPECT_EQ(result.runCount, 2100);
    EXPECT_EQ(result.regionCount, 2000);
    EXPECT_EQ(result.runs[1999].region, 1999u);
    EXPECT_EQ(result.runs[2000].region, SegmentRun::noRegion);
    EXPECT_EQ(result.runs[2099].region, SegmentRun::noRegion);
    expectSound(result);
}

TEST(Segmenter, CentreOfMassAndLargestRegion)
{
    std::vector<std::string> rows(5, std::string(20, '.'));
    // Region 0 is the 3-pixel run in row 1 (first in raster order), region 1 the 8 pixels of row
    // 3, and region 2 the two 'b' pixels of class 1.
    rows[1].replace(10, 3, "aaa");
    rows[3].replace(0, 8, "aaaaaaaa");
    rows[3].replace(15, 2, "bb");
    auto image = imageOf(rows);
    XKDConSegments& result = segmentOf(*image);
    ASSERT_EQ(result.regionCount, 3);
    // centreOfMass fills in region 0's centre: x = (10 + 11 + 12) / 3 = 11, y = 1.
    result.centreOfMass(0);
    EXPECT_EQ(result.regions[0].centreX, 11);
    EXPECT_EQ(result.regions[0].centreY, 1);
    SegmentRegion out;
    // For class 0 the larger region, index 1 with 8 pixels, is returned, copied into out with its
    // centre, and recorded in selectedRegion.
    EXPECT_EQ(result.largestRegion(0, out, 0), 1);
    EXPECT_EQ(out.area, 8u);
    EXPECT_EQ(out.centreX, 3); // (0 + ... + 7) / 8 truncated
    EXPECT_EQ(out.centreY, 3);
    EXPECT_EQ(result.selectedRegion, 1);
    // With 9 as the third argument no class-0 region qualifies, so -1 is returned and
    // selectedRegion is reset to -1; class 2 has no regions here, and -1 is no class, so both also
    // give -1.
    EXPECT_EQ(result.largestRegion(0, out, 9), -1);
    EXPECT_EQ(result.selectedRegion, -1);
    EXPECT_EQ(result.largestRegion(2, out, 0), -1);
    EXPECT_EQ(result.largestRegion(-1, out, 0), -1);
}

TEST(Segmenter, LargestOfBigRegions)
{
    // 70000 pixels of class 0 above 5000 pixels of class 0, apart.
    std::vector<std::string> rows;
    // Rows 0..174 are full, 175 x 400 = 70000 pixels; row 175 is empty so the two parts never
    // touch; rows 176..299 hold 40 pixels each, 124 x 40 = 4960.
    for (int y = 0; y < 300; ++y)
        rows.push_back(y < 175 ? std::string(400, 'a')
                               : (y == 175 ? std::string(400, '.') : std::string(40, 'a') + std::string(360, '.')));
    auto image = imageOf(rows);
    XKDConSegments& result = segmentOf(*image);
    ASSERT_EQ(result.regionCount, 2);
    // 70000 is above 65535, the largest 16-bit value, so the area must be counted in something
    // wider.
    EXPECT_EQ(result.regions[0].area, 70000u);
    EXPECT_EQ(result.regions[1].area, 124u * 40u);
    SegmentRegion out;
    EXPECT_EQ(result.largestRegion(0, out, 0), 0);
    EXPECT_EQ(out.area, 70000u);
}

TEST(Segmenter, RenderPaintsRegionsInBlueGreenRed)
{
    // The target is 3 x 2 pixels of three bytes each, 18 bytes in all.
    auto image = imageOf({"a.b", "..."});
    XKDConSegments& result = segmentOf(*image);
    std::vector<std::uint8_t> target(3 * 3 * 2, 0);
    // This call paints every byte 255, the 'a' pixel included.
    result.render(target.data(), false, -1, true);
    EXPECT_EQ(target, std::vector<std::uint8_t>(target.size(), 255));
    // With region 1 chosen, only the 'b' pixel at x 2 is painted, with class 1's mean colour {1,
    // 100, 200} in reverse order, so bytes 6..8 read 200, 100, 1 while pixel 0 stays 255.
    result.render(target.data(), false, 1, true); // region 1: the 'b' pixel
    EXPECT_EQ(target[6], 200);
    EXPECT_EQ(target[7], 100);
    EXPECT_EQ(target[8], 1);
    EXPECT_EQ(target[0], 255);
    // Here each lettered pixel gets its class colour, pixel 0 reading 200, 100, 0 from class 0's
    // {0, 100, 200}, while the unlettered pixel 1 takes the image's own bytes, with channel 0
    // being 0.
    result.render(target.data(), true, -1, false);
    EXPECT_EQ(target[0], 200);
    EXPECT_EQ(target[2], 0);
    EXPECT_EQ(target[3], 0); // copied from the image: no class there
}

TEST(Segmenter, ResultTravelsWithACopiedImage)
{
    auto image = imageOf({"ab", "ab"});
    segmentOf(*image);
    std::unique_ptr<XKDImage> copy(createWorkImage(2, 2, 3, ColorFormat_t::RGB));
    // assign carries the segmentation container over with the pixels, and the copy's container
    // names the copy as its owner.
    copy->assign(*image);
    auto* result = static_cast<XKDConSegments*>(copy->findContainer(XKDContainer::Segments, "segmenter"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->regionCount, 2);
    EXPECT_EQ(result->runCount, 4);
    EXPECT_EQ(result->owner(), copy.get());
}

// ---- Agreement with a pixel-by-pixel segmentation ----------------------------------------------

// The plain way: each pixel's class is the first description whose used channels all allow its
// values; a run is a row's longest stretch of one class; runs of one class touching through a
// pixel's four neighbours form a region, numbered by the raster order of its first pixel, until
// the region limit, after which no later run has a region.
struct PlainSegmentation
{
    std::vector<SegmentRun> runs;
    std::vector<SegmentRegion> regions;
};

PlainSegmentation plainSegmentation(const XKDImage& image, const SegmentList& list)
{
    const int width = image.width(), height = image.height();
    // At most maximumClasses descriptions count, matching the engine's cap.
    const int classCount = std::min<int>(static_cast<int>(list.size()), SegmenterEngine::maximumClasses);
    std::vector<int> classOf(static_cast<std::size_t>(width) * height, -1);
    for (std::size_t p = 0; p < classOf.size(); ++p) {
        int k = 0;
        // k stops at the first description whose used channels all accept the pixel's bytes, and
        // an unused channel accepts anything; if none does, k reaches classCount and the pixel
        // gets -1.
        for (auto d = list.begin(); k < classCount; ++d, ++k) {
            bool all = true;
            for (int c = 0; c < 3; ++c)
                all = all
                    && (!d->isChannelUsed(c) || d->valueSet(c).test(image.data()[3 * p + static_cast<std::size_t>(c)]));
            if (all)
                break;
        }
        classOf[p] = k < classCount ? k : -1;
    }
    // Components by flood fill from each unlabelled pixel in raster order.
    std::vector<int> component(classOf.size(), -1);
    int components = 0;
    // Component numbers only group pixels of one class; region numbers are given below, as runs
    // are met.
    for (std::size_t start = 0; start < classOf.size(); ++start) {
        if (classOf[start] < 0 || component[start] >= 0)
            continue;
        std::vector<std::size_t> stack {start};
        component[start] = components;
        while (!stack.empty()) {
            const std::size_t p = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(p % static_cast<std::size_t>(width));
            const int y = static_cast<int>(p / static_cast<std::size_t>(width));
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height)
                    continue;
                const std::size_t q = static_cast<std::size_t>(n[1]) * width + static_cast<std::size_t>(n[0]);
                // Only neighbours of the same class join, so touching classes stay apart, and each
                // pixel is pushed once because it is marked before being pushed.
                if (classOf[q] == classOf[start] && component[q] < 0) {
                    component[q] = components;
                    stack.push_back(q);
                }
            }
        }
        ++components;
    }
    PlainSegmentation out;
    std::vector<std::uint32_t> regionOf(static_cast<std::size_t>(components), SegmentRun::noRegion);
    bool full = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const std::size_t p = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            // The run extends while the class stays the same and stops at the row's end; stretches
            // of -1 are measured the same way but then skipped.
            int end = x + 1;
            while (end < width && classOf[p + static_cast<std::size_t>(end - x)] == classOf[p])
                ++end;
            if (classOf[p] >= 0) {
                SegmentRun run {SegmentRun::noRegion, static_cast<std::uint16_t>(end - x),
                                static_cast<std::uint8_t>(classOf[p]), static_cast<std::uint16_t>(x),
                                static_cast<std::uint16_t>(y)};
                std::uint32_t& region = regionOf[static_cast<std::size_t>(component[p])];
                // A component gets a region number when its first run is met. Once a new component
                // finds the region list already at the limit, full stays true, and every later
                // run, even one of a region already numbered, is left with noRegion.
                if (region == SegmentRun::noRegion && !full) {
                    full = out.regions.size() == XKDConSegments::regionLimit;
                    if (!full) {
                        region = static_cast<std::uint32_t>(out.regions.size());
                        out.regions.push_back(SegmentRegion {0, 0, 0, run.classIndex});
                    }
                }
                if (!full) {
                    run.region = region;
                    out.regions[region].area += run.length;
                }
                out.runs.push_back(run);
            }
            x = end;
        }
    }
    return out;
}

struct RandomCase
{
    int width;
    int height;
    int classes;
    int longestStretch; // pixels repeat their value for up to this many columns
    int levels = 8; // values per channel: 0, 32, .., 224 (8) or every byte (256)
};

class SegmenterAgreement : public ::testing::TestWithParam<RandomCase>
{ };

// Every image goes through an engine that classifies wide where the processor can and one held to
// the plain classification.
TEST_P(SegmenterAgreement, RandomImagesGiveThePlainRunsAndRegions)
{
    const RandomCase& c = GetParam();
    // The seed depends only on the case, so each case sees the same images on every run.
    std::mt19937 random(static_cast<unsigned>(c.width * 7919 + c.height * 31 + c.classes + c.levels));
    // step spaces the values: 32 for 8 levels (0, 32, ..., 224), and 1 for 256 levels so that
    // every byte occurs.
    const int step = 256 / c.levels;
    SegmenterEngine engines[2];
    engines[1].holdToPlainClassification(true);
    // engines[0] classifies wide exactly when the processor allows it, and engines[1] never does;
    // even rounds use the first engine and odd rounds the second, each given a new list every
    // round.
    ASSERT_EQ(engines[0].classifiesWide(), SegmenterEngine::wideClassificationAvailable());
    ASSERT_FALSE(engines[1].classifiesWide());
    for (int round = 0; round < 8; ++round) {
        // Classes over a palette of values per channel, so they overlap and leave gaps.
        SegmentList list;
        for (int k = 0; k < c.classes; ++k) {
            SegmentDescription d;
            for (int channel = 0; channel < 3; ++channel) {
                for (int v = 0; v < c.levels; ++v)
                    d.valueSet(channel).set(static_cast<std::uint8_t>(v * step), random() % 3 != 0);
                d.setChannelUsed(channel, random() % 5 != 0);
            }
            list.push_back(d);
        }
        std::unique_ptr<XKDImage> image(createWorkImage(c.width, c.height, 3, ColorFormat_t::HSV));
        std::uint8_t* pixel = image->data();
        const auto level = [&] {
            return static_cast<std::uint8_t>(random() % static_cast<unsigned>(c.levels) * static_cast<unsigned>(step));
        };
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width;) {
                const std::uint8_t value[3] = {level(), level(), level()};
                // A stretch repeats one value for 1..longestStretch pixels and ends at the row's
                // end, where the next row starts a new stretch; the pointer walks pixels packed
                // three bytes each.
                for (int n = 1 + static_cast<int>(random() % static_cast<unsigned>(c.longestStretch));
                     n > 0 && x < c.width; --n, ++x, pixel += 3)
                    std::copy(value, value + 3, pixel);
            }
        }
        SegmenterEngine& engine = engines[round % 2];
        engine.setSegments(list);
        engine.segment(*image);
        const auto& result = *static_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, "segmenter"));
        const PlainSegmentation plain = plainSegmentation(*image, list);
        // Runs must agree exactly in position, length, class and region, and regions in area and
        // class.
        ASSERT_EQ(result.runCount, static_cast<int>(plain.runs.size()));
        ASSERT_EQ(result.regionCount, static_cast<int>(plain.regions.size()));
        for (std::size_t i = 0; i < plain.runs.size(); ++i) {
            const SegmentRun &got = result.runs[i], &want = plain.runs[i];
            ASSERT_TRUE(got.x == want.x && got.y == want.y && got.length == want.length
                        && got.classIndex == want.classIndex && got.region == want.region)
                << "run " << i << " at " << want.x << "," << want.y;
        }
        for (std::size_t r = 0; r < plain.regions.size(); ++r) {
            EXPECT_EQ(result.regions[r].area, plain.regions[r].area) << "region " << r;
            EXPECT_EQ(result.regions[r].classIndex, plain.regions[r].classIndex) << "region " << r;
        }
    }
}

// Cases range from a single pixel and a one-pixel-wide column to 640-wide rows, with odd widths
// such as 17, 33, 65 and 191 and up to 32 classes.
const RandomCase randomCases[] = {
    {1, 1, 1, 1},
    {1, 40, 2, 1},
    {17, 3, 3, 1},
    {33, 29, 3, 4},
    {100, 80, 2, 12},
    {640, 24, 8, 30},
    {640, 40, 32, 3},
    {250, 120, 1, 1},
    {65, 65, 5, 64},
    // Every byte value in every channel, through each group of eight classes.
    {320, 30, 8, 2, 256},
    {191, 17, 17, 1, 256},
    {128, 20, 32, 3, 256},
    {64, 9, 9, 1, 256},
};

INSTANTIATE_TEST_SUITE_P(Random, SegmenterAgreement, ::testing::ValuesIn(randomCases),
                         [](const ::testing::TestParamInfo<RandomCase>& info) {
                             const RandomCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_"
                                 + std::to_string(c.classes) + "classes_stretch" + std::to_string(c.longestStretch)
                                 + "_levels" + std::to_string(c.levels);
                         });

} // namespace
