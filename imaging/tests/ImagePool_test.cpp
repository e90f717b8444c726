// Image pool: lending by handle, growth, copies and the holder's handle convention.
#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDConMultiPoints.h"
#include "imaging/images/XKDImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ImagePool, TenImagesPerClassThenGrowsByOne)
{
    ImagePool pool;
    // Every size class starts with ten images, and the first ten acquires from class 0 hand them
    // out in slot order, 0 to 9.
    for (unsigned i = 0; i < ImageSizes::classCount; ++i)
        EXPECT_EQ(pool.imageCount(i), 10);
    for (std::uint32_t slot = 0; slot < 10; ++slot)
        EXPECT_EQ(pool.acquire(0).slot, slot);
    // With all ten lent, the eleventh acquire grows class 0 by exactly one image, slot 10, sized
    // like the class's others (320 wide for class 0).
    const ImageHandle eleventh = pool.acquire(0);
    EXPECT_EQ(eleventh.slot, 10u);
    EXPECT_EQ(pool.imageCount(0), 11);
    EXPECT_EQ(pool.inUseCount(0), 11);
    EXPECT_EQ(pool.image(eleventh)->width(), 320);
}

TEST(ImagePool, LowestFreeSlotFirst)
{
    ImagePool pool;
    ImageHandle handles[10];
    for (ImageHandle& h : handles)
        h = pool.acquire(1);
    // Slot 7 is released before slot 3, yet acquire picks the lowest free slot, so 3 comes back
    // first and 7 after it.
    pool.release(handles[7]);
    pool.release(handles[3]);
    EXPECT_EQ(pool.acquire(1).slot, 3u);
    EXPECT_EQ(pool.acquire(1).slot, 7u);
}

TEST(ImagePool, ReleaseMakesTheHandleNoneAndKeepsItsSlot)
{
    ImagePool pool;
    ImageHandle handle = pool.acquire(2);
    pool.acquire(2);
    ImageHandle second = pool.acquire(2);
    pool.image(second)->setTag(5);
    // Release turns the caller's handle into the none handle by setting sizeIndex to 4 while
    // leaving slot 2; releasing that none handle again changes no count, so two of the three stay
    // lent.
    pool.release(second);
    EXPECT_EQ(second.sizeIndex, 4u);
    EXPECT_EQ(second.slot, 2u);
    pool.release(second); // again: nothing
    EXPECT_EQ(pool.inUseCount(2), 2);
    EXPECT_EQ(pool.image(second), nullptr);
    // The released image can still be reached through a handle to its slot, and its tag of 5 reads
    // 0 afterwards.
    EXPECT_EQ(pool.image(ImageHandle {2, 2})->tag(), 0u);
    (void)handle;
}

TEST(ImagePool, NoSizeClassIsRefused)
{
    ImagePool pool;
    // Index 3 has no size class, like 4 and 99, so acquire gives a none handle; copy of a none
    // handle returns it unchanged.
    for (unsigned index : {3u, 4u, 99u}) {
        const ImageHandle handle = pool.acquire(index);
        EXPECT_TRUE(handle.isNone()) << index;
    }
    const ImageHandle none {4, 6};
    EXPECT_EQ(pool.copy(none), (ImageHandle {4, 6}));
    EXPECT_EQ(pool.image(none), nullptr);
}

TEST(ImagePool, CopyOfAFullClassGrowsAndCopiesEverything)
{
    ImagePool pool;
    ImageHandle handles[10];
    for (ImageHandle& h : handles)
        h = pool.acquire(0);
    XKDImage* source = pool.image(handles[4]);
    std::memset(source->data(), 0x5A, 320 * 240 * 3);
    source->setTag(77);
    source->setColorFormat(ColorFormat_t::HSV);
    static_cast<XKDConMultiPoints*>(source->container(XKDContainer::MultiPoints, "line"))->points.push_back(3);
    // The class is full, so copy grows it to slot 10 and carries over pixels, tag, colour format
    // and containers.
    const ImageHandle copy = pool.copy(handles[4]);
    EXPECT_EQ(copy, (ImageHandle {0, 10}));
    XKDImage* target = pool.image(copy);
    EXPECT_EQ(target->tag(), 77u);
    EXPECT_EQ(target->colorFormat(), ColorFormat_t::HSV);
    EXPECT_EQ(std::memcmp(target->data(), source->data(), 320 * 240 * 3), 0);
    auto* points = static_cast<XKDConMultiPoints*>(target->findContainer(XKDContainer::MultiPoints, "line"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->points, std::vector<std::uint32_t> {3});
}

TEST(ImagePool, ImagesStayPutWhileTheClassGrows)
{
    ImagePool pool;
    const ImageHandle first = pool.acquire(1);
    XKDImage* image = pool.image(first);
    // Forty more acquires grow class 1 well past ten, yet the first image keeps its address.
    for (int i = 0; i < 40; ++i)
        pool.acquire(1);
    EXPECT_EQ(pool.image(first), image);
}

} // namespace
