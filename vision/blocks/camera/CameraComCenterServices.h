#pragma once

#include "programs/engine/ComCenterServices.h"

class CameraIntake;

// The engine's robot-link services with the camera side taken from an intake of its own: for
// headless runs that feed camera frames without the robot's camera. The robot exchange and the
// engine's events stay with the services it stands in front of (the robot link's, or the
// do-nothing ones).
class CameraComCenterServices : public ComCenterServices
{
public:
    CameraComCenterServices(CameraIntake& intake, ComCenterServices& robot) : intake(intake), robot(robot) { }

    void exchangeIo() override;
    void receiveImage() override;
    void endImageLoop() override;
    QObject* eventReceiver() const override;

private:
    CameraIntake& intake;
    ComCenterServices& robot;
};
