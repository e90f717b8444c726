#pragma once

#include <QString>
#include <QtGlobal>

class QDBusConnection;

// The system's real-time service (rtkit, org.freedesktop.RealtimeKit1 on the system bus),
// which grants an ordinary user's thread real-time scheduling within limits of its own, as
// audio servers ask it to. Callable from any thread; waits up to a second for each answer.
class RealtimeKit
{
public:
    // Round-robin real-time scheduling for the thread (a kernel thread id) at the priority,
    // lowered to the service's maximum. The service grants it only to a process whose limit
    // on real-time CPU time without a pause (RLIMIT_RTTIME) is within its own, so that limit
    // is lowered to the service's first. True when granted; otherwise `reason` says why not.
    static bool makeThreadRealtime(const QDBusConnection& bus, qint64 threadId, int priority, QString* reason);
    // The same on the system bus; refused at once without an application object.
    static bool makeThreadRealtime(qint64 threadId, int priority, QString* reason);

    static constexpr int answerMs = 1000;
};
