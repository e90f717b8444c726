/*
 * Forwards each public KelmarisCom call to its Private part: callbacks to LinkCallbacks,
 * connecting, closing and exchanges to the connection's thread, sensor and motor values to
 * RobotData, and images to FrameStore.
 */
#include "kelmariscom/KelmarisCom.h"

#include "kelmariscom/src/LinkConnection.h"

KelmarisCom::KelmarisCom() : d(std::make_unique<Private>())
{
}

KelmarisCom::~KelmarisCom()
{
    // shutDown disables the callbacks first, then closes and joins the connection's thread;
    // ~Private calls it again with nothing left to join.
    d->shutDown();
}

void KelmarisCom::setErrorCallback(ErrorCallback callback, void* user)
{
    d->callbacks.setError(callback, user);
}

void KelmarisCom::setConnectedCallback(Callback callback, void* user)
{
    d->callbacks.setConnected(callback, user);
}

void KelmarisCom::setConnectionClosedCallback(Callback callback, void* user)
{
    d->callbacks.setClosed(callback, user);
}

void KelmarisCom::setKelmarisInfoReceivedCallback(Callback callback, void* user)
{
    d->callbacks.setInfo(callback, user);
}

KelmarisComState::kelmarisComState_t KelmarisCom::state() const
{
    return d->state();
}

bool KelmarisCom::init(bool enable)
{
    // Only reports whether a connection could start: true when enable is set and the link is idle;
    // nothing is changed.
    return enable && d->state() == KelmarisComState::Idle;
}

void KelmarisCom::connectToHost(std::string host)
{
    // Ignored unless idle; any failure, including an unusable address, is reported later through
    // the error callback from the connection's thread.
    d->connectToHost(host);
}

void KelmarisCom::close()
{
    // Returns once the connection's thread is joined, except from that thread's own callback,
    // where the thread is detached.
    d->close();
}

bool KelmarisCom::isConnected() const
{
    return d->state() == KelmarisComState::Connected;
}

void KelmarisCom::setShutdown()
{
    // Sends a Shutdown frame only while connected; otherwise nothing happens.
    d->sendShutdown();
}

KelmarisInfo KelmarisCom::kelmarisInfo() const
{
    return d->data.info();
}

unsigned KelmarisCom::imagePort() const
{
    return d->imagePort.load();
}

void KelmarisCom::setImagePort(unsigned port)
{
    // Ports above 65535 are ignored; the next connection's image server listens on this port, 0
    // meaning any free port.
    if (port <= 65535)
        d->imagePort.store(port);
}

unsigned KelmarisCom::timeout() const
{
    // The silence time-out of 2000 ms after which a quiet robot ends the connection.
    return Private::silenceTimeoutMs;
}

void KelmarisCom::stopAsyncCommunication()
{
    // Waits for an own exchange already under way, so every later request is the caller's.
    d->setAsyncCommunication(false);
}

void KelmarisCom::startAsyncCommunication()
{
    d->setAsyncCommunication(true);
}

bool KelmarisCom::receiveIoStatus(bool wait)
{
    // False when not connected or the send failed; with wait, also false when no matching status
    // arrived within 8 ms. Also hands this thread's scheduling to the connection's thread.
    return d->exchange(wait);
}

void KelmarisCom::setImageRequest(bool on)
{
    // Read each time a request is built.
    d->imageRequest.store(on);
}

unsigned KelmarisCom::serialLineFrequency() const
{
    return d->data.serialLineFrequency();
}

unsigned KelmarisCom::numDigitalInput() const
{
    return d->data.counts().digitalInputs;
}

bool KelmarisCom::digitalInput(std::string name) const
{
    return d->data.digitalInput(name);
}

void KelmarisCom::setDigitalOutput(std::string name, bool on)
{
    d->data.setDigitalOutput(name, on);
}

unsigned KelmarisCom::numADC() const
{
    return d->data.counts().analogInputs;
}

float KelmarisCom::analogInput(unsigned index) const
{
    return d->data.analogInput(index);
}

bool KelmarisCom::bumper() const
{
    return d->data.bumper();
}

float KelmarisCom::voltageBatt1plus2() const
{
    return d->data.battery();
}

float KelmarisCom::current() const
{
    return d->data.current();
}

unsigned KelmarisCom::numDistanceSensors() const
{
    return d->data.counts().distanceSensors;
}

float KelmarisCom::distance(unsigned sensor) const
{
    return d->data.distance(sensor);
}

unsigned KelmarisCom::numMotors() const
{
    return d->data.counts().motors;
}

void KelmarisCom::setBrake(unsigned motor, bool on)
{
    // Brake and reset travel as command values of 1.0 or 0.0.
    d->data.setMotorCommand(KelmarisProtocol::Brake, motor, on ? 1.0f : 0.0f);
}

void KelmarisCom::addVelocity(unsigned motor, float rpm, float priority)
{
    d->data.setMotorCommand(KelmarisProtocol::Velocity, motor, rpm, priority);
}

void KelmarisCom::setKp(unsigned motor, float kp)
{
    d->data.setMotorCommand(KelmarisProtocol::Kp, motor, kp);
}

void KelmarisCom::setKi(unsigned motor, float ki)
{
    d->data.setMotorCommand(KelmarisProtocol::Ki, motor, ki);
}

void KelmarisCom::setKd(unsigned motor, float kd)
{
    d->data.setMotorCommand(KelmarisProtocol::Kd, motor, kd);
}

void KelmarisCom::resetPosition(unsigned motor, bool reset)
{
    d->data.setMotorCommand(KelmarisProtocol::ResetPosition, motor, reset ? 1.0f : 0.0f);
}

float KelmarisCom::actualVelocity(unsigned motor) const
{
    return d->data.motor(motor).velocity;
}

int KelmarisCom::position(unsigned motor) const
{
    return d->data.motor(motor).position;
}

int KelmarisCom::adc(std::string name) const
{
    return d->data.motorCurrent(name);
}

NorthStarReadings KelmarisCom::northStarReadings() const
{
    return d->data.northStar();
}

void KelmarisCom::setNorthStarCommand(const NorthStarCommand& command)
{
    d->data.setNorthStarCommand(command);
}

KelmarisCameraParameters KelmarisCom::cameraParameters() const
{
    return d->data.cameraParameters();
}

void KelmarisCom::setCameraParameters(const KelmarisCameraParameters& parameters)
{
    // Ignored unless connected; otherwise stores the parameters and sends them at once.
    d->sendCameraParameters(parameters);
}

const KelmarisImage* KelmarisCom::lockImage()
{
    // Null when no new frame arrived or one is still lent; each non-null result must be given back
    // with unlockImage before the next frame can be lent.
    return d->frames.lock();
}

void KelmarisCom::unlockImage()
{
    d->frames.unlock();
}
