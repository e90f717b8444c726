// kelmaris-sim: the simulated Kelmaris robot as a program, for running drasvel and
// kdwrun without hardware.

#include "DrasvelVersion.h"
#include "kelmariscom/sim/SimRobot.h"
#include "kelmariscom/sim/SimScript.h"
#include "tools/common/ToolFiles.h"
#include "tools/common/ToolMessages.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Runs in signal context, so it only raises the flag; main's wait loop sees it within one 100 ms
// wait, and the shutdown itself then runs outside the handler.
void requestStop(int)
{
    stopRequested = 1;
}

void printHelp()
{
    std::cout << "Usage: kelmaris-sim --port P [--address A] [--pose X,Y,PHI] [--script FILE] [--log FILE]\n"
                 "A simulated Kelmaris robot listening on IPv4 address A (default 127.0.0.1), port P.\n"
                 "It has 8 digital inputs and outputs, 8 analogue inputs, 9 distance sensors,\n"
                 "a bumper, 3 omni-wheel motors moving a simulated pose, NorthStar readings,\n"
                 "2 relays, battery values and a camera; it takes one client at a time and stops\n"
                 "its motors when no velocity came for 100 ms.\n"
                 "  --pose X,Y,PHI  the start pose in the room: X and Y in mm, the heading PHI in\n"
                 "                  degrees counter-clockwise from the x axis (default 0,0,0)\n"
                 "  --script FILE   sensor values to report (format below)\n"
                 "  --log FILE      write the commands of every exchange, one exchange a line\n"
                 "  --version       print the version and end\n"
                 "Ends on SIGINT or SIGTERM, and when its client switches the robot off.\n\n"
              << SimScript::formatHelp();
}

// Accepts only a whole decimal number from 1 to 65535 with nothing after it. For example "8080"
// passes, while "80x", "0" and "70000" fail. An empty text reads as 0 and fails on the range, so
// port 0 stays the mark for a port not given, which parseArguments checks.
bool parsePort(const char* text, unsigned short& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 1 || value > 65535)
        return false;
    port = static_cast<unsigned short>(value);
    return true;
}

// "X,Y,PHI": three finite numbers.
bool parsePose(const std::string& text, SimRobot::Pose& pose)
{
    // Each number must end exactly at its separator: a comma after the first two, the string's end
    // after the third. So "1,2" fails at the second number, where a comma is expected, and "1,2,x"
    // fails because strtod reads nothing there.
    double values[3] = {};
    const char* at = text.c_str();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        values[i] = std::strtod(at, &end);
        if (end == at || !std::isfinite(values[i]) || *end != (i < 2 ? ',' : '\0'))
            return false;
        // Steps past the comma. On the last pass this points past the terminator, but the loop
        // ends before it is read.
        at = end + 1;
    }
    // The pose is written only when all three numbers passed, so a failed parse leaves the
    // caller's pose as it was.
    pose = {values[0], values[1], values[2]};
    return true;
}

// Port 0 means no --port was given; the default address is the loopback one the help text names.
struct Options
{
    unsigned short port = 0;
    std::string address = "127.0.0.1";
    // As typed, and made absolute after the parse, as every tool takes the names it is given.
    std::string scriptFile;
    // The typed name stays for emptiness tests and messages, and the absolute one is what is
    // opened.
    std::string scriptPath;
    std::string logFile;
    std::string logPath;
    SimRobot::Pose pose;
    bool help = false;
    bool version = false;
};

// False with a message on standard error when the arguments are not usable.
bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The five options that take the next argument are checked here, before dispatch, so a
        // missing value gives the same "takes a value" message for each.
        const bool valued = option == "--port" || option == "--pose" || option == "--address" || option == "--script"
            || option == "--log";
        if (valued && i + 1 >= argc) {
            std::cerr << "kelmaris-sim: " << option << " takes a value\nTry kelmaris-sim --help.\n";
            return false;
        }
        // Help and version only set flags and parsing goes on, so a later bad argument still fails
        // with status 2.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--port") {
            if (!parsePort(argv[++i], options.port)) {
                std::cerr << "kelmaris-sim: not a port: " << argv[i] << "\n";
                return false;
            }
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--pose") {
            if (!parsePose(argv[++i], options.pose)) {
                std::cerr << "kelmaris-sim: not a pose X,Y,PHI: " << argv[i] << "\n";
                return false;
            }
        } else if (option == "--address") {
            options.address = argv[++i];
        } else if (option == "--script") {
            options.scriptFile = argv[++i];
        } else if (option == "--log") {
            options.logFile = argv[++i];
        } else {
            // A text starting with '-' that is longer than one character is an unknown option. A
            // lone "-" or a bare word is an unexpected argument.
            const std::string reason = option.size() > 1 && option[0] == '-' ? toolmessages::unknownOption(option)
                                                                             : "unexpected argument " + option;
            std::cerr << "kelmaris-sim: " << reason << "\nTry kelmaris-sim --help.\n";
            return false;
        }
    }
    // Only help and version may run without a port.
    if (!options.help && !options.version && options.port == 0) {
        std::cerr << "kelmaris-sim: --port P is required. Try kelmaris-sim --help.\n";
        return false;
    }
    // main decides by the typed names whether a script or log was given, and uses these paths only
    // then.
    options.scriptPath = toolfiles::absoluteName(options.scriptFile);
    options.logPath = toolfiles::absoluteName(options.logFile);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Exit statuses: 2 for usage, script and log errors, 1 when listening fails, 0 otherwise; the
    // program tests check these.
    if (!parseArguments(argc, argv, options))
        return 2;
    // When both flags are given, help is printed and the version is not.
    if (options.help) {
        printHelp();
        return 0;
    }
    if (options.version) {
        std::cout << "kelmaris-sim " << DRASVEL_VERSION << "\n";
        return 0;
    }

    SimRobot robot;
    // A script that fails to load ends the program before any port is opened.
    if (!options.scriptFile.empty()) {
        SimScript script;
        std::string error;
        if (!script.load(options.scriptPath, error, options.scriptFile)) {
            std::cerr << "kelmaris-sim: " << error << "\n";
            return 2;
        }
        robot.setScript(script);
    }
    std::ofstream log;
    std::mutex logLock;
    if (!options.logFile.empty()) {
        // Cleared so that a nonzero errno after a failed open comes from this open; otherwise the
        // generic reason is printed.
        errno = 0;
        log.open(options.logPath, std::ios::trunc);
        if (!log) {
            std::cerr << "kelmaris-sim: cannot write " << options.logFile << ": "
                      << (errno != 0 ? std::strerror(errno) : "cannot be opened") << "\n";
            return 2;
        }
        // The lambda captures the stream and mutex by reference; they outlive the sink, which is
        // cleared before main returns. Each line is written under the lock and flushed at once, so
        // lines cannot interleave and the file holds every exchange logged so far.
        robot.setLogSink([&](const std::string& line) {
            std::lock_guard<std::mutex> hold(logLock);
            log << line << "\n";
            log.flush();
        });
    }
    // Set before start, so the first exchange already sees the start pose.
    robot.setPose(options.pose);
    if (!robot.start(options.port, options.address)) {
        std::cerr << "kelmaris-sim: cannot listen on " << options.address << ":" << options.port << ": "
                  << robot.lastStartError() << "\n";
        return 1;
    }
    // The handlers come only after listening succeeded; a signal before this point gets the
    // default action.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // SimProcess waits for the word "listening" on standard output, and std::endl flushes it at
    // once.
    std::cout << "kelmaris-sim listening on " << options.address << ":" << robot.port() << std::endl;
    // A robot told to switch off has closed its connection already; the program ends as it would.
    while (!stopRequested && !robot.waitForShutdown(100)) {
    }
    // Tells a client's switch-off apart from a signal; the program test looks for "switched off".
    if (robot.shutdownRequested())
        std::cout << "kelmaris-sim: switched off by the client" << std::endl;
    // The robot is stopped first and the sink then cleared, so no line reaches the log stream as
    // main's locals go.
    robot.stop();
    robot.setLogSink(nullptr);
    return 0;
}
