/*
 * Forwards each service call: receiving images and ending the image loop go to the intake, the I/O
 * exchange and the event receiver go to the wrapped robot services.
 */
#include "vision/blocks/camera/CameraComCenterServices.h"

#include "vision/blocks/camera/CameraIntake.h"

void CameraComCenterServices::exchangeIo()
{
    robot.exchangeIo();
}

void CameraComCenterServices::receiveImage()
{
    intake.receiveImage();
}

void CameraComCenterServices::endImageLoop()
{
    intake.endImageLoop();
}

QObject* CameraComCenterServices::eventReceiver() const
{
    return robot.eventReceiver();
}
