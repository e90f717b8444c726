// The robot link against the simulated robot on loopback: one input/output exchange
// (median and 99th percentile), and camera frames 640 x 480 JPEG reaching the image
// thread's intake per second.
#include "kelmariscom/KelmarisCom.h"
#include "kelmariscom/sim/CameraScene.h"
#include "kelmariscom/sim/SimRobot.h"
#include "robot/link/ComCenter.h"
#include "robot/link/ComCenterCamera.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Returns one process-wide QCoreApplication, built on the first call and kept until exit. argc and
// argv are static because Qt keeps referring to them for as long as the application object lives.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "robot_link_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool waitConnected(KelmarisCom& link)
{
    // Polls every 10 ms for at most 300 rounds, so it gives up after roughly 3 s. It then reports
    // whatever isConnected says at that moment.
    for (int i = 0; i < 300 && !link.isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return link.isConnected();
}

void BM_ExchangeOnLoopback(benchmark::State& state)
{
    SimRobot robot;
    robot.start();
    KelmarisCom link;
    // This benchmark sets the image port one above the simulated robot's port, and the camera
    // benchmark sets it two above.
    link.setImagePort(static_cast<unsigned>(robot.port()) + 1);
    link.connectToHost("127.0.0.1:" + std::to_string(robot.port()));
    if (!waitConnected(link)) {
        state.SkipWithError("no connection");
        return;
    }
    link.stopAsyncCommunication();
    // One receiveIoStatus call runs before the loop and outside any timing.
    link.receiveIoStatus(true);
    std::vector<double> micros;
    // Reserving ahead keeps vector reallocation out of the timed iterations. The 5000 registered
    // iterations fit well within the reservation.
    micros.reserve(100000);
    bool on = false;
    for (auto _ : state) {
        // Alternates each iteration: DO0 on with +100 velocity, then DO0 off with -100.
        on = !on;
        // Each sample covers setting the output, adding the velocity and waiting in
        // receiveIoStatus for the answer.
        const auto start = Clock::now();
        link.setDigitalOutput("DO0", on);
        link.addVelocity(0, on ? 100.0f : -100.0f, 1.0f);
        const bool answered = link.receiveIoStatus(true);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(answered);
    }
    // Sorting turns the percentiles into plain indices. With 5000 samples the median is element
    // 2500, p99 is element min(4999, 4950) = 4950, and max is the last element.
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["max_us"] = micros.back();
    }
    link.close();
}
BENCHMARK(BM_ExchangeOnLoopback)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Counts frames as the image thread's intake does while one camera block runs.
class OneCameraUser : public ComCenterCamera
{
public:
    int numberOfUsers() const override { return 1; }
};

void BM_CameraFramesToImageThread(benchmark::State& state)
{
    // Makes sure the application object exists before the ComCenter and its link are built.
    application();
    SimRobot robot;
    robot.start();
    OneCameraUser camera;
    ComCenter centre;
    centre.setCamera(&camera);
    centre.setImagePort(static_cast<unsigned>(robot.port()) + 2);
    centre.setHostName(QStringLiteral("127.0.0.1:%1").arg(robot.port()));
    centre.connectToHost();
    if (!waitConnected(*centre.com())) {
        state.SkipWithError("no connection");
        return;
    }
    // Reads the link's current camera parameters, changes resolution and compression, and writes
    // them back before any frames are requested.
    KelmarisCameraParameters parameters = centre.com()->cameraParameters();
    parameters.resolution = 1;
    parameters.compression = 1;
    centre.com()->setCameraParameters(parameters);
    // The order is: exchange I/O, set the image request, then take one I/O status.
    centre.exchangeIo(); // asks for frames
    centre.com()->setImageRequest(true);
    centre.com()->receiveIoStatus(true);
    for (int i = 0; i < 5; ++i)
        centre.receiveImage(); // settle
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A frame is counted when the shared image size was nonzero before or after the call. So
        // once any image has arrived, every later iteration counts as one frame.
        const unsigned before = lastImageSize.load();
        centre.receiveImage();
        // Only receiveImage's time accumulates. frames_per_s is therefore frames over total
        // receive time, for example 100 frames in 4 s gives 25.
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        frames += lastImageSize.load() != 0 || before != 0 ? 1 : 0;
    }
    state.counters["frames_per_s"] = seconds > 0 ? frames / seconds : 0.0;
    // Decimal kilobytes of the last image size seen, for example 38000 bytes gives 38.
    state.counters["jpeg_kB"] = lastImageSize.load() / 1000.0;
    centre.close();
    // Runs pending Qt events once after close, before the centre and camera go out of scope.
    QCoreApplication::processEvents();
}
BENCHMARK(BM_CameraFramesToImageThread)->Iterations(100)->Unit(benchmark::kMillisecond);

// How much of a 40 ms frame period the simulator's camera spends drawing and encoding.
void BM_SimulatorRendersAndEncodes640(benchmark::State& state)
{
    std::uint32_t frame = 0;
    for (auto _ : state) {
        // Each iteration draws a new frame: the frame index advances by one and the fifth argument
        // by 3. The frame is then encoded at quality 75, and DoNotOptimize keeps the encoded bytes
        // alive.
        const std::vector<unsigned char> rgb = CameraScene::render(640, 480, 0, 0, frame * 3.0, frame);
        benchmark::DoNotOptimize(CameraScene::encodeJpeg(rgb, 640, 480, 75));
        ++frame;
    }
}
BENCHMARK(BM_SimulatorRendersAndEncodes640)->Unit(benchmark::kMillisecond);

} // namespace
