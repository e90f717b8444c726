#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Small POSIX socket helpers shared by the link and the simulated robot.
namespace KelmarisSocket {

// The link's error codes for what went wrong while connecting.
enum ConnectError { None = 0, Refused = 1, Unresolved = 9, General = 8 };

// A connected TCP socket or -1; error tells why not.
int connectTcp(const std::string& host, std::uint16_t port, int timeoutMs, ConnectError& error);
// A listening socket on that IPv4 address and port (0: any free one), or -1 with errno.
int listenTcp(const std::string& address, std::uint16_t port, bool& created);
std::uint16_t localPort(int fd);
std::string localAddress(int fd);
std::string peerAddress(int fd);
// Ends a wait on a socket from another thread: a thread that closes or has news for the
// waiting one signals it. A signal given before the wait ends the next wait at once.
class WakeUp
{
public:
    WakeUp();
    ~WakeUp();
    WakeUp(const WakeUp&) = delete;
    WakeUp& operator=(const WakeUp&) = delete;

    void signal();
    // Takes back the signals given so far; true when there was one.
    bool drain();
    int fd() const { return event; }

private:
    int event;
};

// True when readable (or closed) within the time (negative: no limit); false after the
// time or when the wake-up was signalled, which the wait takes back.
bool waitReadable(int fd, int timeoutMs, WakeUp* wake = nullptr);
// Sends all bytes; fails when the socket took nothing for waitMs (negative: waits for ever).
bool sendAll(int fd, const unsigned char* data, std::size_t size, int waitMs = -1);
void closeSocket(int& fd);
void setNoDelay(int fd);
// Milliseconds of the monotonic clock, for time-outs and periods.
long long nowMs();

// One framed stream: length-prefixed messages in, whole messages out.
class FrameChannel
{
public:
    enum Result { Frame, Timeout, Closed, Failed, Broken };

    explicit FrameChannel(int fd = -1) : socket(fd) { }

    // Both take the send lock, so a send never meets a socket being replaced.
    void reset(int fd);
    void close();
    int fd() const { return socket; }
    // Waits up to timeoutMs (negative: no limit) for a whole message; a signalled wake-up
    // ends the wait early with Timeout.
    Result receive(int timeoutMs, std::uint8_t& type, std::vector<unsigned char>& payload, WakeUp* wake = nullptr);
    // Thread-safe: whole messages never interleave. A send that failed leaves the stream
    // cut inside a message, so every later one fails too until the next reset().
    bool send(const std::vector<unsigned char>& frame);
    // How long a send waits for a socket that takes nothing (negative: for ever).
    void setSendWait(int ms);

private:
    bool takeFrame(std::uint8_t& type, std::vector<unsigned char>& payload, bool& broken);

    int socket;
    std::vector<unsigned char> buffer;
    std::mutex sendLock;
    int sendWaitMs = -1;
    bool sendBroken = false;
};

} // namespace KelmarisSocket
