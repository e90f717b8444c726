#pragma once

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
    // until the hook goes; false with a message when the file is no regular file of a sane
    // size (refused unread) or no JPEG frame the camera decoder reads (in the decoder's words).
    bool install(const QString& fileName, QTextStream& err);
    // Takes "--camera FILE" out of the arguments and installs the camera; false with a message
    // when the option has no file or install() fails.
    bool takeArguments(QStringList& arguments, QTextStream& err);
    // Null until a camera was installed.
    CameraIntake* intake() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
