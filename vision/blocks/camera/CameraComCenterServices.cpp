#include "vision/blocks/camera/CameraComCenterServices.h"

#include "vision/blocks/camera/CameraIntake.h"

void CameraComCenterServices::receiveImage()
{
    intake.receiveImage();
}

void CameraComCenterServices::endImageLoop()
{
    intake.endImageLoop();
}
