/*
 * Translates between width-height pairs and size indices 0 to 2 by searching one table that holds
 * the three pool sizes.
 */
#include "imaging/images/ImageSizes.h"

namespace {
struct Size
{
    unsigned width;
    int height;
};
constexpr Size sizes[ImageSizes::classCount] = {{320, 240}, {640, 480}, {384, 288}};
} // namespace

unsigned imageSizeIndex(unsigned width, int height)
{
    for (unsigned i = 0; i < ImageSizes::classCount; ++i) {
        if (sizes[i].width == width && sizes[i].height == height)
            return i;
    }
    // A size missing from the table, such as 800x600, gives noImage.
    return ImageSizes::noImage;
}

void imageSizeOfIndex(unsigned sizeIndex, int& width, int& height)
{
    if (sizeIndex >= ImageSizes::classCount)
        return;
    width = static_cast<int>(sizes[sizeIndex].width);
    height = sizes[sizeIndex].height;
}
