/*
 * Turns SIGTERM and SIGINT into the Qt signal requested: the handler only writes one byte into a
 * socket pair, and a QSocketNotifier on the other end reads it in the event loop and emits. The
 * pair and the handlers are process-wide, set up once and undone by the destructor of the object
 * that holds the notifier.
 */
#include "platform/TerminationRequest.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler only writes a byte: everything else happens on the GUI thread.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

void TerminationRequest::catchSignals()
{
    // A pair already open, or a socketpair that fails, leaves the handlers as they are.
    if (signalPipe[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationRequest::TerminationRequest(QObject* parent) : QObject(parent)
{
    catchSignals();
    if (signalPipe[0] == -1)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationRequest::readSignal);
}

TerminationRequest::~TerminationRequest()
{
    if (!m_notifier)
        return;
    // The default handlers go back before the pair closes, so a later signal no longer writes to a
    // closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationRequest::readSignal()
{
    char byte = 0;
    if (::read(signalPipe[1], &byte, 1) == 1)
        Q_EMIT requested();
}
