// The link against robots that misbehave: answers that do not decode, no status at all, a
// robot that stops reading (whether or not it goes on sending). Each must end the
// connection with an error, as silence does.
#include "kelmariscom/KelmarisCom.h"
#include "kelmariscom/tests/fake_robot.h"
#include "kelmariscom/tests/link_helper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int waitMs = 3000;
// Generous: a machine under load may be slow, and a broken link waits for ever.
constexpr int safetyMs = 20000;

std::string address(unsigned short port)
{
    return "127.0.0.1:" + std::to_string(port);
}

// The engine's side of a run: one exchange per cycle until the link ends or the test does.
class EngineExchange
{
public:
    explicit EngineExchange(KelmarisCom& link) : thread([this, &link] { run(link); }) { }
    ~EngineExchange()
    {
        done.store(true);
        thread.join();
    }

private:
    void run(KelmarisCom& link)
    {
        while (!done.load() && link.isConnected()) {
            for (unsigned motor = 0; motor < 3; ++motor)
                link.addVelocity(motor, 100.0f, 1.0f);
            link.receiveIoStatus(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::atomic<bool> done {false};
    std::thread thread;
};

TEST(LinkFailure, AnswersWithoutAFreshStatusEndTheConnection)
{
    struct Case
    {
        const char* what;
        FakeRobot::Behaviour behaviour;
        bool engineExchanges;
        const char* event;
    } cases[] = {
        {"statuses that do not decode: communication error", FakeRobot::Behaviour::UndecodableStatus, false, "error 8"},
        // It sends, so it is not silent; but no request gets its answer.
        {"pongs but never a status: not answered", FakeRobot::Behaviour::PongsOnly, false, "error 13"},
        // Its statuses keep coming but answer no new request: it hears nothing the link says.
        {"stops reading, repeats its last status: not answered", FakeRobot::Behaviour::StopsReading, false, "error 13"},
        {"stops reading during a run, repeats its last status: not answered", FakeRobot::Behaviour::StopsReading, true,
         "error 13"},
        {"statuses with wrong numbers: not answered", FakeRobot::Behaviour::WrongSequence, false, "error 13"},
        {"statuses with wrong numbers during a run: not answered", FakeRobot::Behaviour::WrongSequence, true,
         "error 13"},
        {"stops reading, its last status among ones that do not decode: communication error",
         FakeRobot::Behaviour::StopsReadingMixingUndecodable, false, "error 8"},
    };
    for (const Case& c : cases) {
        FakeRobot robot(c.behaviour);
        KelmarisCom link;
        link.setImagePort(0);
        CallbackRecorder recorder(link);
        link.connectToHost(address(robot.port()));
        ASSERT_TRUE(recorder.waitFor("connected", waitMs)) << c.what << ": " << recorder.text();
        std::unique_ptr<EngineExchange> engine;
        if (c.engineExchanges) {
            link.stopAsyncCommunication();
            engine = std::make_unique<EngineExchange>(link);
        }
        EXPECT_TRUE(recorder.waitFor(c.event, static_cast<int>(link.timeout()) + safetyMs))
            << c.what << ": " << recorder.text();
        engine.reset();
        EXPECT_FALSE(link.isConnected()) << c.what;
        EXPECT_EQ(link.analogInput(0), 0.0f) << c.what;
        link.close();
    }
}

// A robot that reads nothing ends the link in one of two ways, whichever comes first: the
// exchanges fill its unread buffers and a send finds no room (write failed), or no request gets
// its answer within the time-out (not answered). On a busy machine the sender is slow and the
// time-out comes first. Either way no exchange may block: the engine leaves by itself once the
// link has ended, while the robot still holds the connection open.
TEST(LinkFailure, RobotThatStopsReadingFailsTheExchange)
{
    auto robot = std::make_unique<FakeRobot>(FakeRobot::Behaviour::NeverReads);
    KelmarisCom link;
    link.setImagePort(0);
    CallbackRecorder recorder(link);
    link.connectToHost(address(robot->port()));
    ASSERT_TRUE(recorder.waitFor("connected", waitMs)) << recorder.text();
    link.stopAsyncCommunication();
    // The engine's side: exchange after exchange, as fast as it goes, until the link gives up.
    std::atomic<bool> done {false};
    std::atomic<long> exchanges {0};
    std::promise<void> leaving;
    const std::future<void> left = leaving.get_future();
    std::thread engine([&] {
        while (!done.load() && link.isConnected()) {
            for (unsigned motor = 0; motor < 3; ++motor)
                link.addVelocity(motor, 100.0f, 1.0f);
            link.receiveIoStatus(false);
            exchanges.fetch_add(1);
        }
        leaving.set_value();
    });
    const std::string ending = recorder.waitForEnding(static_cast<int>(link.timeout()) + safetyMs);
    const bool leftByItself =
        !ending.empty() && left.wait_for(std::chrono::milliseconds(safetyMs)) == std::future_status::ready;
    done.store(true);
    robot.reset(); // a send still stuck ends when the robot goes
    engine.join();
    const std::string seen = recorder.text() + " after " + std::to_string(exchanges.load()) + " exchanges";
    EXPECT_TRUE(ending == "error 2" || ending == "error 13") << seen;
    EXPECT_TRUE(ending.empty() || leftByItself) << "an exchange blocked after the link ended: " << seen;
    EXPECT_FALSE(link.isConnected());
}

} // namespace
