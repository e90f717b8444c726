/*
 * A loopback robot that misbehaves in a chosen way. The constructor listens on a free port with a
 * small receive buffer and starts a thread that accepts one client at a time, handles it in
 * answer, and closes it before taking the next. After the hello and welcome, the Behaviour decides
 * what follows. Some behaviours answer requests with good statuses, wrong sequence numbers,
 * undecodable statuses or pongs. Others stop reading and only send a fixed status from
 * sendStatuses. Every loop checks the stopping flag, which the destructor sets before it joins the
 * thread.
 */
#include "kelmariscom/tests/fake_robot.h"

#include "kelmariscom/src/Protocol.h"
#include "kelmariscom/src/Socket.h"

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

using namespace KelmarisProtocol;
using KelmarisSocket::FrameChannel;

namespace {

// Each wait on the listener or channel lasts at most this long before stopping is checked again.
constexpr int pollMs = 20;
constexpr int statusPeriodMs = 20;
// Requests a robot that stops reading answers before it does.
constexpr int answersBeforeStopping = 5;
// A robot that answers with wrong numbers: how far off they are (no request of the test
// carries one of them), and how many old ones it sends for every request.
constexpr std::uint32_t wrongBy = 1000;
constexpr std::uint32_t oldAnswers = 8;

// The status has 8 analog inputs at 1.0, 9 distances at 2.0 and 3 motors at the given position,
// framed as an IoStatus.
std::vector<unsigned char> goodStatus(std::uint32_t sequence = 0, std::int32_t motorPosition = 0)
{
    StatusMessage status;
    status.sequence = sequence;
    status.analogInputs.assign(8, 1.0f);
    status.distances.assign(9, 2.0f);
    MotorStatus motor;
    motor.position = motorPosition;
    status.motors.assign(3, motor);
    WireWriter out;
    encode(out, status);
    return out.frame(IoStatus);
}

std::vector<unsigned char> undecodableStatus()
{
    WireWriter out;
    out.u8(0x5A); // far too short for a status
    return out.frame(IoStatus);
}

} // namespace

FakeRobot::FakeRobot(Behaviour chosen) : behaviour(chosen)
{
    bool created = false;
    listener = KelmarisSocket::listenTcp("127.0.0.1", 0, created);
    // A small receive buffer fills soon when the robot stops reading.
    int small = 4096;
    ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    listenPort = KelmarisSocket::localPort(listener);
    thread = std::thread(&FakeRobot::run, this);
}

FakeRobot::~FakeRobot()
{
    // The join returns once the client in hand has been given up, since each loop checks this
    // flag.
    stopping.store(true);
    thread.join();
    KelmarisSocket::closeSocket(listener);
}

void FakeRobot::run()
{
    while (!stopping.load()) {
        if (!KelmarisSocket::waitReadable(listener, pollMs))
            continue;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // A second client waits in the backlog until this one is closed.
        answer(fd);
        KelmarisSocket::closeSocket(fd);
    }
}

// The next whole message; false when the client went or the robot stops.
bool FakeRobot::receive(FrameChannel& channel, std::uint8_t& type, std::vector<unsigned char>& payload) const
{
    for (;;) {
        if (stopping.load())
            return false;
        const FrameChannel::Result result = channel.receive(pollMs, type, payload);
        // A timeout loops back to the stopping check, and any other non-frame result ends the
        // client.
        if (result != FrameChannel::Timeout)
            return result == FrameChannel::Frame;
    }
}

void FakeRobot::answer(int fd)
{
    FrameChannel channel(fd);
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    // The hello, then the welcome of a robot with the usual counts.
    if (!receive(channel, type, payload) || type != Hello)
        return;
    WireWriter welcome;
    encode(welcome, WelcomeMessage {});
    if (!channel.send(welcome.frame(Welcome)))
        return;
    if (behaviour == Behaviour::NeverReads) {
        // The robot never reads again and floods statuses numbered 0 until a send fails or it
        // stops.
        sendStatuses(fd, 0, false);
        return;
    }
    if (behaviour == Behaviour::StopsReading || behaviour == Behaviour::StopsReadingMixingUndecodable) {
        std::uint32_t lastSequence = 0;
        // The robot answers five decoded requests and then repeats the last one's status, which no
        // later request matches.
        if (answerRequests(channel, answersBeforeStopping, lastSequence))
            sendStatuses(fd, lastSequence, behaviour == Behaviour::StopsReadingMixingUndecodable);
        return;
    }
    while (receive(channel, type, payload)) {
        WireReader in(payload.data(), payload.size());
        RequestMessage request;
        if (type == IoRequest && behaviour == Behaviour::GoodStatus && decode(in, request)) {
            channel.send(goodStatus(request.sequence, motorPosition.load()));
        } else if (type == IoRequest && behaviour == Behaviour::WrongSequence && decode(in, request)) {
            // For request 7 the robot sends 1007 and then 7-1001 through 7-1008, which wrap to
            // 4294966302 and below.
            channel.send(goodStatus(request.sequence + wrongBy));
            for (std::uint32_t back = 1; back <= oldAnswers; ++back)
                channel.send(goodStatus(request.sequence - wrongBy - back));
        } else if (type == IoRequest && behaviour == Behaviour::UndecodableStatus) {
            channel.send(undecodableStatus());
        } else if (type == IoRequest || type == Ping) {
            channel.send(WireWriter().frame(Pong));
        }
    }
}

bool FakeRobot::answerRequests(FrameChannel& channel, int count, std::uint32_t& lastSequence)
{
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    // Only decoded requests count towards the total. Pings get a pong without counting, and other
    // types are ignored.
    for (int answered = 0; answered < count;) {
        if (!receive(channel, type, payload))
            return false;
        WireReader in(payload.data(), payload.size());
        RequestMessage request;
        if (type == Ping) {
            channel.send(WireWriter().frame(Pong));
        } else if (type == IoRequest && decode(in, request)) {
            lastSequence = request.sequence;
            channel.send(goodStatus(request.sequence));
            ++answered;
        }
    }
    return true;
}

void FakeRobot::sendStatuses(int fd, std::uint32_t sequence, bool undecodableBetween)
{
    const std::vector<unsigned char> status = goodStatus(sequence);
    const std::vector<unsigned char> garbled = undecodableStatus();
    while (!stopping.load()) {
        // The status is sent straight on the socket, outside the channel, and a failed send such
        // as a departed client ends the loop.
        if (!KelmarisSocket::sendAll(fd, status.data(), status.size()))
            return;
        // With undecodableBetween set, every good status is followed by a garbled one.
        if (undecodableBetween && !KelmarisSocket::sendAll(fd, garbled.data(), garbled.size()))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(statusPeriodMs));
    }
}
