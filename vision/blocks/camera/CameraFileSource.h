#pragma once

#include "vision/blocks/camera/CameraFrame.h"

#include <QString>

#include <cstdint>
#include <vector>

// A camera that delivers one JPEG file as the newest frame of every intake pass.
class CameraFileSource : public CameraFrameSource
{
public:
    // False when the file is empty or cannot be read; then `reason`, when given, says why in
    // words for the user (empty for an empty file). Only a regular file of at most
    // FileOpening::pictureSizeLimit bytes is read, as jpegcheck reads: a FIFO or a device is
    // refused unread.
    bool load(const QString& fileName, QString* reason = nullptr);

    // The frame as loaded, tag 0.
    const CameraFrame& loaded() const { return frame; }

    bool isConnected() override { return !bytes.empty(); }
    const CameraFrame* lockImage() override;
    void unlockImage() override { }

private:
    std::vector<std::uint8_t> bytes;
    CameraFrame frame;
};
