#include "platform/RealtimeScheduling.h"

#include "platform/LogCategories.h"
#include "platform/RealtimeKit.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<int> warnings {0};

} // namespace

bool RealtimeScheduling::raiseProcessPriority()
{
    if (setpriority(PRIO_PROCESS, 0, processNice) == 0)
        return true;
    warnOnce("raised process priority", errno);
    return false;
}

bool RealtimeScheduling::makeCurrentThreadRealtime(int priority)
{
    sched_param parameters {};
    parameters.sched_priority =
        qBound(sched_get_priority_min(SCHED_FIFO), priority, sched_get_priority_max(SCHED_FIFO));
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (result == 0)
        return true;
    // As audio servers do: the system's real-time service grants what the user may not take.
    QString reason;
    if (RealtimeKit::makeThreadRealtime(gettid(), priority, &reason))
        return true;
    warnOnce("real-time scheduling (SCHED_FIFO)", result,
             QStringLiteral(", nor did the real-time service grant it (%1)").arg(reason));
    return false;
}

int RealtimeScheduling::warningCount()
{
    return warnings.load();
}

void RealtimeScheduling::warnOnce(const char* what, int errorNumber, const QString& more)
{
    if (warnings.exchange(1) != 0)
        return;
    qCWarning(lcPlatform, "%s refused (%s)%s; running with normal scheduling", what, std::strerror(errorNumber),
              qPrintable(more));
}
