#include "tools/kdwrun/CameraHook.h"

#include "imaging/images/ImagePool.h"
#include "imaging/jpeg/JpegFrameDecoder.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraComCenterServices.h"
#include "vision/blocks/camera/CameraFileSource.h"
#include "vision/blocks/camera/CameraIntake.h"

struct CameraHook::Parts
{
    std::unique_ptr<ImagePool> pool;
    CameraFileSource source;
    std::unique_ptr<CameraIntake> intake;
    std::unique_ptr<CameraComCenterServices> services;
};

CameraHook::CameraHook() : parts(std::make_unique<Parts>())
{
}

CameraHook::~CameraHook()
{
    if (!parts->services)
        return;
    ComCenterServices::install(nullptr);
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
    const QString fileName = arguments.at(at + 1);
    arguments.remove(at, 2);
    return install(fileName, err);
}

bool CameraHook::install(const QString& fileName, QTextStream& err)
{
    JpegFrameDecoder check;
    QString reason;
    if (!parts->source.load(fileName, &reason)
        || !check.setSource(parts->source.loaded().data, parts->source.loaded().size)) {
        err << "kdwrun: cannot read camera frame " << fileName << (reason.isEmpty() ? QString() : ": " + reason)
            << Qt::endl;
        return false;
    }
    if (!ImagePool::global()) {
        parts->pool = std::make_unique<ImagePool>();
        ImagePool::setGlobal(parts->pool.get());
    }
    parts->intake = std::make_unique<CameraIntake>(parts->source, CameraCenter::current());
    parts->services = std::make_unique<CameraComCenterServices>(*parts->intake);
    ComCenterServices::install(parts->services.get());
    return true;
}

CameraIntake* CameraHook::intake() const
{
    return parts->intake.get();
}
