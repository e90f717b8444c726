/*
 * Owns one ImageSubPool per size class, each created with initialCount images, and deletes them on
 * destruction. Handles name images by size class and slot. A single mutex guards all sub-pools in
 * acquire, release, copy, image and the counters. imageLocked expects that lock to be held
 * already. The pointer returned by image is used after the lock is gone. global returns whatever
 * setGlobal last stored, and null before that.
 */
#include "imaging/images/ImagePool.h"

#include "imaging/images/ImageSubPool.h"
#include "imaging/images/XKDImage.h"

#include <atomic>

namespace {
std::atomic<ImagePool*> globalPool {nullptr};
}

ImagePool::ImagePool()
{
    for (unsigned i = 0; i < ImageSizes::classCount; ++i)
        subPools[i] = new ImageSubPool(i, initialCount);
}

ImagePool::~ImagePool()
{
    for (ImageSubPool* sub : subPools)
        delete sub;
}

ImageHandle ImagePool::acquire(unsigned sizeIndex)
{
    // A size class out of range gives a none handle instead of an image.
    if (sizeIndex >= ImageSizes::classCount)
        return ImageHandle();
    const std::lock_guard lock(mutex);
    return ImageHandle {sizeIndex, subPools[sizeIndex]->acquire()};
}

void ImagePool::release(ImageHandle& handle)
{
    if (handle.isNone())
        return;
    const std::lock_guard lock(mutex);
    if (XKDImage* image = imageLocked(handle))
        image->clear();
    subPools[handle.sizeIndex]->setFree(handle.slot);
    // Marking the caller's handle as none makes a second release of it return early.
    handle.sizeIndex = ImageSizes::noImage;
}

ImageHandle ImagePool::copy(const ImageHandle& handle)
{
    // Copying a none handle gives a none handle with the same slot.
    if (handle.isNone())
        return ImageHandle {ImageSizes::noImage, handle.slot};
    const std::lock_guard lock(mutex);
    const XKDImage* source = imageLocked(handle);
    if (!source)
        return ImageHandle {ImageSizes::noImage, handle.slot};
    // The copy gets a fresh slot in the same size class and takes the source's contents.
    const ImageHandle target {handle.sizeIndex, subPools[handle.sizeIndex]->acquire()};
    imageLocked(target)->assign(*source);
    return target;
}

XKDImage* ImagePool::image(const ImageHandle& handle)
{
    if (handle.isNone())
        return nullptr;
    const std::lock_guard lock(mutex);
    return imageLocked(handle);
}

// The caller must hold the mutex.
XKDImage* ImagePool::imageLocked(const ImageHandle& handle) const
{
    return handle.isNone() ? nullptr : subPools[handle.sizeIndex]->image(handle.slot);
}

int ImagePool::imageCount(unsigned sizeIndex) const
{
    if (sizeIndex >= ImageSizes::classCount)
        return 0;
    const std::lock_guard lock(mutex);
    return subPools[sizeIndex]->count();
}

int ImagePool::inUseCount(unsigned sizeIndex) const
{
    if (sizeIndex >= ImageSizes::classCount)
        return 0;
    const std::lock_guard lock(mutex);
    return subPools[sizeIndex]->inUseCount();
}

ImagePool* ImagePool::global()
{
    return globalPool.load();
}

void ImagePool::setGlobal(ImagePool* pool)
{
    // Only the pointer is stored; the pool is not deleted here.
    globalPool.store(pool);
}
