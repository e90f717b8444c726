/*
 * Forwards image-arrival and end-of-loop notices to the intake object.
 */
#include "vision/camera/CameraComCenterServices.h"

#include "vision/camera/CameraIntake.h"

void CameraComCenterServices::receiveImage()
{
    intake.receiveImage();
}

void CameraComCenterServices::endImageLoop()
{
    intake.endImageLoop();
}
