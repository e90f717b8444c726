/*
 * Checks both answers to a request for real-time scheduling: refused, in a death-test child whose
 * scheduling rights are dropped, it must give false and exactly one warning over three refusals;
 * granted, the thread must hold SCHED_FIFO at the priority asked for.
 */
#include "platform/RealtimeScheduling.h"
#include "platform/tests/scheduling_helper.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <pthread.h>
#include <thread>

namespace {

int warningsSeen = 0;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++warningsSeen;
}

// Passes only if all three calls are refused and the handler and warningCount() both count one
// warning; std::_Exit skips destructors and atexit handlers.
[[noreturn]] void refusedTwiceWarnsOnce()
{
    qInstallMessageHandler(countWarnings);
    dropSchedulingRights();
    const bool first = RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::cyclePriority);
    const bool second = RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::imagePriority);
    const bool process = RealtimeScheduling::raiseProcessPriority();
    const bool ok = !first && !second && !process && warningsSeen == 1 && RealtimeScheduling::warningCount() == 1;
    std::_Exit(ok ? 0 : 1);
}

} // namespace

TEST(RealtimeSchedulingDeathTest, RefusalGivesFalseAndExactlyOneWarning)
{
    // The threadsafe style re-runs the test binary for the child instead of forking the current
    // process as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(refusedTwiceWarnsOnce(), testing::ExitedWithCode(0), "");
}

TEST(RealtimeScheduling, AGrantedRequestLeavesTheThreadRealtime)
{
    std::thread worker([] {
        // A refusal returns without checking anything.
        if (!RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::imagePriority))
            return; // refused here: covered by the test above
        int policy = 0;
        sched_param parameters {};
        pthread_getschedparam(pthread_self(), &policy, &parameters);
        EXPECT_EQ(policy, SCHED_FIFO);
        EXPECT_EQ(parameters.sched_priority, RealtimeScheduling::imagePriority);
    });
    worker.join();
}
