#pragma once

#include <QString>

// Real-time scheduling for the engine threads and a raised priority for the process.
// Where the system refuses SCHED_FIFO (no CAP_SYS_NICE, RLIMIT_RTPRIO 0), the system's
// real-time service is asked for the thread; where that refuses too, the process writes one
// warning in all, with both answers, and goes on with normal scheduling. A refused process
// priority is only logged (debug): beside a real-time cycle it hardly matters, and without
// one the warning about the cycle says what does.
class RealtimeScheduling
{
public:
    // Whether a refusal of real-time scheduling is warned about.
    enum class Refusal { Warn, Quiet };

    // Nice value of the whole process lowered (raised priority); true on success.
    static bool raiseProcessPriority();
    // SCHED_FIFO for the calling thread at the given priority (1 lowest … 99), else the
    // real-time service's round-robin scheduling at up to its maximum; true on success.
    static bool makeCurrentThreadRealtime(int priority, Refusal refusal = Refusal::Warn);
    // Number of refusals warned about so far (0 or 1).
    static int warningCount();
    // The warning: the cycle runs without real-time scheduling, the system's and the service's
    // answers, and where the user reads how to grant it.
    static QString refusalText(const QString& systemAnswer, const QString& serviceAnswer);

    static constexpr int processNice = -10;
    static constexpr int cyclePriority = 80;
    static constexpr int imagePriority = 60;
};
