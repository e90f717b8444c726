/*
 * Takes and releases pool images under the lending rule. The held handle goes out once and pool
 * copies after that, and store or the destructor releases an image only when nobody took it.
 */
#include "programs/model/ImageLending.h"

#include "imaging/images/ImagePool.h"

ImageLending::~ImageLending()
{
    releaseUntaken();
}

ImageHandle ImageLending::take()
{
    if (m_handle.isNone())
        return m_handle;
    // The first take returns the handle itself, and the second and third get pool copies.
    if (++m_takeCount == 1)
        return m_handle;
    ImagePool* pool = ImagePool::global();
    return pool ? pool->copy(m_handle) : ImageHandle();
}

void ImageLending::store(const ImageHandle& handle)
{
    releaseUntaken();
    m_handle = handle;
    m_takeCount = 0;
}

void ImageLending::drop()
{
    store(ImageHandle());
}

void ImageLending::releaseUntaken()
{
    if (m_takeCount != 0 || m_handle.isNone())
        return;
    if (ImagePool* pool = ImagePool::global())
        pool->release(m_handle);
}
