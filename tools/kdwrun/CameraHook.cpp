#include "tools/kdwrun/CameraHook.h"

#include "imaging/images/ImagePool.h"
#include "imaging/jpeg/CJPEGDecoder.h"
#include "imaging/jpeg/JpegOutputTarget.h"
#include "tools/common/ToolMessages.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraComCenterServices.h"
#include "vision/blocks/camera/CameraFileSource.h"
#include "vision/blocks/camera/CameraIntake.h"

#include <cstdint>
#include <vector>

namespace {

struct FrameSize
{
    int width;
    int height;
};

// The sizes the camera delivers, one for each of its image-size settings.
constexpr FrameSize cameraSizes[] = {{320, 240}, {640, 480}};

// Why a frame of that size is none the camera delivers; empty when it is one.
QString sizeProblem(int width, int height)
{
    for (const FrameSize& size : cameraSizes) {
        if (size.width == width && size.height == height)
            return QString();
    }
    return QStringLiteral("%1 x %2 pixels, where the camera delivers %3")
        .arg(width)
        .arg(height)
        .arg(CameraHook::deliveredSizes());
}

// Decodes the whole frame as the camera intake has it decoded, into one RGB image; the
// decoder's status.
int decodeStatus(CJPEGDecoder& decoder, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    decoder.SetOutputTargets({{pixels.data(), static_cast<int>(pixels.size()), JpegOutputTarget::RGB}}, width * 3,
                             width, height, 3, 8);
    return decoder.DecodeFrame();
}

// Why the frame is none the camera delivers and its decoder takes whole, in the decoder's
// words where it fails and in jpegcheck's where it is no JPEG at all; empty when it is one. The
// size is looked at before the decode, so a huge frame is refused without its pixels being made.
QString frameProblem(const CameraFrame& frame)
{
    if (const char* notJpeg = toolmessages::jpegStartProblem(frame.data, static_cast<std::size_t>(frame.size)))
        return QString::fromLatin1(notJpeg);
    CJPEGDecoder decoder;
    decoder.AttachSource(frame.data, frame.size);
    int width = 0, height = 0, components = 0, colour = 0, sampling = 0, precision = 0;
    int status = decoder.ReadFrameHeader(width, height, components, colour, sampling, precision);
    if (status != 0)
        return QString::fromLatin1(toolmessages::jpegStatus(status));
    if (components != 1 && components != 3)
        return QStringLiteral("%1 colour components, where a camera frame has 1 or 3").arg(components);
    if (const QString problem = sizeProblem(width, height); !problem.isEmpty())
        return problem;
    status = decodeStatus(decoder, width, height);
    return status == 0 ? QString() : QString::fromLatin1(toolmessages::jpegStatus(status));
}

} // namespace

struct CameraHook::Parts
{
    std::unique_ptr<ImagePool> pool;
    CameraFileSource source;
    std::unique_ptr<CameraIntake> intake;
    std::unique_ptr<CameraComCenterServices> services;
    ComCenterServices* previous = nullptr;
};

QString CameraHook::deliveredSizes()
{
    QStringList sizes;
    for (const FrameSize& size : cameraSizes)
        sizes << QStringLiteral("%1 x %2").arg(size.width).arg(size.height);
    return sizes.join(QLatin1String(" or "));
}

CameraHook::CameraHook() : parts(std::make_unique<Parts>())
{
}

CameraHook::~CameraHook()
{
    if (!parts->services)
        return;
    ComCenterServices::install(parts->previous);
    parts->intake.reset(); // gives its untaken images back while the pool still exists
    if (parts->pool && ImagePool::global() == parts->pool.get())
        ImagePool::setGlobal(nullptr);
}

bool CameraHook::takeArguments(QStringList& arguments, QTextStream& err)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--camera"));
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size()) {
        err << "kdwrun: --camera needs a JPEG file" << Qt::endl;
        return false;
    }
    const toolcommandline::FileArgument frame = toolcommandline::fileArgument(arguments.at(at + 1));
    arguments.remove(at, 2);
    return install(frame, err);
}

bool CameraHook::install(const toolcommandline::FileArgument& frame, QTextStream& err)
{
    QString reason;
    // An empty file is read without a reason; the frame's check refuses it as no JPEG.
    if (parts->source.load(frame.absolute, &reason) || reason.isEmpty())
        reason = frameProblem(parts->source.loaded());
    if (!reason.isEmpty()) {
        err << "kdwrun: cannot read camera frame " << frame.typed << ": " << reason << Qt::endl;
        return false;
    }
    if (!ImagePool::global()) {
        parts->pool = std::make_unique<ImagePool>();
        ImagePool::setGlobal(parts->pool.get());
    }
    parts->intake = std::make_unique<CameraIntake>(parts->source, CameraCenter::current());
    // In front of the robot link's services when a robot is connected, which keep the exchange.
    parts->previous = &ComCenterServices::current();
    parts->services = std::make_unique<CameraComCenterServices>(*parts->intake, *parts->previous);
    ComCenterServices::install(parts->services.get());
    return true;
}

CameraIntake* CameraHook::intake() const
{
    return parts->intake.get();
}
