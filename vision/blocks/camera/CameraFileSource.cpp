/*
 * Reads one JPEG file into bytes it owns and serves them as the same frame on every lock, with the
 * tag counting the passes.
 */
#include "vision/blocks/camera/CameraFileSource.h"

#include "platform/FileOpening.h"

bool CameraFileSource::load(const QString& fileName, QString* reason)
{
    QByteArray content;
    QString why;
    const bool read = FileOpening::readRegularFile(fileName, FileOpening::pictureSizeLimit, content, why);
    if (reason)
        *reason = why;
    bytes.assign(content.begin(), content.end());
    // The frame points into `bytes`, so it stays valid until the next load replaces them.
    frame = CameraFrame {CameraFrame::Jpeg, 0, 0, bytes.data(), static_cast<int>(bytes.size()), 0};
    // A read that succeeded but gave no bytes still counts as a failure.
    return read && !bytes.empty();
}

const CameraFrame* CameraFileSource::lockImage()
{
    ++frame.tag; // one frame per pass, numbered
    return bytes.empty() ? nullptr : &frame;
}
