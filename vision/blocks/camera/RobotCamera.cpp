/*
 * Routes the robot link's camera side through an intake that reads the link's frames. receiveImage
 * falls back to the base class's pass when no camera block uses the camera, and parameters() hands
 * the robot the settings held in the hub.
 */
#include "vision/blocks/camera/RobotCamera.h"

#include "kelmariscom/KelmarisCom.h"
#include "robot/link/ComCenter.h"
#include "vision/blocks/camera/CameraCenter.h"

RobotCamera::RobotCamera(KelmarisCom& link, CameraCenter& center, CameraIntake::Pass pass)
    : frames(link), center(center), intake(frames, center, pass)
{
}

RobotCamera::~RobotCamera() = default;

int RobotCamera::numberOfUsers() const
{
    return center.numberOfUsers();
}

ComCenterCamera::Parameters RobotCamera::parameters() const
{
    const CameraParameters& chosen = *center.parameters();
    // A field-by-field copy of the hub's settings, read without the hub's lock.
    return {chosen.brightness, chosen.contrast, chosen.imageSize, chosen.imageQuality};
}

void RobotCamera::receiveImage(KelmarisCom& com, std::atomic<bool>& imageLoopActive)
{
    // Without camera blocks no frames are asked for: the plain pass only counts them.
    if (numberOfUsers() == 0) {
        ComCenterCamera::receiveImage(com, imageLoopActive);
        return;
    }
    // The link and stop flag passed in are not used here; the intake reads its own source and its
    // own stop flag.
    intake.receiveImage();
}

void RobotCamera::endImageLoop()
{
    intake.endImageLoop();
}

bool RobotCamera::LinkFrames::isConnected()
{
    return link.isConnected();
}

const CameraFrame* RobotCamera::LinkFrames::lockImage()
{
    const KelmarisImage* image = link.lockImage();
    if (!image)
        return nullptr;
    // The single frame member is refilled on every lock; its data still points into the link's
    // buffer, so it is valid only until unlockImage().
    frame.type = image->type;
    frame.width = image->width;
    frame.height = image->height;
    frame.data = image->data;
    frame.size = image->size;
    frame.tag = image->tag;
    // Records the raw data size of each frame handed on.
    lastImageSize.store(static_cast<unsigned>(image->size));
    return &frame;
}

void RobotCamera::LinkFrames::unlockImage()
{
    link.unlockImage();
}
