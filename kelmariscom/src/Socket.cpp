/*
 * Wraps POSIX sockets for the protocol: opening a client connection with a time limit, listening,
 * looking up addresses, waiting with an early wake-up, and sending and receiving length-prefixed
 * messages. FrameChannel keeps the received bytes not yet consumed in buffer and cuts whole
 * messages from it. Its sends go through sendAll under sendLock, and a failed send marks the
 * channel broken until reset() gives it a new socket. WakeUp wraps an eventfd whose descriptor
 * waitReadable polls beside the socket.
 */
#include "kelmariscom/src/Socket.h"

#include "kelmariscom/src/Protocol.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KelmarisSocket {

namespace {

// Completes a nonblocking connect: the socket becomes writable when the attempt ends either way,
// and SO_ERROR tells which way. A timeout or poll error counts as General, and a refusal as
// Refused.
bool finishConnect(int fd, int timeoutMs, ConnectError& error)
{
    pollfd p {fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready <= 0) {
        error = General;
        return false;
    }
    int code = 0;
    socklen_t length = sizeof code;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length);
    if (code != 0) {
        error = code == ECONNREFUSED ? Refused : General;
        return false;
    }
    return true;
}

} // namespace

int connectTcp(const std::string& host, std::uint16_t port, int timeoutMs, ConnectError& error)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Only IPv4 addresses are asked for, and only the first result is used.
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        error = Unresolved;
        return -1;
    }
    sockaddr_in address {};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    // The lookup named no service, so the port is set here in network byte order.
    address.sin_port = htons(port);

    // The socket is nonblocking so the connect can be bounded by timeoutMs rather than by the
    // system's own connect timeout.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = General;
        return -1;
    }
    // A connect that completes at once, as to a local address, skips the wait.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) {
            error = errno == ECONNREFUSED ? Refused : General;
            closeSocket(fd);
            return -1;
        }
        if (!finishConnect(fd, timeoutMs, error)) {
            closeSocket(fd);
            return -1;
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The socket has just been made blocking again; sendAll still avoids blocking through
    // MSG_DONTWAIT. Turning off Nagle's algorithm sends small messages without delay.
    setNoDelay(fd);
    error = None;
    return fd;
}

int listenTcp(const std::string& address, std::uint16_t port, bool& created)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // created tells the caller whether a socket was made at all, which separates that case from a
    // failed bind or listen, since both also return -1.
    created = fd >= 0;
    if (fd < 0)
        return -1;
    // Connections of the last session may linger in TIME_WAIT on the port; a listener
    // of somebody else still makes the bind fail.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(fd, 4) != 0) {
        closeSocket(fd);
        return -1;
    }
    return fd;
}

// After listenTcp with port 0, this reads the port the system chose; it returns 0 on failure.
std::uint16_t localPort(int fd)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

namespace {
std::string addressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}
} // namespace

std::string localAddress(int fd)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return "127.0.0.1";
    return addressText(local);
}

std::string peerAddress(int fd)
{
    sockaddr_in peer {};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return "127.0.0.1";
    return addressText(peer);
}

// The eventfd counter starts at 0 and is nonblocking, so drain() on an unsignalled WakeUp returns
// at once.
WakeUp::WakeUp() : event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

WakeUp::~WakeUp()
{
    closeSocket(event);
}

// Each signal adds 1 to the counter. Several signals before a drain count as one wake-up, because
// one read takes the whole count.
void WakeUp::signal()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof one);
}

// A read returns the counter and sets it back to 0. With the counter at 0 the read fails with
// EAGAIN and this returns false.
bool WakeUp::drain()
{
    std::uint64_t count = 0;
    return ::read(event, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
}

bool waitReadable(int fd, int timeoutMs, WakeUp* wake)
{
    // Without a wake-up only the first entry is polled.
    pollfd p[2] = {{fd, POLLIN, 0}, {wake ? wake->fd() : -1, POLLIN, 0}};
    if (::poll(p, wake ? 2 : 1, timeoutMs) <= 0)
        return false;
    // A signal wins over data on the socket: when both are ready, the signal is drained, the call
    // reports false, and the data stays for the next wait.
    if (wake && p[1].revents != 0) {
        wake->drain();
        return false;
    }
    return p[0].revents != 0;
}

bool sendAll(int fd, const unsigned char* data, std::size_t size, int waitMs)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE. MSG_DONTWAIT
        // keeps the blocking socket from stalling here; the bounded poll below does the waiting
        // instead.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The peer reads nothing and the buffers are full: wait a bounded time for room.
            pollfd p {fd, POLLOUT, 0};
            // waitMs bounds each stall, not the whole send: every time the socket takes bytes
            // again, the next wait starts afresh.
            const int ready = ::poll(&p, 1, waitMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            continue;
        }
        // A send of 0 bytes or any other error ends the send, and the bytes already sent stay
        // sent.
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void closeSocket(int& fd)
{
    // Setting fd to -1 makes a second call do nothing.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

long long nowMs()
{
    using namespace std::chrono;
    // steady_clock does not jump when the wall clock is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void setNoDelay(int fd)
{
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void FrameChannel::reset(int fd)
{
    std::lock_guard<std::mutex> hold(sendLock);
    socket = fd;
    // Bytes left over from the old stream are dropped so they are not parsed as the start of the
    // new one.
    buffer.clear();
    sendBroken = false;
}

void FrameChannel::setSendWait(int ms)
{
    std::lock_guard<std::mutex> hold(sendLock);
    sendWaitMs = ms;
}

void FrameChannel::close()
{
    std::lock_guard<std::mutex> hold(sendLock);
    closeSocket(socket);
    buffer.clear();
}

// The length counts the type byte and the payload, so a message takes 4 + length bytes. For
// example, length 4 gives the type at buffer[4] and a 3-byte payload from buffer[5] to buffer[7].
// A length of 0 cannot hold the type byte, so it marks the stream broken, as does a length above
// maxMessageSize.
bool FrameChannel::takeFrame(std::uint8_t& type, std::vector<unsigned char>& payload, bool& broken)
{
    if (buffer.size() < 4)
        return false;
    WireReader header(buffer.data(), 4);
    const std::uint32_t length = header.u32();
    if (length == 0 || length > KelmarisProtocol::maxMessageSize) {
        broken = true;
        return false;
    }
    // Not all of the message has arrived yet; the bytes stay in buffer.
    if (buffer.size() < 4 + length)
        return false;
    type = buffer[4];
    payload.assign(buffer.begin() + 5, buffer.begin() + 4 + length);
    buffer.erase(buffer.begin(), buffer.begin() + 4 + length);
    return true;
}

FrameChannel::Result FrameChannel::receive(int timeoutMs, std::uint8_t& type, std::vector<unsigned char>& payload,
                                           WakeUp* wake)
{
    bool broken = false;
    // One recv can carry several messages, so those already buffered are handed out before waiting
    // on the socket.
    if (takeFrame(type, payload, broken))
        return Frame;
    if (broken)
        return Broken;
    if (!waitReadable(socket, timeoutMs, wake))
        return Timeout;
    // Reads up to 64 KiB per call.
    unsigned char chunk[65536];
    const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
    if (got == 0)
        return Closed;
    if (got < 0)
        return errno == EINTR || errno == EAGAIN ? Timeout : Failed;
    buffer.insert(buffer.end(), chunk, chunk + got);
    // At most one message is taken per call; any others in the chunk stay buffered and the next
    // call returns them without waiting. A partial message gives Timeout.
    if (takeFrame(type, payload, broken))
        return Frame;
    return broken ? Broken : Timeout;
}

bool FrameChannel::send(const std::vector<unsigned char>& frame)
{
    std::lock_guard<std::mutex> hold(sendLock);
    // After a failed send, every send returns false without touching the socket until reset().
    if (socket < 0 || sendBroken)
        return false;
    sendBroken = !sendAll(socket, frame.data(), frame.size(), sendWaitMs);
    return !sendBroken;
}

} // namespace KelmarisSocket
