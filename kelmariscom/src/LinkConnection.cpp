#include "kelmariscom/src/LinkConnection.h"

#include "kelmariscom/src/ImageServer.h"
#include "kelmariscom/src/Protocol.h"

#include <algorithm>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>

using namespace KelmarisProtocol;
using KelmarisSocket::FrameChannel;
using KelmarisSocket::nowMs;

namespace {

// Error codes of the link (see KelmarisCom.h).
constexpr int writeFailed = 2;
constexpr int readFailed = 3;
constexpr int silent = 6;
constexpr int inUse = 7;
constexpr int generalError = 8;
constexpr int unresolved = KelmarisSocket::Unresolved;
constexpr int invalidPort = 12;
constexpr int notAnswering = 13;

// "host" or "host:port"; 0, or the error code of an address that cannot be used: no host,
// or a port that is not a number in 1..65535.
int splitHost(const std::string& text, std::string& host, unsigned short& port)
{
    port = KelmarisCom::defaultPort;
    const std::size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    if (host.empty())
        return unresolved;
    if (colon == std::string::npos)
        return 0;
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5)
        return invalidPort;
    unsigned long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return invalidPort;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value == 0 || value > 65535)
        return invalidPort;
    port = static_cast<unsigned short>(value);
    return 0;
}

} // namespace

KelmarisCom::Private::~Private()
{
    shutDown();
}

void KelmarisCom::Private::joinWorker()
{
    if (!worker.joinable())
        return;
    if (worker.get_id() == std::this_thread::get_id())
        worker.detach(); // called from our own callback: the thread is about to end
    else
        worker.join();
}

void KelmarisCom::Private::connectToHost(const std::string& text)
{
    std::lock_guard<std::mutex> hold(control);
    if (connectionState.load() != KelmarisComState::Idle)
        return;
    joinWorker();
    std::string host;
    unsigned short port = 0;
    const int addressError = splitHost(text, host, port);
    stopRequested.store(false);
    wake.drain();
    connectionState.store(KelmarisComState::Connecting);
    worker = std::thread(&Private::run, this, host, port, addressError);
}

// Joins outside the lock: the ending thread's closed callback may connect again.
void KelmarisCom::Private::close()
{
    std::thread ending;
    {
        std::lock_guard<std::mutex> hold(control);
        stopRequested.store(true);
        wake.signal();
        ending.swap(worker);
    }
    if (!ending.joinable())
        return;
    if (ending.get_id() == std::this_thread::get_id())
        ending.detach(); // called from our own callback: the thread is about to end
    else
        ending.join();
}

void KelmarisCom::Private::shutDown()
{
    callbacks.disable();
    close();
}

void KelmarisCom::Private::run(std::string host, unsigned short port, int addressError)
{
    ::pthread_setname_np(::pthread_self(), "kelmaris-link");
    int errorCode = 0;
    const int fd = addressError != 0 ? -addressError : open(host, port);
    if (fd < 0) {
        finish(Ending::Failed, -fd, false);
        return;
    }
    channel.reset(fd);
    channel.setSendWait(sendWaitMs);
    sendFailed.store(false);
    ImageServer images(frames);
    const ImageServer::Result listening = images.start(KelmarisSocket::localAddress(fd), imagePort.load());
    if (listening != ImageServer::Listening) {
        channel.close();
        finish(Ending::Failed, listening, false);
        return;
    }
    errorCode = greet(images.port());
    if (errorCode != 0 || stopRequested.load()) {
        images.stop();
        channel.close();
        finish(errorCode ? Ending::Failed : Ending::Cancelled, errorCode, false);
        return;
    }
    connectionState.store(KelmarisComState::Connected);
    callbacks.connected();
    callbacks.infoReceived();
    const Ending ending = serve(errorCode);
    images.stop();
    channel.close();
    finish(ending, errorCode, true);
}

int KelmarisCom::Private::open(const std::string& host, unsigned short port)
{
    KelmarisSocket::ConnectError error = KelmarisSocket::Unresolved;
    const int fd = KelmarisSocket::connectTcp(host, port, connectTimeoutMs, error);
    return fd >= 0 ? fd : -static_cast<int>(error);
}

// Hello, which tells the robot where to send its images, and the robot's welcome; 0 or the
// error code.
int KelmarisCom::Private::greet(unsigned short listeningPort)
{
    WireWriter hello;
    hello.u16(version);
    hello.u16(listeningPort);
    if (!sendFrame(Hello, hello))
        return writeFailed;
    const long long deadline = nowMs() + silenceTimeoutMs;
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    while (!stopRequested.load()) {
        if (nowMs() > deadline)
            return silent;
        const int left = static_cast<int>(std::max(0LL, deadline - nowMs()));
        const FrameChannel::Result result = channel.receive(left + 1, type, payload, &wake);
        if (result == FrameChannel::Timeout)
            continue;
        if (result == FrameChannel::Failed)
            return readFailed;
        if (result != FrameChannel::Frame)
            return generalError;
        if (type == Busy)
            return inUse;
        WireReader in(payload.data(), payload.size());
        WelcomeMessage welcome;
        if (type != Welcome || !decode(in, welcome))
            return generalError;
        data.open(welcome);
        lastSendMs.store(nowMs());
        return 0;
    }
    return 0;
}

KelmarisCom::Private::Ending KelmarisCom::Private::serve(int& errorCode)
{
    // Anything from the robot, and the last answer: a pong, or a status answering a new request.
    long long lastHeard = nowMs();
    long long lastAnswer = lastHeard;
    long long lastAsync = 0;
    int undecodable = 0;
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    unansweredSinceMs.store(0);
    long long scheduling = 0; // as the thread was made: the normal policy
    while (!stopRequested.load()) {
        takeCycleScheduling(scheduling);
        if (sendFailed.load()) {
            errorCode = sendFailureCode();
            return Ending::Failed;
        }
        const long long now = nowMs();
        const long long unanswered = unansweredSinceMs.load();
        const long long limit = silenceTimeoutMs;
        if (now - lastHeard > limit) {
            errorCode = silent;
            return Ending::Failed;
        }
        if (now - lastAnswer > limit || (unanswered != 0 && now - unanswered > limit)) {
            errorCode = notAnswering;
            return Ending::Failed;
        }
        bool sent = true;
        if (!sendOwnExchange(now, lastAsync, sent) && now - lastSendMs.load() >= pingPeriodMs) {
            lastSendMs.store(now);
            sent = sendFrame(Ping, WireWriter());
        }
        if (!sent) {
            errorCode = sendFailureCode();
            return Ending::Failed;
        }
        const FrameChannel::Result result = channel.receive(waitMs(lastAnswer, lastAsync), type, payload, &wake);
        if (result == FrameChannel::Timeout)
            continue;
        if (result == FrameChannel::Closed)
            return Ending::Closed;
        if (result != FrameChannel::Frame) {
            errorCode = readFailed;
            return Ending::Failed;
        }
        lastHeard = nowMs();
        if (type == Pong) {
            lastAnswer = nowMs();
        } else if (type == IoStatus) {
            WireReader in(payload.data(), payload.size());
            StatusMessage status;
            if (!decode(in, status)) {
                if (++undecodable >= undecodableLimit) {
                    errorCode = generalError;
                    return Ending::Failed;
                }
                continue;
            }
            // Only the answer to a new request shows that the robot still hears the link.
            if (!data.takeStatus(status))
                continue;
            undecodable = 0;
            lastAnswer = nowMs();
            unansweredSinceMs.store(0);
        }
    }
    return Ending::Closed;
}

// Until the next thing to do: an exchange or ping to send, or a time-out to check.
int KelmarisCom::Private::waitMs(long long lastAnswer, long long lastAsync) const
{
    const long long silence = silenceTimeoutMs;
    long long next = std::min(lastAnswer + silence, lastSendMs.load() + pingPeriodMs);
    if (const long long unanswered = unansweredSinceMs.load())
        next = std::min(next, unanswered + silence);
    if (asyncCommunication.load())
        next = std::min(next, lastAsync + asyncPeriodMs);
    return static_cast<int>(std::clamp(next - nowMs() + 1, 1LL, silence));
}

// The calling thread runs the engine's cycle: remembers its scheduling for the connection's thread.
void KelmarisCom::Private::noteCycleScheduling()
{
    int policy = SCHED_OTHER;
    sched_param parameters {};
    if (::pthread_getschedparam(::pthread_self(), &policy, &parameters) != 0)
        return;
    const long long scheduling = (static_cast<long long>(policy) << 32) | (parameters.sched_priority & 0xFFFFFFFFLL);
    if (cycleScheduling.exchange(scheduling) != scheduling)
        wake.signal();
}

// The connection's thread takes on the cycle's scheduling when it changed; a refusal (no
// right to real-time scheduling) leaves it as it was, and the engine has said so already.
void KelmarisCom::Private::takeCycleScheduling(long long& applied)
{
    const long long wanted = cycleScheduling.load();
    if (wanted == applied)
        return;
    applied = wanted;
    sched_param parameters {};
    parameters.sched_priority = static_cast<int>(wanted & 0xFFFFFFFFLL);
    ::pthread_setschedparam(::pthread_self(), static_cast<int>(wanted >> 32), &parameters);
}

void KelmarisCom::Private::setAsyncCommunication(bool on)
{
    {
        std::lock_guard<std::mutex> hold(ownExchange);
        asyncCommunication.store(on);
    }
    wake.signal();
}

// The link's own exchange, when it is switched on and due; false when none was sent.
bool KelmarisCom::Private::sendOwnExchange(long long now, long long& lastAsync, bool& sent)
{
    std::lock_guard<std::mutex> hold(ownExchange);
    if (!asyncCommunication.load() || now - lastAsync < asyncPeriodMs)
        return false;
    lastAsync = now;
    std::uint32_t sequence = 0;
    sent = sendRequest(sequence);
    return true;
}

bool KelmarisCom::Private::sendFrame(std::uint8_t type, const WireWriter& payload)
{
    if (channel.send(payload.frame(type)))
        return true;
    sendFailed.store(true);
    wake.signal();
    return false;
}

// A send fails both when the robot stopped reading and when it dropped the connection; the
// latter is a lost link on the reading side, whichever of the two threads noticed it first.
int KelmarisCom::Private::sendFailureCode() const
{
    pollfd socket {channel.fd(), POLLIN, 0};
    if (::poll(&socket, 1, 0) <= 0)
        return writeFailed;
    if (socket.revents & (POLLHUP | POLLERR))
        return readFailed;
    char byte = 0;
    const ssize_t peeked = ::recv(channel.fd(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked <= 0 ? readFailed : writeFailed;
}

// Counts the request as unanswered until a status answering a new request comes back.
bool KelmarisCom::Private::sendRequest(std::uint32_t& sequence)
{
    WireWriter out;
    const RequestMessage request = data.takeRequest(imageRequest.load());
    encode(out, request);
    sequence = request.sequence;
    const long long now = nowMs();
    lastSendMs.store(now);
    long long none = 0;
    unansweredSinceMs.compare_exchange_strong(none, now);
    return sendFrame(IoRequest, out);
}

bool KelmarisCom::Private::exchange(bool wait)
{
    if (connectionState.load() != KelmarisComState::Connected)
        return false;
    noteCycleScheduling();
    std::uint32_t sequence = 0;
    if (!sendRequest(sequence))
        return false;
    return !wait || data.waitForStatus(sequence, exchangeWaitMs);
}

void KelmarisCom::Private::sendShutdown()
{
    if (connectionState.load() == KelmarisComState::Connected)
        sendFrame(Shutdown, WireWriter());
}

void KelmarisCom::Private::sendCameraParameters(const KelmarisCameraParameters& parameters)
{
    if (connectionState.load() != KelmarisComState::Connected)
        return;
    data.setCameraParameters(parameters);
    WireWriter out;
    encode(out, parameters);
    sendFrame(CameraParameters, out);
}

// Leaves the link idle before telling anyone, so a callback may connect again at once.
void KelmarisCom::Private::finish(Ending ending, int errorCode, bool wasConnected)
{
    if (stopRequested.load())
        ending = wasConnected ? Ending::Closed : Ending::Cancelled;
    data.clear();
    connectionState.store(KelmarisComState::Idle);
    if (ending == Ending::Failed)
        callbacks.error(errorCode);
    else if (wasConnected)
        callbacks.closed();
}
