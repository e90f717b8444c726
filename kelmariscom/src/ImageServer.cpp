/*
 * Runs one thread that accepts image connections on a listening socket, serving them one at a
 * time, and hands each frame to the FrameStore. start opens the socket, clears the stop flag, the
 * wake-up and the store, then launches run. stop sets the flag and signals the wake-up so a
 * blocked wait returns, then joins the thread and closes the listener. Each payload begins with an
 * 8-byte header of width, height and tag, which receiveFrames strips before storing the rest.
 */
#include "kelmariscom/src/ImageServer.h"

#include "kelmariscom/src/FrameStore.h"
#include "kelmariscom/src/Protocol.h"
#include "kelmariscom/src/Socket.h"

#include <pthread.h>
#include <sys/socket.h>

using namespace KelmarisSocket;

ImageServer::~ImageServer()
{
    stop();
}

ImageServer::Result ImageServer::start(const std::string& address, unsigned port)
{
    bool created = false;
    listener = listenTcp(address, static_cast<std::uint16_t>(port), created);
    // created false means no socket could be made; a socket that was made but could not listen
    // comes back negative.
    if (!created)
        return SocketFailed;
    if (listener < 0)
        return BindFailed;
    stopping.store(false);
    wake.drain();
    frames.clear();
    thread = std::thread(&ImageServer::run, this);
    return Listening;
}

unsigned short ImageServer::port() const
{
    return localPort(listener);
}

void ImageServer::stop()
{
    // Not started, or already stopped: nothing to do, so the destructor may call it again.
    if (!thread.joinable())
        return;
    stopping.store(true);
    wake.signal();
    thread.join();
    closeSocket(listener);
    frames.clear();
}

void ImageServer::run()
{
    // Not the name of the connection's thread it was started from.
    ::pthread_setname_np(::pthread_self(), "kelmaris-images");
    while (!stopping.load()) {
        if (!waitReadable(listener, -1, &wake))
            continue;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        receiveFrames(fd);
        closeSocket(fd);
    }
}

void ImageServer::receiveFrames(int fd)
{
    FrameChannel channel(fd);
    std::uint8_t type = 0;
    std::vector<unsigned char> payload;
    while (!stopping.load()) {
        const FrameChannel::Result result = channel.receive(-1, type, payload, &wake);
        if (result == FrameChannel::Timeout)
            continue;
        // A closed or failed channel ends this connection; run then closes it and waits for the
        // next one.
        if (result != FrameChannel::Frame)
            return;
        WireReader in(payload.data(), payload.size());
        const int width = in.u16();
        const int height = in.u16();
        const unsigned tag = in.u32();
        // A payload shorter than the header is skipped without ending the connection.
        if (!in.ok())
            continue;
        // Drops the 2 + 2 + 4 header bytes read above, leaving only the image bytes.
        payload.erase(payload.begin(), payload.begin() + 8);
        frames.put(type, width, height, tag, payload);
    }
}
