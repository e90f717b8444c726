#pragma once

#include "kelmariscom/src/Socket.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// A misbehaving robot on a free loopback port for the link's failure tests: it greets
// the link as a robot does, then answers in the way chosen, for one client.
class FakeRobot
{
public:
    enum class Behaviour {
        // Answers every request with a well-framed status that does not decode, pings with pongs.
        UndecodableStatus,
        // Answers requests and pings alike with pongs: never a status.
        PongsOnly,
        // Reads nothing after the greeting; sends a good status every 20 ms of its own.
        NeverReads,
        // Answers the first requests, then reads nothing more and sends its last status
        // again every 20 ms.
        StopsReading,
        // As StopsReading, but sends a status that does not decode between its last ones.
        StopsReadingMixingUndecodable,
        // Answers every request with good statuses that carry other numbers than any request
        // under way: one not asked for yet, then a flood of old ones.
        WrongSequence,
        // Answers every request with a good status in which each motor reports motorPosition.
        GoodStatus,
    };

    explicit FakeRobot(Behaviour behaviour);
    ~FakeRobot();
    FakeRobot(const FakeRobot&) = delete;
    FakeRobot& operator=(const FakeRobot&) = delete;

    unsigned short port() const { return listenPort; }
    // Every motor's position counter in the statuses that follow (GoodStatus).
    void setMotorPosition(std::int32_t position) { motorPosition.store(position); }

private:
    void run();
    bool receive(KelmarisSocket::FrameChannel& channel, std::uint8_t& type, std::vector<unsigned char>& payload) const;
    void answer(int fd);
    // Answers requests with good statuses until that many are answered; false when the
    // client went first.
    bool answerRequests(KelmarisSocket::FrameChannel& channel, int count, std::uint32_t& lastSequence);
    void sendStatuses(int fd, std::uint32_t sequence, bool undecodableBetween);

    Behaviour behaviour;
    int listener = -1;
    unsigned short listenPort = 0;
    std::atomic<bool> stopping {false};
    std::atomic<std::int32_t> motorPosition {0};
    std::thread thread;
};
