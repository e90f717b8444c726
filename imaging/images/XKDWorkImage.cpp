/*
 * Pool image whose pixels come from the imaging library's allocator, at three bytes per pixel with
 * rows exactly 3 x width apart. Pool images are built here from a size index.
 */
#include "imaging/images/XKDWorkImage.h"

#include "imaging/images/ImageSizes.h"

#include "zefrim/zefrim.h"

#include <cstring>

XKDWorkImage::XKDWorkImage(int width, int height, int channels, ColorFormat_t::colorFormat_t format)
{
    m_channels = 3;
    resize(width, height, channels);
    m_colorFormat = format;
}

XKDWorkImage::~XKDWorkImage()
{
    zfmsFree(m_data);
    deleteContainers();
}

void XKDWorkImage::resize(int width, int height, int channels)
{
    // With the same size and pixels present, the buffer and containers are kept; otherwise the old
    // pixels and every container are dropped.
    if (m_data && width == m_width && height == m_height && channels == m_channels)
        return;
    zfmsFree(m_data);
    m_data = nullptr;
    deleteContainers();
    // Step and buffer count three bytes per pixel whatever channels says: 320x240 gives a 960-byte
    // step and 230400 bytes.
    m_step = 3 * width;
    m_channels = channels;
    m_width = width;
    m_height = height;
    m_data = static_cast<std::uint8_t*>(zfmsMalloc_8u(3 * width * height));
}

void XKDWorkImage::assign(const XKDImage& other)
{
    m_tag = other.tag();
    m_channels = other.channels();
    m_colorFormat = other.colorFormat();
    // resize runs before copyContainers because a size change deletes the containers; the pixel
    // copy is step x height bytes.
    resize(other.width(), other.height(), other.channels());
    copyContainers(other);
    if (m_data && other.data())
        std::memcpy(m_data, other.data(), static_cast<std::size_t>(m_step) * m_height);
}

void XKDWorkImage::setGrey(const std::uint8_t* grey)
{
    const RoiSize region {m_width, m_height};
    zfmiCopy_8u_C1C3R(grey, m_width, m_data, m_step, region);
    static constexpr std::int32_t firstChannelEverywhere[3] = {0, 0, 0};
    zfmiSwapChannels_8u_C3IR(m_data, m_step, region, firstChannelEverywhere);
}

void XKDWorkImage::swapRedBlue()
{
    static constexpr std::int32_t redBlueSwapped[3] = {2, 1, 0};
    zfmiSwapChannels_8u_C3IR(m_data, m_step, RoiSize {m_width, m_height}, redBlueSwapped);
}

XKDImage* createWorkImage(int width, int height, int channels, ColorFormat_t::colorFormat_t format)
{
    return new XKDWorkImage(width, height, channels, format);
}

XKDImage* createPoolImage(unsigned sizeIndex)
{
    int width = 0;
    int height = 0;
    // An index other than 0, 1 or 2 leaves the size at 0x0.
    imageSizeOfIndex(sizeIndex, width, height);
    return createWorkImage(width, height, 3, ColorFormat_t::RGB);
}
