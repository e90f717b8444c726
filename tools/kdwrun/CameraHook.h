#pragma once

#include "tools/common/ToolCommandLine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class CameraIntake;

// kdwrun --camera FILE.jpg: feeds FILE as the camera frame of every image cycle through the
// camera intake, so programs with camera and vision blocks run without a robot's camera; a
// connected robot keeps its exchange.
class CameraHook
{
public:
    CameraHook();
    ~CameraHook();

    // Installs the camera with that frame in front of the robot-link services installed now,
    // until the hook goes; false with a message naming the file as typed when it is no regular
    // file of a sane size (refused unread), no JPEG at all (one that does not start with the
    // start-of-image marker), no JPEG frame the camera decoder decodes whole (in the decoder's
    // words), or a frame of a size the camera does not deliver.
    bool install(const toolcommandline::FileArgument& frame, QTextStream& err);
    // Takes "--camera FILE" out of the arguments and installs the camera; false with a message
    // when the option has no file or install() fails.
    bool takeArguments(QStringList& arguments, QTextStream& err);
    // The frame sizes the camera delivers, in words ("320 x 240 or 640 x 480").
    static QString deliveredSizes();
    // Null until a camera was installed.
    CameraIntake* intake() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
