#include "tools/kdwrun/tests/camera_robot_helper.h"

#include "kelmariscom/src/Protocol.h"
#include "kelmariscom/src/Socket.h"

#include <sys/socket.h>

using namespace KelmarisProtocol;
using KelmarisSocket::FrameChannel;

namespace {

// Every wait is this short, so the threads see stopping within about 20 ms.
constexpr int pollMs = 20;
constexpr int connectWaitMs = 5000;

// A status message with zeroed readings that echoes the request's sequence.
std::vector<unsigned char> status(std::uint32_t sequence)
{
    StatusMessage message;
    message.sequence = sequence;
    message.analogInputs.assign(8, 0.0f);
    message.distances.assign(9, 0.0f);
    message.motors.assign(3, MotorStatus {});
    WireWriter out;
    encode(out, message);
    return out.frame(IoStatus);
}

} // namespace

CameraRobot::CameraRobot(Camera chosen) : camera(chosen)
{
    bool created = false;
    // Port 0 lets the system choose a free port; localPort() then tells which one was taken.
    listener = KelmarisSocket::listenTcp("127.0.0.1", 0, created);
    port = KelmarisSocket::localPort(listener);
    thread = std::thread(&CameraRobot::run, this);
}

CameraRobot::~CameraRobot()
{
    // Set before the joins; without it run() and the flood would never return and the joins would
    // block.
    stopping.store(true);
    thread.join();
    // The flood thread exists only in BrokenJpegFlood mode, when the image port could be reached.
    if (flood.joinable())
        flood.join();
    KelmarisSocket::closeSocket(imageChannel);
    KelmarisSocket::closeSocket(listener);
}

QString CameraRobot::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

std::vector<std::string> CameraRobot::exchanges() const
{
    // Returns a copy made under the lock, so the test thread never reads the vector while serve()
    // appends to it.
    const std::lock_guard<std::mutex> hold(lock);
    return lines;
}

bool CameraRobot::imageRequested() const
{
    const std::lock_guard<std::mutex> hold(lock);
    return asked;
}

void CameraRobot::run()
{
    while (!stopping.load()) {
        if (!KelmarisSocket::waitReadable(listener, pollMs))
            continue;
        // SOCK_CLOEXEC keeps the socket out of any process started by exec.
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve(fd);
        // The next connection is accepted only after this one has ended.
        KelmarisSocket::closeSocket(fd);
    }
}

void CameraRobot::serve(int fd)
{
    FrameChannel channel(fd);
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    // Repeats on timeouts so that stopping is checked every pollMs; true only for a complete
    // frame, false for a closed channel, an error or a stop.
    auto receive = [&] {
        for (;;) {
            if (stopping.load())
                return false;
            const FrameChannel::Result result = channel.receive(pollMs, type, payload);
            if (result != FrameChannel::Timeout)
                return result == FrameChannel::Frame;
        }
    };
    // A connection that does not start with a Hello is dropped.
    if (!receive() || type != Hello)
        return;
    WireReader hello(payload.data(), payload.size());
    // Read only to reach the image port that follows it.
    hello.u16(); // version
    const unsigned short imagePort = hello.u16();
    WireWriter welcome;
    encode(welcome, WelcomeMessage {});
    if (!channel.send(welcome.frame(Welcome)))
        return;
    // The camera is set up before any request is answered; in OneFrame mode its frame is already
    // sent when the first exchange arrives.
    sendFromCamera(imagePort);
    while (receive()) {
        WireReader in(payload.data(), payload.size());
        RequestMessage request;
        if (type == IoRequest && decode(in, request)) {
            std::string line;
            for (const Command& command : request.commands)
                line += (line.empty() ? "" : " ") + command.text();
            {
                const std::lock_guard<std::mutex> hold(lock);
                lines.push_back(line);
                // Once any request has asked for images, the flag stays true.
                asked = asked || request.imageRequest;
            }
            channel.send(status(request.sequence));
        } else if (type == Ping) {
            channel.send(WireWriter().frame(Pong));
        } else if (type == Shutdown) {
            return;
        }
    }
}

void CameraRobot::sendFromCamera(unsigned short imagePort)
{
    if (camera == Camera::None)
        return;
    KelmarisSocket::ConnectError error = KelmarisSocket::None;
    // A failed connect returns without sending, so the robot still serves requests as a robot
    // without a camera.
    imageChannel = KelmarisSocket::connectTcp("127.0.0.1", imagePort, connectWaitMs, error);
    if (imageChannel < 0)
        return;
    if (camera == Camera::BadHeader) {
        const unsigned char tooLong[] = {0xFF, 0xFF, 0xFF, 0xFF, 2};
        KelmarisSocket::sendAll(imageChannel, tooLong, sizeof tooLong);
        KelmarisSocket::closeSocket(imageChannel);
        return;
    }
    if (camera == Camera::BrokenJpegFlood) {
        // Sent from its own thread, so that serve() goes on answering requests while the frames
        // flow.
        flood = std::thread(&CameraRobot::floodWithBrokenJpegs, this);
        return;
    }
    constexpr int width = 320;
    constexpr int height = 240;
    WireWriter frame;
    frame.u16(width);
    frame.u16(height);
    // The frame's header: width, height, then a 32-bit field set to 1, ahead of 320 x 240 x 3
    // pixel bytes, all 0x80.
    frame.u32(1);
    const std::vector<unsigned char> pixels(width * height * 3, 0x80);
    frame.raw(pixels.data(), pixels.size());
    const std::vector<unsigned char> message = frame.frame(2); // raw RGB
    KelmarisSocket::sendAll(imageChannel, message.data(), message.size());
}

void CameraRobot::floodWithBrokenJpegs()
{
    WireWriter frame;
    frame.u16(320);
    frame.u16(240);
    frame.u32(1);
    const unsigned char startOnly[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    frame.raw(startOnly, sizeof startOnly);
    // Built once and then sent over and over, until a send fails or stopping is set.
    const std::vector<unsigned char> message = frame.frame(0); // JPEG
    // Ends once kdwrun has closed the channel, or when the test is done.
    while (!stopping.load() && KelmarisSocket::sendAll(imageChannel, message.data(), message.size())) {
    }
}
