/*
 * Holds the robot state shared between the thread that talks to the robot and the callers that
 * read sensors and set outputs, all behind one mutex. A connection starts with open(), which
 * resets the status, the pending commands and the sequence counter. Setters then gather commands
 * in pending, takeRequest() moves them into a numbered request, and takeStatus() stores a status
 * only when it answers an unanswered request, waking waitForStatus(). After clear() marks the link
 * down, setters are dropped and waiters return false.
 */
#include "kelmariscom/src/RobotData.h"

#include <chrono>

using namespace KelmarisProtocol;

void RobotData::open(const WelcomeMessage& welcome)
{
    std::lock_guard<std::mutex> hold(lock);
    connected = true;
    robotCounts = welcome.counts;
    robotInfo.text = welcome.info;
    robotInfo.passive = welcome.passive;
    camera = welcome.camera;
    status = StatusMessage();
    pending.clear();
    // Starting again from 0 means no status is taken until this connection's first request has
    // been sent.
    sequences = RequestSequence();
}

void RobotData::clear()
{
    std::lock_guard<std::mutex> hold(lock);
    connected = false;
    // The counts are zeroed, but robotInfo, camera and sequences keep their values until the next
    // open().
    robotCounts = Counts {0, 0, 0, 0, 0, 0};
    status = StatusMessage();
    pending.clear();
    // Wakes every waitForStatus so it sees connected as false and returns false without waiting
    // out its time.
    statusArrived.notify_all();
}

Counts RobotData::counts() const
{
    std::lock_guard<std::mutex> hold(lock);
    return robotCounts;
}

KelmarisInfo RobotData::info() const
{
    std::lock_guard<std::mutex> hold(lock);
    return robotInfo;
}

KelmarisCameraParameters RobotData::cameraParameters() const
{
    std::lock_guard<std::mutex> hold(lock);
    return camera;
}

void RobotData::setCameraParameters(const KelmarisCameraParameters& parameters)
{
    std::lock_guard<std::mutex> hold(lock);
    if (connected)
        camera = parameters;
}

unsigned RobotData::serialLineFrequency() const
{
    std::lock_guard<std::mutex> hold(lock);
    return status.serialLineFrequency;
}

// The name must be the prefix, then one to three decimal digits, then the suffix, so the largest
// index is 999. "S2_AD0" with prefix "S" and suffix "_AD0" gives 2; "DO", "DOx" and "DO1000" give
// -1.
int RobotData::indexOf(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 3)
        return -1;
    int index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

bool RobotData::digitalInput(const std::string& name) const
{
    // indexOf is static and touches no member, so it runs before the lock is taken.
    const int index = indexOf(name, "DI");
    std::lock_guard<std::mutex> hold(lock);
    // The bound of 32 keeps the shift within the 32-bit mask. With digitalInputs 0b100, "DI2"
    // reads true and "DI1" reads false.
    if (index < 0 || index >= robotCounts.digitalInputs || index >= 32)
        return false;
    return (status.digitalInputs >> index) & 1u;
}

float RobotData::analogInput(unsigned index) const
{
    std::lock_guard<std::mutex> hold(lock);
    return index < status.analogInputs.size() ? status.analogInputs[index] : 0.0f;
}

bool RobotData::bumper() const
{
    std::lock_guard<std::mutex> hold(lock);
    return status.bumper;
}

float RobotData::battery() const
{
    std::lock_guard<std::mutex> hold(lock);
    return status.battery;
}

float RobotData::current() const
{
    std::lock_guard<std::mutex> hold(lock);
    return status.current;
}

float RobotData::distance(unsigned sensor) const
{
    std::lock_guard<std::mutex> hold(lock);
    // Sensors are numbered from 1: sensor 1 reads distances[0], and sensor 0 reads 0.
    return sensor >= 1 && sensor <= status.distances.size() ? status.distances[sensor - 1] : 0.0f;
}

MotorStatus RobotData::motor(unsigned index) const
{
    std::lock_guard<std::mutex> hold(lock);
    return index < status.motors.size() ? status.motors[index] : MotorStatus();
}

int RobotData::motorCurrent(const std::string& name) const
{
    // No lock is taken here because motor() takes it, and taking the non-recursive mutex twice
    // would deadlock.
    const int index = indexOf(name, "S", "_AD0");
    return index < 0 ? 0 : motor(static_cast<unsigned>(index)).currentAdc;
}

NorthStarReadings RobotData::northStar() const
{
    std::lock_guard<std::mutex> hold(lock);
    return status.northStar;
}

// A command for the same code and index as a pending one replaces it in place. Each request
// therefore carries only the latest value per target, in the order the targets were first set.
void RobotData::addCommand(const Command& command)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!connected)
        return;
    for (Command& existing : pending) {
        if (existing.sameTarget(command)) {
            existing = command;
            return;
        }
    }
    pending.push_back(command);
}

void RobotData::setDigitalOutput(const std::string& name, bool on)
{
    Command command;
    // DO names are tried first, then R names; "R1" becomes a Relay command for index 1.
    int index = indexOf(name, "DO");
    command.code = DigitalOutput;
    if (index < 0) {
        index = indexOf(name, "R");
        command.code = Relay;
    }
    // indexOf allows up to 999, but the index goes out as one byte, so "DO300" is dropped.
    if (index < 0 || index > 255)
        return;
    command.index = static_cast<std::uint8_t>(index);
    command.values[0] = on ? 1.0f : 0.0f;
    addCommand(command);
}

void RobotData::setMotorCommand(std::uint8_t code, unsigned motor, float a, float b)
{
    if (motor > 255)
        return;
    Command command;
    command.code = code;
    command.index = static_cast<std::uint8_t>(motor);
    command.values[0] = a;
    command.values[1] = b;
    addCommand(command);
}

void RobotData::setNorthStarCommand(const NorthStarCommand& ns)
{
    Command command;
    // The index stays 0, so each NorthStar command replaces the previous pending one.
    command.code = NorthStar;
    command.values[0] = ns.mode;
    command.values[1] = ns.room;
    command.values[2] = ns.ceilingHeight;
    command.values[3] = ns.calibration;
    addCommand(command);
}

RequestMessage RobotData::takeRequest(bool imageRequest)
{
    std::lock_guard<std::mutex> hold(lock);
    RequestMessage request;
    // A number is used even when no command is pending.
    request.sequence = sequences.next();
    request.imageRequest = imageRequest;
    // The swap hands the gathered commands to the request and leaves pending empty for the next
    // round.
    request.commands.swap(pending);
    return request;
}

bool RobotData::takeStatus(const StatusMessage& fresh)
{
    std::lock_guard<std::mutex> hold(lock);
    // A status that arrives after clear(), or that answers no unanswered request, leaves the
    // stored status as it was.
    if (!connected || !sequences.take(fresh.sequence))
        return false;
    status = fresh;
    statusArrived.notify_all();
    return true;
}

bool RobotData::waitForStatus(std::uint32_t sequence, int timeoutMs)
{
    std::unique_lock<std::mutex> hold(lock);
    // The predicate also ends the wait when the link goes down, and the trailing && connected
    // turns that case into false. At the timeout wait_for returns the predicate's value, so an
    // answer that arrived just then still counts.
    return statusArrived.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        return !connected || sequences.isAnswered(sequence);
    }) && connected;
}
