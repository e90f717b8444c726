/*
 * Asks for real-time scheduling in two steps: SCHED_FIFO straight from the kernel, then
 * RealtimeKit when the kernel refuses. A process-wide flag lets only the first refusal that asks
 * to be warned about reach the log, and refusalText folds both refusal answers into one translated
 * line.
 */
#include "platform/RealtimeScheduling.h"

#include "platform/LogCategories.h"
#include "platform/RealtimeKit.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Set to 1 by the first warned refusal and never reset, so warningCount only ever reads 0 or 1.
std::atomic<int> warnings {0};

} // namespace

bool RealtimeScheduling::raiseProcessPriority()
{
    // Target 0 is the calling process; setpriority reports a failure through errno, which the
    // debug line reads.
    if (setpriority(PRIO_PROCESS, 0, processNice) == 0)
        return true;
    qCDebug(lcPlatform, "raised process priority refused (%s)", std::strerror(errno));
    return false;
}

bool RealtimeScheduling::makeCurrentThreadRealtime(int priority, Refusal refusal)
{
    sched_param parameters {};
    // Clamped into the range the system gives SCHED_FIFO, so a request out of range asks for the
    // nearest end rather than being refused for its value.
    parameters.sched_priority =
        qBound(sched_get_priority_min(SCHED_FIFO), priority, sched_get_priority_max(SCHED_FIFO));
    // pthread_setschedparam returns the error number instead of setting errno, which is why
    // strerror takes result below.
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (result == 0)
        return true;
    // As audio servers do: the system's real-time service grants what the user may not take.
    QString reason;
    if (RealtimeKit::makeThreadRealtime(gettid(), priority, &reason))
        return true;
    if (refusal == Refusal::Warn && warnings.exchange(1) == 0)
        qCWarning(lcPlatform).noquote() << refusalText(QString::fromLocal8Bit(std::strerror(result)), reason);
    return false;
}

int RealtimeScheduling::warningCount()
{
    return warnings.load();
}

QString RealtimeScheduling::refusalText(const QString& systemAnswer, const QString& serviceAnswer)
{
    //: %1: why the system refused real-time scheduling %2: why rtkit did not grant it
    return QCoreApplication::translate("RealtimeScheduling",
                                       "The 20 ms cycle runs without real-time scheduling and may start late: the "
                                       "system refused it (%1) and rtkit did not grant it (%2). README.md, section "
                                       "\"Real-time cycles\", says how to grant it.")
        .arg(systemAnswer, serviceAnswer)
        .simplified(); // one line, whatever the answers hold
}
