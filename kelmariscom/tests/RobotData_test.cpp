// The robot's values and commands between two connections: each connection counts its
// requests afresh, so that no count carries over from one connection to the next.
#include "kelmariscom/src/RobotData.h"

#include <gtest/gtest.h>

namespace {

using namespace KelmarisProtocol;

TEST(RobotData, EachConnectionCountsItsRequestsFromTheStart)
{
    RobotData data;
    data.open(WelcomeMessage {});
    const RequestMessage first = data.takeRequest(false);
    StatusMessage answer;
    answer.sequence = first.sequence;
    ASSERT_TRUE(data.takeStatus(answer));
    data.clear();

    data.open(WelcomeMessage {});
    const RequestMessage again = data.takeRequest(false);
    EXPECT_EQ(again.sequence, first.sequence);
    answer.sequence = again.sequence;
    EXPECT_TRUE(data.takeStatus(answer));
    EXPECT_TRUE(data.waitForStatus(again.sequence, 0));
}

} // namespace
