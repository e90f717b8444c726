#pragma once

#include "kelmariscom/KelmarisCom.h"
#include "kelmariscom/src/FrameStore.h"
#include "kelmariscom/src/LinkCallbacks.h"
#include "kelmariscom/src/RobotData.h"
#include "kelmariscom/src/Socket.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// The working part of KelmarisCom: one thread per connection that connects, greets the
// robot, runs the link's own exchange while it is switched on, watches for silence and
// reports how the connection ended.
class KelmarisCom::Private
{
public:
    static constexpr unsigned silenceTimeoutMs = 2000;
    static constexpr int connectTimeoutMs = 2000;
    // A send fails the connection when the robot took no byte for this long (it stopped
    // reading and the buffers are full); the cycle thread waits no longer than this.
    static constexpr int sendWaitMs = 200;
    // The engine's exchange waits at most this long for the robot's answer.
    static constexpr int exchangeWaitMs = 8;
    // The link's own exchange, switched on while no program runs: often enough that the
    // sensor values a dialog shows are never more than a tenth of a second old and the
    // robot hears from the link far within any silence time-out, rarely enough that an
    // idle link costs next to nothing (its thread wakes twice a period: to send, and for
    // the answer). Runs use the engine's 20 ms exchange instead.
    static constexpr int asyncPeriodMs = 100;
    // Only while neither exchange runs: keeps the silence watch of both sides fed.
    static constexpr int pingPeriodMs = 200;
    // Status answers that do not decode, with no answer to a new request between them,
    // end the connection with a general error.
    static constexpr int undecodableLimit = 3;

    ~Private();

    KelmarisComState::kelmarisComState_t state() const { return connectionState.load(); }
    void connectToHost(const std::string& host);
    void close();
    // The destructor's part: no more callbacks, every thread joined.
    void shutDown();
    bool exchange(bool wait);
    void sendShutdown();
    void sendCameraParameters(const KelmarisCameraParameters& parameters);

    LinkCallbacks callbacks;
    RobotData data;
    FrameStore frames;
    std::atomic<unsigned> imagePort {KelmarisCom::defaultImagePort};
    void setAsyncCommunication(bool on);
    std::atomic<bool> imageRequest {false};

private:
    enum class Ending { Cancelled, Closed, Failed };
    using Clock = std::chrono::steady_clock;

    void joinWorker();
    // addressError: the address could not be used (its error code), or 0.
    void run(std::string host, unsigned short port, int addressError);
    int open(const std::string& host, unsigned short port);
    int greet(unsigned short listeningPort);
    Ending serve(int& errorCode);
    int sendFailureCode() const;
    bool sendRequest(std::uint32_t& sequence);
    bool sendOwnExchange(long long now, long long& lastAsync, bool& sent);
    void finish(Ending ending, int errorCode, bool wasConnected);
    bool sendFrame(std::uint8_t type, const WireWriter& payload);
    int waitMs(long long lastAnswer, long long lastAsync) const;
    void noteCycleScheduling();
    void takeCycleScheduling(long long& applied);

    std::mutex control;
    std::thread worker;
    std::atomic<KelmarisComState::kelmarisComState_t> connectionState {KelmarisComState::Idle};
    std::atomic<bool> stopRequested {false};
    std::atomic<bool> asyncCommunication {true};
    // Held while the connection's thread decides on its own exchange and sends it: switching
    // that exchange off waits for one under way, so every later request is the caller's.
    std::mutex ownExchange;
    // Wakes the connection's thread from its wait on the socket: closing, a failed send,
    // the link's own exchange switched on.
    KelmarisSocket::WakeUp wake;
    KelmarisSocket::FrameChannel channel;
    std::atomic<long long> lastSendMs {0};
    // When the oldest request still without an answer went out; 0: none waits.
    std::atomic<long long> unansweredSinceMs {0};
    // Set by a failed send on any thread; the connection's thread ends the connection.
    std::atomic<bool> sendFailed {false};
    // The scheduling policy (high half) and priority (low half) of the thread that runs the
    // exchange each cycle; the connection's thread, which that exchange waits for, takes it on.
    std::atomic<long long> cycleScheduling {0};
};
