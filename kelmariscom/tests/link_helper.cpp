/*
 * Collects the link's callbacks as words in a list under a mutex, and wakes waiters through a
 * condition variable each time a word is added. Waiters recheck the whole list on each wake. The
 * port helpers bind loopback sockets to port zero so the system picks a port. exchangeAnswered
 * retries receiveIoStatus on a deadline.
 */
#include "kelmariscom/tests/link_helper.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each callback turns its user pointer back into the recorder that registered itself as user, so
// the recorder must stay alive while the link can still call back.
void onError(void* user, int code)
{
    static_cast<CallbackRecorder*>(user)->add("error " + std::to_string(code));
}

void onConnected(void* user)
{
    static_cast<CallbackRecorder*>(user)->add("connected");
}

void onClosed(void* user)
{
    static_cast<CallbackRecorder*>(user)->add("closed");
}

void onInfo(void* user)
{
    static_cast<CallbackRecorder*>(user)->add("info");
}

// The port is left at zero, so bind takes whatever free port the system picks, and getsockname
// reads that choice back.
int boundSocket(unsigned short& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

CallbackRecorder::CallbackRecorder(KelmarisCom& link)
{
    link.setErrorCallback(&onError, this);
    link.setConnectedCallback(&onConnected, this);
    link.setConnectionClosedCallback(&onClosed, this);
    link.setKelmarisInfoReceivedCallback(&onInfo, this);
}

std::vector<std::string> CallbackRecorder::events() const
{
    std::lock_guard<std::mutex> hold(lock);
    return list;
}

bool CallbackRecorder::waitFor(const std::string& event, int timeoutMs, int times) const
{
    std::unique_lock<std::mutex> hold(lock);
    // The count starts again at each wake, so waitFor("connected", t, 2) returns true only once a
    // second "connected" has been added.
    return changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        int seen = 0;
        for (const std::string& e : list)
            seen += e == event ? 1 : 0;
        return seen >= times;
    });
}

std::string CallbackRecorder::waitForEnding(int timeoutMs) const
{
    // Any "error " word or "closed" ends a connection; the first one in recorded order is
    // returned, even if others follow it.
    const auto ends = [](const std::string& e) { return e == "closed" || e.rfind("error ", 0) == 0; };
    std::unique_lock<std::mutex> hold(lock);
    if (!changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                          [&] { return std::find_if(list.begin(), list.end(), ends) != list.end(); }))
        return {};
    return *std::find_if(list.begin(), list.end(), ends);
}

std::string CallbackRecorder::text() const
{
    std::string result;
    for (const std::string& e : events())
        result += e + "; ";
    return result;
}

void CallbackRecorder::add(const std::string& event)
{
    std::lock_guard<std::mutex> hold(lock);
    list.push_back(event);
    // notify_all, because several waiters may be waiting for different words.
    changed.notify_all();
}

unsigned short freeLoopbackPort()
{
    unsigned short port = 0;
    // The socket is closed at once, so the port stays free only until someone else binds it.
    int fd = boundSocket(port);
    ::close(fd);
    return port;
}

PortBlocker::PortBlocker()
{
    // The socket stays bound and listening until the destructor, so no other socket can listen on
    // this port.
    fd = boundSocket(blocked);
    ::listen(fd, 1);
}

PortBlocker::~PortBlocker()
{
    ::close(fd);
}

bool exchangeAnswered(KelmarisCom& link, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Each pass makes one exchange before checking the deadline, so even a zero timeout gets one
    // try; a dropped link ends the loop with false.
    while (link.isConnected()) {
        if (link.receiveIoStatus(true))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return false;
}
