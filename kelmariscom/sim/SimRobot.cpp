/*
 * Runs a simulated robot on threads that share one State under a single mutex: an acceptor that
 * takes TCP clients, a physics loop that turns motor speeds into wheel positions and a world pose,
 * and for each client a Session with a control thread and an image thread. The control thread
 * greets the client, then answers each I/O request by applying its commands and the script and
 * replying with a status built from State. The image thread connects back to the port named in the
 * client's hello and streams rendered frames. Only one session lives at a time, and sessions are
 * destroyed outside the lock because ending one joins threads that take it.
 */
#include "kelmariscom/sim/SimRobot.h"

#include "kelmariscom/NorthStarCommand.h"
#include "kelmariscom/sim/CameraScene.h"
#include "kelmariscom/src/Protocol.h"
#include "kelmariscom/src/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

using namespace KelmarisProtocol;
using KelmarisSocket::FrameChannel;
using KelmarisSocket::nowMs;

namespace {

constexpr int pollMs = 20;
constexpr int tickMs = 10;
// How long a new client waits for the last one to be gone: well inside the link's 2000 ms
// silence time-out, so that a second client hears "in use" before it gives up on silence.
constexpr int reconnectGraceMs = 500;
constexpr unsigned serialLineHz = 100;
constexpr double pi = 3.14159265358979323846;
// The omni drive's geometry, as the drive block computes it.
constexpr double sqrt3 = 1.7320507764816284;
constexpr double rpmPerMmPerS = 3.819718577777444;
constexpr double wheelCircle = 785.3981749999999;

// One wheel: setRpm and lastVelocityMs come from the last velocity command, actualRpm is what
// status reports and simulate recomputes each tick, and a scriptedAdc below 0 lets status derive
// the current from speed.
struct Motor
{
    float setRpm = 0.0f;
    float priority = 0.0f;
    long long lastVelocityMs = 0;
    bool brake = false;
    float kp = 0.0f, ki = 0.0f, kd = 0.0f;
    double position = 0.0; // wheel degrees
    float actualRpm = 0.0f;
    int scriptedAdc = -1;
};

} // namespace

// The state all threads share, guarded by lock; changed is notified when exchanges,
// clientConnected, shutdown or a session's end change, so the wait methods and the acceptor can
// re-check their conditions.
struct SimRobot::State
{
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    bool digitalInputs[8] = {};
    float analogInputs[8] = {};
    float distances[9] = {};
    bool bumper = false;
    float battery = 12.4f;
    float current = 0.8f;
    bool digitalOutputs[8] = {};
    bool relays[2] = {};
    Motor motors[motorCount];
    Pose pose;
    NorthStarCommand northStar;
    KelmarisCameraParameters camera;
    std::string info =
        "iod: 412\ncamd: 412\nserd: 412\ncom: 412\nhardware: 1\n\nSimulated camera, 25 frames per second.";
    bool passive = false;
    bool paused = false;
    bool shutdown = false;
    bool imageRequest = false;
    std::vector<std::string> log;
    std::size_t exchanges = 0;
    SimScript script;
    LogSink sink;
    std::unique_ptr<Session> session;
    bool clientConnected = false;
    std::uint32_t ticks = 0;

    void applyScript();
    void apply(const Command& command);
    StatusMessage status(std::uint32_t sequence) const;
};

// Sets the sensor values of every entry due at the current exchange, mapped through the repeat
// period; values then hold until a later entry overwrites them. With REPEAT 50 and 120 exchanges
// done, entries at @20 apply.
void SimRobot::State::applyScript()
{
    const std::size_t now = script.scriptExchange(exchanges);
    for (const SimScript::Entry& entry : script.entries()) {
        if (entry.exchange != now)
            continue;
        // The unsigned cast turns a negative index into a huge one, so the range checks below drop
        // it as they drop too high ones; unknown names are ignored.
        const auto i = static_cast<unsigned>(entry.index);
        const float v = static_cast<float>(entry.value);
        if (entry.name == "DI" && i < 8)
            digitalInputs[i] = v >= 0.5f;
        else if (entry.name == "ADC" && i < 8)
            analogInputs[i] = v;
        else if (entry.name == "DIST" && i >= 1 && i <= 9)
            distances[i - 1] = v;
        else if (entry.name == "BUMPER")
            bumper = v >= 0.5f;
        else if (entry.name == "BATT")
            battery = v;
        else if (entry.name == "CURRENT")
            current = v;
        else if (entry.name == "MOTORADC" && i < motorCount)
            motors[i].scriptedAdc = static_cast<int>(entry.value);
    }
}

// Applies one command; an index out of range for its target is ignored, and values[0] at or above
// 0.5 counts as on for outputs, relays, brakes and position resets.
void SimRobot::State::apply(const Command& c)
{
    const unsigned i = c.index;
    const bool on = c.values[0] >= 0.5f;
    switch (c.code) {
    case DigitalOutput:
        if (i < 8)
            digitalOutputs[i] = on;
        break;
    case Relay:
        if (i < 2)
            relays[i] = on;
        break;
    case Brake:
        if (i < motorCount) {
            motors[i].brake = on;
            motors[i].actualRpm = on ? 0.0f : motors[i].actualRpm;
        }
        break;
    case Velocity:
        if (i < motorCount) {
            motors[i].setRpm = c.values[0];
            motors[i].priority = c.values[1];
            motors[i].brake = false;
            motors[i].lastVelocityMs = nowMs();
            // Reported at once, so the status of this very exchange already shows the commanded
            // speed; braking likewise zeroes it above.
            motors[i].actualRpm = c.values[0];
        }
        break;
    case Kp:
        if (i < motorCount)
            motors[i].kp = c.values[0];
        break;
    case Ki:
        if (i < motorCount)
            motors[i].ki = c.values[0];
        break;
    case Kd:
        if (i < motorCount)
            motors[i].kd = c.values[0];
        break;
    case ResetPosition:
        if (i < motorCount && on)
            motors[i].position = 0.0;
        break;
    // Only the room is taken from a NorthStar command, from its second value; the index is not
    // checked here.
    case NorthStar: northStar.room = static_cast<std::int8_t>(c.values[1]); break;
    default: break;
    }
}

// Packs digital input i into bit i, adds one MotorStatus per motor and derives NorthStar readings
// from the pose with two fixed spots.
StatusMessage SimRobot::State::status(std::uint32_t sequence) const
{
    StatusMessage m;
    m.sequence = sequence;
    for (unsigned i = 0; i < 8; ++i)
        m.digitalInputs |= digitalInputs[i] ? 1u << i : 0u;
    m.bumper = bumper;
    m.battery = battery;
    m.current = current;
    m.serialLineFrequency = serialLineHz;
    m.analogInputs.assign(std::begin(analogInputs), std::end(analogInputs));
    m.distances.assign(std::begin(distances), std::end(distances));
    for (const Motor& motor : motors) {
        MotorStatus s;
        s.velocity = motor.actualRpm;
        s.position = static_cast<std::int32_t>(motor.position);
        // Without a scripted value the current grows with speed: at -250 rpm it is 100 + 25 = 125.
        s.currentAdc =
            motor.scriptedAdc >= 0 ? motor.scriptedAdc : 100 + static_cast<int>(std::fabs(motor.actualRpm) / 10);
        m.motors.push_back(s);
    }
    NorthStarReadings& ns = m.northStar;
    ns.timestamp = ticks;
    ns.room = northStar.room;
    ns.numSpotsVisible = 2;
    // The sensor measures the room's origin as seen from the robot: its x and y are the
    // negated world position, its angle the world heading (counter-clockwise, radians). The
    // NorthStar block takes origin minus reading, which gives the world pose back.
    ns.posX = static_cast<std::int16_t>(std::clamp(-pose.x, -32768.0, 32767.0));
    ns.posY = static_cast<std::int16_t>(std::clamp(-pose.y, -32768.0, 32767.0));
    // remainder folds the heading into -180..180 degrees first, so 270 degrees is sent as -90
    // degrees, about -1.571 radians.
    ns.theta = static_cast<float>(std::remainder(pose.phi, 360.0) * pi / 180.0);
    ns.magSpot0 = 20000;
    ns.magSpot1 = 18000;
    return m;
}

// One client: its control stream and the thread that sends it camera frames.
class SimRobot::Session
{
public:
    Session(SimRobot& robot, int fd) : robot(robot), channel(fd) { }
    ~Session() { end(false); }

    void begin() { control = std::thread(&Session::serve, this); }
    // Returns with both threads joined; abrupt sends a reset instead of an orderly end.
    void end(bool abrupt);
    bool finished() const { return done.load(); }

private:
    void serve();
    bool greet();
    void answer(const RequestMessage& request);
    void sendFrames(std::string address, unsigned short port);
    bool sendFrame(int fd, std::uint32_t tag);

    SimRobot& robot;
    FrameChannel channel;
    std::thread control;
    std::thread images;
    std::atomic<bool> ending {false};
    std::atomic<bool> abort {false};
    std::atomic<bool> done {false};
};

// abort is stored before ending, so serve, once it sees ending, already knows whether to skip its
// own orderly shutdown.
void SimRobot::Session::end(bool abrupt)
{
    abort.store(abrupt);
    ending.store(true);
    if (channel.fd() >= 0) {
        if (abrupt) {
            // Closing with a zero linger resets the connection, as a lost link would.
            linger hard {1, 0};
            ::setsockopt(channel.fd(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        } else {
            ::shutdown(channel.fd(), SHUT_RDWR);
        }
    }
    // Control is joined first because serve is what starts the image thread; once it has returned,
    // images can no longer be assigned.
    if (control.joinable())
        control.join();
    if (images.joinable())
        images.join();
    // The socket closes only after both threads are joined; with the zero linger set above, this
    // close is what sends the reset.
    channel.close();
}

// Waits up to 2000 ms for a Hello, ignoring receive time-outs; any other frame, a failed receive
// or ending gives false. On success it sends the Welcome and starts the image thread.
bool SimRobot::Session::greet()
{
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    const long long deadline = nowMs() + 2000;
    while (!ending.load() && nowMs() < deadline) {
        const FrameChannel::Result result = channel.receive(pollMs, type, payload);
        if (result == FrameChannel::Timeout)
            continue;
        if (result != FrameChannel::Frame || type != Hello)
            return false;
        WireReader in(payload.data(), payload.size());
        // The hello's first 16-bit field is skipped; the second names the port the image stream
        // connects back to.
        in.u16();
        const unsigned short imagePort = in.u16();
        WelcomeMessage welcome;
        {
            std::lock_guard<std::mutex> hold(robot.state->lock);
            welcome.camera = robot.state->camera;
            welcome.info = robot.state->info;
            welcome.passive = robot.state->passive;
        }
        WireWriter out;
        encode(out, welcome);
        if (!channel.send(out.frame(Welcome)))
            return false;
        // Images go to the client's own address as seen on this socket, on the port from its
        // hello.
        images = std::thread(&Session::sendFrames, this, KelmarisSocket::peerAddress(channel.fd()), imagePort);
        return true;
    }
    return false;
}

// Answers requests, pings, camera settings and shutdown until ending is set or the link fails,
// then marks the client gone so waiters and the acceptor can move on.
void SimRobot::Session::serve()
{
    if (greet()) {
        std::uint8_t type = 0;
        std::vector<unsigned char> payload;
        while (!ending.load()) {
            const FrameChannel::Result result = channel.receive(pollMs, type, payload);
            if (result == FrameChannel::Timeout)
                continue;
            if (result != FrameChannel::Frame)
                break;
            bool paused;
            {
                std::lock_guard<std::mutex> hold(robot.state->lock);
                paused = robot.state->paused;
            }
            // While paused, frames are read and dropped unanswered, so the client sees the robot
            // fall silent.
            if (paused)
                continue;
            WireReader in(payload.data(), payload.size());
            if (type == IoRequest) {
                RequestMessage request;
                if (decode(in, request))
                    answer(request);
            } else if (type == Ping) {
                channel.send(WireWriter().frame(Pong));
            } else if (type == KelmarisProtocol::CameraParameters) {
                KelmarisCameraParameters camera;
                if (decode(in, camera)) {
                    std::lock_guard<std::mutex> hold(robot.state->lock);
                    robot.state->camera = camera;
                }
            } else if (type == Shutdown) {
                std::lock_guard<std::mutex> hold(robot.state->lock);
                robot.state->shutdown = true;
                break; // the robot switches itself off
            }
        }
    }
    ending.store(true);
    // After an abrupt end the socket carries a zero linger and is left for close to reset rather
    // than shut down in order.
    if (!abort.load())
        ::shutdown(channel.fd(), SHUT_RDWR);
    // The lock is held to the end, so done becomes true under it; the acceptor's predicate,
    // checked under the same lock, cannot miss it after the notify.
    std::lock_guard<std::mutex> hold(robot.state->lock);
    robot.state->clientConnected = false;
    robot.state->imageRequest = false;
    robot.state->changed.notify_all();
    done.store(true);
}

void SimRobot::Session::answer(const RequestMessage& request)
{
    WireWriter out;
    std::string line;
    LogSink sink;
    {
        std::lock_guard<std::mutex> hold(robot.state->lock);
        State& s = *robot.state;
        for (const Command& command : request.commands) {
            s.apply(command);
            if (!line.empty())
                line += ' ';
            line += command.text();
        }
        s.imageRequest = request.imageRequest;
        // Script values are applied before the status is built, so the reply already carries the
        // values due at this exchange; only then is the counter raised.
        s.applyScript();
        encode(out, s.status(request.sequence));
        s.log.push_back(line);
        ++s.exchanges;
        // The sink is copied and called after the lock is released, so it may call back into
        // SimRobot without relocking the non-recursive mutex.
        sink = s.sink;
        s.changed.notify_all();
    }
    channel.send(out.frame(IoStatus));
    if (sink)
        sink(line);
}

// Returns true without sending when no image is requested or the robot is paused, and false only
// when the send fails, which ends the image thread.
bool SimRobot::Session::sendFrame(int fd, std::uint32_t tag)
{
    Pose pose;
    KelmarisCameraParameters camera;
    {
        std::lock_guard<std::mutex> hold(robot.state->lock);
        if (!robot.state->imageRequest || robot.state->paused)
            return true;
        pose = robot.state->pose;
        camera = robot.state->camera;
    }
    const int width = camera.resolution == 1 ? 640 : 320;
    const int height = camera.resolution == 1 ? 480 : 240;
    std::vector<unsigned char> rgb = CameraScene::render(width, height, pose.x, pose.y, pose.phi, tag);
    const bool jpeg = camera.compression != 0;
    if (jpeg)
        rgb = CameraScene::encodeJpeg(rgb, width, height, 75);
    WireWriter out;
    out.u16(static_cast<std::uint16_t>(width));
    out.u16(static_cast<std::uint16_t>(height));
    out.u32(tag);
    out.raw(rgb.data(), rgb.size());
    // The frame type is 0 for JPEG data and 2 for raw RGB; the payload is width, height and tag,
    // then the pixel bytes.
    const std::vector<unsigned char> frame = out.frame(jpeg ? 0 : 2);
    if (!KelmarisSocket::sendAll(fd, frame.data(), frame.size()))
        return false;
    robot.frameCount.fetch_add(1);
    return true;
}

// Tries up to 20 connects with a 500 ms time-out and 50 ms between tries, then sends a frame every
// framePeriodMs until ending or a failed send.
void SimRobot::Session::sendFrames(std::string address, unsigned short port)
{
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0 && !ending.load(); ++attempt) {
        KelmarisSocket::ConnectError error;
        fd = KelmarisSocket::connectTcp(address, port, 500, error);
        if (fd < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::uint32_t tag = 0;
    long long next = nowMs();
    while (fd >= 0 && !ending.load()) {
        if (!sendFrame(fd, tag++))
            break;
        // Deadlines sit on a fixed grid from the start, so a 15 ms render leaves a 25 ms sleep at
        // a 40 ms period; a late frame restarts the grid from now instead of sending a catch-up
        // burst.
        next += framePeriodMs;
        const long long wait = next - nowMs();
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        else
            next = nowMs();
    }
    KelmarisSocket::closeSocket(fd);
}

SimRobot::SimRobot() : state(std::make_unique<State>())
{
}

SimRobot::~SimRobot()
{
    stop();
}

// The address is checked before listening so a bad one gets its own message; both threads start
// only after running is set, since both loop while it is true.
bool SimRobot::start(unsigned short port, const std::string& address)
{
    if (running.load()) {
        startError = "already listening";
        return false;
    }
    in_addr parsed {};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        startError = "not an IPv4 address such as 127.0.0.1";
        return false;
    }
    bool created = false;
    // Cleared first, so a failure that sets no errno is reported as no socket.
    errno = 0;
    listener = KelmarisSocket::listenTcp(address, port, created);
    if (listener < 0) {
        const int reason = errno;
        startError = reason != 0 ? std::strerror(reason) : "no socket";
        return false;
    }
    startError.clear();
    listenPort.store(KelmarisSocket::localPort(listener));
    running.store(true);
    acceptor = std::thread(&SimRobot::acceptClients, this);
    physics = std::thread(&SimRobot::simulate, this);
    return true;
}

void SimRobot::stop()
{
    if (!running.exchange(false))
        return;
    // The acceptor is joined before the session is taken, so no new session can replace it
    // afterwards.
    if (acceptor.joinable())
        acceptor.join();
    if (physics.joinable())
        physics.join();
    std::unique_ptr<Session> session;
    {
        std::lock_guard<std::mutex> hold(state->lock);
        session = std::move(state->session);
    }
    // Destroyed outside the lock: its destructor ends the session in order and joins serve, which
    // takes the lock before it returns.
    session.reset();
    KelmarisSocket::closeSocket(listener);
}

void SimRobot::acceptClients()
{
    while (running.load()) {
        // Polls every 50 ms so a cleared running flag ends the loop promptly.
        if (!KelmarisSocket::waitReadable(listener, 50))
            continue;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        KelmarisSocket::setNoDelay(fd);
        std::unique_ptr<Session> finished;
        // Declared after finished, so at the end of each pass the lock is released before the old
        // session is destroyed.
        std::unique_lock<std::mutex> hold(state->lock);
        // A client that closed and at once comes back finds its old session still ending: give
        // that a moment, as a robot does, before calling the newcomer a second client.
        state->changed.wait_for(hold, std::chrono::milliseconds(reconnectGraceMs),
                                [&] { return !state->session || state->session->finished(); });
        // Still busy after the grace time: the newcomer gets Busy and is closed while the current
        // session keeps running.
        if (state->session && !state->session->finished()) {
            const std::vector<unsigned char> busy = WireWriter().frame(Busy);
            KelmarisSocket::sendAll(fd, busy.data(), busy.size());
            KelmarisSocket::closeSocket(fd);
            continue;
        }
        finished = std::move(state->session); // its threads have ended; joined below
        // Counted from the accept, not from the greeting: a client that has its welcome and
        // closes at once must never be seen as gone before it was seen as come.
        state->clientConnected = true;
        state->changed.notify_all();
        state->session = std::make_unique<Session>(*this, fd);
        state->session->begin();
    }
}

void SimRobot::simulate()
{
    long long last = nowMs();
    while (running.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(tickMs));
        const long long now = nowMs();
        // dt is the measured time between ticks, so a tick that woke 15 ms late moves the pose by
        // 25 ms worth.
        const double dt = (now - last) / 1000.0;
        last = now;
        std::lock_guard<std::mutex> hold(state->lock);
        State& s = *state;
        ++s.ticks;
        double r[motorCount];
        // 60 rpm is 360 wheel degrees a second, so one 10 ms tick takes 3.6 from the position.
        for (int i = 0; i < motorCount; ++i) {
            Motor& m = s.motors[i];
            // No velocity for more than motorTimeoutMs, or the brake, stops the motor; this
            // overrides the speed apply set.
            const bool stale = now - m.lastVelocityMs > motorTimeoutMs;
            m.actualRpm = m.brake || stale ? 0.0f : m.setRpm;
            // The counter runs against the turning direction; the Motor block negates it.
            m.position -= m.actualRpm * 6.0 * dt;
            r[i] = m.actualRpm;
        }
        // Robot frame: x ahead, y to the left, rotation counter-clockwise. A positive speed
        // drives motor 1's rim towards 150 degrees, motor 2's towards 270 and motor 3's
        // towards 30, each wheel 125 mm from the centre; the drive block's inverse.
        const double d = r[2] - r[0];
        const double vx = d / sqrt3 / rpmPerMmPerS;
        const double vy = (0.5 * d + r[0] - r[1]) * 0.6666666865348816 / rpmPerMmPerS;
        const double omega = (r[1] / rpmPerMmPerS + vy) * 360.0 / wheelCircle;
        const double heading = s.pose.phi * pi / 180.0;
        // The robot-frame velocity is rotated by the heading into world axes, so at phi 90 driving
        // ahead raises y.
        s.pose.x += (vx * std::cos(heading) - vy * std::sin(heading)) * dt;
        s.pose.y += (vx * std::sin(heading) + vy * std::cos(heading)) * dt;
        s.pose.phi = std::remainder(s.pose.phi + omega * dt, 360.0);
    }
}

// The session is taken under the lock and ended with a reset outside it, since end joins threads
// that take the lock.
void SimRobot::dropConnection()
{
    std::unique_ptr<Session> session;
    {
        std::lock_guard<std::mutex> hold(state->lock);
        session = std::move(state->session);
    }
    if (session)
        session->end(true);
}

// Runs edit with the lock held; an edit must not call other SimRobot methods, which lock the same
// mutex.
void SimRobot::change(const std::function<void(State&)>& edit)
{
    std::lock_guard<std::mutex> hold(state->lock);
    edit(*state);
}

void SimRobot::setDigitalInput(unsigned index, bool on)
{
    change([&](State& s) {
        if (index < 8)
            s.digitalInputs[index] = on;
    });
}

void SimRobot::setAnalogInput(unsigned index, float volts)
{
    change([&](State& s) {
        if (index < 8)
            s.analogInputs[index] = volts;
    });
}

void SimRobot::setDistance(unsigned sensor, float volts)
{
    change([&](State& s) {
        if (sensor >= 1 && sensor <= 9)
            s.distances[sensor - 1] = volts;
    });
}

void SimRobot::setBumper(bool on)
{
    change([&](State& s) { s.bumper = on; });
}

void SimRobot::setBattery(float volts)
{
    change([&](State& s) { s.battery = volts; });
}

void SimRobot::setCurrent(float amperes)
{
    change([&](State& s) { s.current = amperes; });
}

void SimRobot::setMotorCurrentAdc(unsigned motor, int raw)
{
    change([&](State& s) {
        if (motor < motorCount)
            s.motors[motor].scriptedAdc = raw;
    });
}

// Applied at once, so entries due at the current exchange count take effect before the next
// request.
void SimRobot::setScript(const SimScript& script)
{
    change([&](State& s) {
        s.script = script;
        s.applyScript();
    });
}

void SimRobot::setInfoText(const std::string& text, bool passive)
{
    change([&](State& s) {
        s.info = text;
        s.passive = passive;
    });
}

void SimRobot::setPose(const Pose& pose)
{
    change([&](State& s) { s.pose = pose; });
}

void SimRobot::setPaused(bool paused)
{
    change([&](State& s) { s.paused = paused; });
}

void SimRobot::setLogSink(LogSink sink)
{
    change([&](State& s) { s.sink = std::move(sink); });
}

std::vector<std::string> SimRobot::commandLog() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->log;
}

std::size_t SimRobot::exchangeCount() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->exchanges;
}

bool SimRobot::waitForExchanges(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> hold(state->lock);
    return state->changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                                   [&] { return state->exchanges >= count; });
}

bool SimRobot::waitForClient(bool connected, int timeoutMs) const
{
    std::unique_lock<std::mutex> hold(state->lock);
    return state->changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                                   [&] { return state->clientConnected == connected; });
}

bool SimRobot::digitalOutput(unsigned index) const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return index < 8 && state->digitalOutputs[index];
}

bool SimRobot::relay(unsigned index) const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return index < 2 && state->relays[index];
}

float SimRobot::motorVelocity(unsigned motor) const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return motor < motorCount ? state->motors[motor].actualRpm : 0.0f;
}

bool SimRobot::shutdownRequested() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->shutdown;
}

bool SimRobot::waitForShutdown(int timeoutMs) const
{
    std::unique_lock<std::mutex> hold(state->lock);
    return state->changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return state->shutdown; });
}

bool SimRobot::imageRequested() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->imageRequest;
}

KelmarisCameraParameters SimRobot::cameraParameters() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->camera;
}

SimRobot::Pose SimRobot::pose() const
{
    std::lock_guard<std::mutex> hold(state->lock);
    return state->pose;
}
