/*
 * Turns camera frames into pool images, one pass at a time. receiveImage locks the source's newest
 * frame, drops the previous frame's untaken images, then either decodes a JPEG once into one image
 * per format the hub reports as requested or copies a raw RGB frame, and unlocks the source.
 * image() then lends those images out: the first taker gets the stored handle under WaitsForFrame,
 * everyone else a pool copy. The static current pointer and frame size are what camera blocks and
 * the frequency display read.
 */
#include "vision/blocks/camera/CameraIntake.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/ImageSizes.h"
#include "imaging/images/XKDWorkImage.h"
#include "programs/engine/PerformanceTimer.h"
#include "vision/blocks/camera/CameraCenter.h"

#include <cstring>
#include <vector>

std::atomic<int> CameraIntake::frameSize {0};
std::atomic<CameraIntake*> CameraIntake::currentIntake {nullptr};

namespace {

// 50 ms would hold a 25 frames-per-second camera to 20; 10 ms keeps up with it.
constexpr unsigned pollMilliseconds = 10;

// Any format other than the three listed decodes as RGB.
int outputCode(ColorFormat_t::colorFormat_t format)
{
    switch (format) {
    case ColorFormat_t::YCbCr: return JpegOutputTarget::YCbCr;
    case ColorFormat_t::HSV: return JpegOutputTarget::HSV;
    case ColorFormat_t::HLS: return JpegOutputTarget::HLS;
    default: return JpegOutputTarget::RGB;
    }
}

} // namespace

CameraIntake::CameraIntake(CameraFrameSource& source, CameraCenter& center, Pass pass)
    : source(source), center(center), pass(pass)
{
    // The intake constructed last becomes current, replacing any earlier one.
    currentIntake.store(this);
}

CameraIntake::~CameraIntake()
{
    CameraIntake* self = this;
    // Clears the pointer only if it still points here, so destroying an older intake leaves a
    // newer one current.
    currentIntake.compare_exchange_strong(self, nullptr);
    dropFrameImages();
}

void CameraIntake::receiveImage()
{
    // A stop is taken by the wait it ends, never overwritten: one that came just before this
    // call ends it at once.
    while (imageLoopActive.exchange(true)) {
        if (!source.isConnected())
            break;
        const CameraFrame* frame = source.lockImage();
        if (!frame) {
            // Returning here keeps the last frame's images in place, so later image() calls still
            // copy them.
            if (pass == Pass::KeepsLastFrame)
                return;
            PerformanceTimer::sleep(pollMilliseconds);
            continue;
        }
        // The size is stored before the type check, so frames of an unknown type still reach the
        // display.
        frameSize.store(frame->size);
        // The old frame's images go before new ones are made; taken ones stay with their takers.
        dropFrameImages();
        if (frame->type == CameraFrame::Jpeg || frame->type == CameraFrame::RawRgb) {
            if (frame->type == CameraFrame::Jpeg)
                decodeJpegImage(*frame);
            else
                storeRawImage(*frame);
            source.unlockImage();
            return;
        }
        // A frame of an unknown type is unlocked and skipped, and the loop waits for the next one.
        source.unlockImage();
    }
    // After a stop or a lost connection no old images are left behind.
    dropFrameImages();
}

// Images nobody took go back to the pool; taken ones belong to their takers.
void CameraIntake::dropFrameImages()
{
    ImagePool* pool = ImagePool::global();
    for (auto& [format, frameImage] : frameImages) {
        if (frameImage.takeCount == 0 && pool)
            pool->release(frameImage.handle);
    }
    frameImages.clear();
}

// Under WaitsForFrame the first call raises takeCount from 0 to 1 and hands over the stored
// handle; the second raises it to 2 and gets a copy. Under KeepsLastFrame takeCount stays 0, so
// every caller gets a copy and the original goes back to the pool on the next drop.
ImageHandle CameraIntake::image(ColorFormat_t::colorFormat_t format)
{
    const auto found = frameImages.find(format);
    if (found == frameImages.end())
        return ImageHandle {ImageSizes::noImage, 0};
    FrameImage& frameImage = found->second;
    if (frameImage.handle.isNone())
        return frameImage.handle;
    if (pass == Pass::WaitsForFrame && ++frameImage.takeCount == 1)
        return frameImage.handle;
    ImagePool* pool = ImagePool::global();
    return pool ? pool->copy(frameImage.handle) : ImageHandle();
}

void CameraIntake::decodeJpegImage(const CameraFrame& frame)
{
    ImagePool* pool = ImagePool::global();
    // If the decoder refuses the data, the frame has no images, since the previous ones were
    // already dropped.
    if (!pool || !jpegDecoder.setSource(frame.data, frame.size))
        return;
    int width = 0;
    int height = 0;
    jpegDecoder.size(width, height);
    const unsigned sizeIndex = imageSizeIndex(static_cast<unsigned>(width), height);
    // The pool has no images of any other size.
    if (sizeIndex == ImageSizes::noImage)
        return;
    std::vector<JpegOutputTarget> targets;
    // Each image is entered in frameImages before decoding, so a failed decode below can return
    // all of them to the pool.
    for (const ColorFormat_t::colorFormat_t format : center.requestedFormats()) {
        const ImageHandle handle = pool->acquire(sizeIndex);
        frameImages[format] = FrameImage {handle, 0};
        XKDImage* image = pool->image(handle);
        image->setColorFormat(format);
        image->setTag(frame.tag);
        // Each target's capacity is the pool image's width × height × channels, in the format's
        // output code.
        targets.push_back({image->data(), image->width() * image->height() * image->channels(), outputCode(format)});
    }
    // With no format requested nothing is decoded.
    if (targets.empty())
        return;
    const bool handedOver = jpegDecoder.setOutputs(targets);
    // A refused hand-over gets a status that is neither 0 nor -3, so its images are dropped.
    const int status = handedOver ? jpegDecoder.decodeStatus() : -5;
    // A truncated frame shows what arrived; anything else would show an earlier frame's pixels.
    const bool shown = status == 0 || (status == -3 && jpegDecoder.targetsWritten());
    if (!shown)
        dropFrameImages();
}

void CameraIntake::storeRawImage(const CameraFrame& frame)
{
    ImagePool* pool = ImagePool::global();
    const bool large = frame.width == 640 && frame.height == 480;
    const bool small = frame.width == 320 && frame.height == 240;
    // Only 640×480 or 320×240 frames carrying exactly 3 bytes per pixel are stored; for example,
    // 320×240 needs a size of 230400.
    if (!pool || !frame.data || (!large && !small) || frame.width * frame.height * 3 != frame.size)
        return;
    // Pool size index 1 for 640×480, 0 for 320×240.
    const ImageHandle handle = pool->acquire(large ? 1 : 0);
    frameImages[ColorFormat_t::RGB] = FrameImage {handle, 0};
    XKDImage* image = pool->image(handle);
    image->setColorFormat(ColorFormat_t::RGB);
    std::memcpy(image->data(), frame.data, static_cast<std::size_t>(frame.size));
    image->setTag(frame.tag);
}
