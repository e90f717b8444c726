// Start-up of the shell to the main window shown (without the splash screen's pause), and
// opening a workspace of 1,000 blocks until its tab shows it. And the load and close of
// programs of 1,000 and 10,000 blocks of mixed kinds, both as kdwrun does (no window) and
// through the main window as File > Open does, with the growth between the two sizes. And the
// read of a settings file whose address history holds 300 addresses, as many as its bound
// leaves room for, and 40,000, of which the oldest are left out.
#include "app/core/AppGlobals.h"
#include "app/core/CommandLine.h"
#include "app/core/DialogRunner.h"
#include "app/core/FileHistory.h"
#include "app/core/Settings.h"
#include "app/core/ShellStartup.h"
#include "app/tabs/CentralWidget.h"
#include "app/tabs/ClockTabBar.h"
#include "app/window/MainWindow.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/StateProcessor.h"
#include "robot/link/ComCenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "app_startup_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the shell's input devices hang off it, and tearing it down among the
    // exit handlers, after Qt's own statics, crashed at the end of the run.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Programs never run here; the quiet engine has no threads to stop.
StateProcessor& quietEngine()
{
    static StateProcessor engine([] {
        StateProcessor::Options options;
        options.threaded = false;
        options.realtime = false;
        return options;
    }());
    return engine;
}

void prepare(QTemporaryDir& config)
{
    application();
    StateProcessor::install(&quietEngine());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    settingsPath.clear();
    initApplicationDir();
    initSettingsPath();
}

QString writeLargeWorkspace(const QTemporaryDir& folder, int blocks)
{
    const QString path = folder.filePath(QStringLiteral("large.kdw"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<model type=\"state\" mode=\"1\" sortIndex=\"0\" datatips=\"0\" sizex=\"20000\" sizey=\"20000\">\n");
    for (int i = 1; i <= blocks; ++i) {
        file.write(QStringLiteral("  <node id=\"%1\" maintype=\"6\" subtype=\"0\" identifier=\"\" active=\"1\">\n"
                                  "    <name>c%1</name>\n"
                                  "    <param name=\"value\">%1</param>\n"
                                  "    <param name=\"row\">0</param>\n"
                                  "    <workspace><position x=\"%2\" y=\"%3\"/></workspace>\n  </node>\n")
                       .arg(i)
                       .arg(60 + (i % 40) * 120)
                       .arg(60 + (i / 40) * 90)
                       .toUtf8());
    }
    file.write("</model>\n");
    return path;
}

void BM_StartupToMainWindowShown(benchmark::State& state)
{
    QTemporaryDir config;
    prepare(config);
    for (auto _ : state) {
        ShellStartup startup;
        startup.createShell(CommandLine());
        ShellServices::install(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(mainWindow->isVisible());
        state.PauseTiming();
        mainWindow->close();
        startup.shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_OpenThousandBlockWorkspace(benchmark::State& state)
{
    QTemporaryDir config;
    QTemporaryDir files;
    prepare(config);
    const QString path = writeLargeWorkspace(files, 1000);
    ShellStartup startup;
    startup.createShell(CommandLine());
    // Boxes answer themselves here: a benchmark must never wait for a person.
    ShellServices::install(nullptr);
    setDialogRunner([](QDialog&) { return 1; });
    for (auto _ : state) {
        mainWindow->load(path);
        QApplication::processEvents();
        if (mainWindow->centralArea()->tabBar()->count() != 1) {
            state.SkipWithError("the workspace did not open");
            break;
        }
        state.PauseTiming();
        mainWindow->closeClicked_Slot(mainWindow->currentState());
        state.ResumeTiming();
    }
    mainWindow->close();
    startup.shutdown();
    setDialogRunner(nullptr);
    fileHistory.clear();
}
BENCHMARK(BM_OpenThousandBlockWorkspace)->Unit(benchmark::kMillisecond);

// Chains of ten blocks of mixed kinds (signal generator, absolute value, smoothing, adder,
// comparison, inverter, counter, transfer function, arithmetic, scope), one chain a row,
// with a net between neighbours in a chain.
QString writeMixedChains(const QTemporaryDir& folder, int blocks)
{
    static const int kinds[10] = {1, 38, 27, 15, 16, 40, 5, 26, 20, 2};
    const QString path = folder.filePath(QStringLiteral("mixed%1.kdw").arg(blocks));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<model type=\"state\" mode=\"1\" sortIndex=\"0\" datatips=\"0\" sizex=\"20000\" sizey=\"20000\">\n");
    for (int i = 1; i <= blocks; ++i) {
        const int chain = (i - 1) / 10;
        file.write(QStringLiteral("  <node id=\"%1\" maintype=\"%2\" subtype=\"0\" identifier=\"\" active=\"1\">\n"
                                  "    <name>b%1</name>\n"
                                  "    <workspace><position x=\"%3\" y=\"%4\"/></workspace>\n  </node>\n")
                       .arg(i)
                       .arg(kinds[(i - 1) % 10])
                       .arg(60 + ((i - 1) % 10) * 150 + (chain / 200) * 1600)
                       .arg(60 + (chain % 200) * 80)
                       .toUtf8());
    }
    for (int i = 2; i <= blocks; ++i) {
        if ((i - 1) % 10 == 0)
            continue;
        file.write(QStringLiteral("  <net id=\"%1\">\n"
                                  "    <slot nodeid=\"%1\" channel=\"0\" position=\"1\" id=\"1\"/>\n"
                                  "    <slot nodeid=\"%2\" channel=\"0\" position=\"2\" id=\"2\"/>\n"
                                  "    <line startid=\"2\" endid=\"1\"/>\n  </net>\n")
                       .arg(i)
                       .arg(i - 1)
                       .toUtf8());
    }
    file.write("</model>\n");
    return path;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// As kdwrun: the file read and parsed, the program made without a window, and deleted.
double loadAndCloseWithoutWindow(const QString& path)
{
    const Clock::time_point start = Clock::now();
    WorkspaceFile file;
    if (!file.read(path))
        return -1.0;
    StateManager manager;
    std::unique_ptr<State> program(manager.loadState(nullptr, path, file.root()));
    if (!program)
        return -1.0;
    manager.remove(program.get());
    program.reset();
    return secondsSince(start);
}

// As File > Open: the file opened in the main window and its tab shown, then closed.
double openAndCloseInWindow(const QString& path)
{
    const Clock::time_point start = Clock::now();
    mainWindow->load(path);
    QApplication::processEvents();
    StateBase* shown = mainWindow->currentState();
    if (mainWindow->centralArea()->tabBar()->count() != 1 || !shown)
        return -1.0;
    mainWindow->closeClicked_Slot(shown);
    QApplication::processEvents();
    if (mainWindow->centralArea()->tabBar()->count() != 0)
        return -1.0;
    return secondsSince(start);
}

// Times `run` on 1,000 and 10,000 blocks in each iteration and reports both and their growth,
// the time per block at 10,000 blocks over that at 1,000 (1.0 is linear).
void measureGrowth(benchmark::State& state, const QTemporaryDir& files, double (*run)(const QString&),
                   const char* failure)
{
    const QString small = writeMixedChains(files, 1000);
    const QString large = writeMixedChains(files, 10000);
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        const double smallRun = run(small);
        const double largeRun = run(large);
        if (smallRun < 0.0 || largeRun < 0.0) {
            state.SkipWithError(failure);
            return;
        }
        smallSeconds += smallRun;
        largeSeconds += largeRun;
    }
    const double runs = double(state.iterations());
    state.counters["ms_1000_blocks"] = 1000.0 * smallSeconds / runs;
    state.counters["ms_10000_blocks"] = 1000.0 * largeSeconds / runs;
    state.counters["growth"] = (largeSeconds / 10000.0) / (smallSeconds / 1000.0);
}

void BM_LoadGrowthWithoutWindow(benchmark::State& state)
{
    QTemporaryDir config;
    QTemporaryDir files;
    prepare(config);
    // The block kinds, as the shell registers them.
    ShellStartup startup;
    startup.createShell(CommandLine());
    ShellServices::install(nullptr);
    measureGrowth(state, files, loadAndCloseWithoutWindow, "a program did not load");
    mainWindow->close();
    startup.shutdown();
}
BENCHMARK(BM_LoadGrowthWithoutWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenGrowthInWindow(benchmark::State& state)
{
    QTemporaryDir config;
    QTemporaryDir files;
    prepare(config);
    ShellStartup startup;
    startup.createShell(CommandLine());
    ShellServices::install(nullptr);
    setDialogRunner([](QDialog&) { return 1; });
    measureGrowth(state, files, openAndCloseInWindow, "a workspace did not open and close");
    mainWindow->close();
    startup.shutdown();
    setDialogRunner(nullptr);
    fileHistory.clear();
}
BENCHMARK(BM_OpenGrowthInWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReadSettingsWithAddresses(benchmark::State& state)
{
    QTemporaryDir config;
    prepare(config);
    QByteArray text = "<?xml version=\"1.0\"?>\n<Settings>\n<CanvasSize x=\"2000\" y=\"2000\"/>\n<iphistory";
    for (int k = 0; k < state.range(0); ++k)
        text += " i" + QByteArray::number(k) + "=\"10.0." + QByteArray::number(k / 256) + '.'
            + QByteArray::number(k % 256) + '"';
    QFile file(settingsPath);
    file.open(QIODevice::WriteOnly);
    file.write(text + "/>\n</Settings>\n");
    file.close();
    for (auto _ : state) {
        ComCenter robot;
        FileHistory history(5);
        readSettings(robot, history);
        benchmark::DoNotOptimize(robot.hostnameList().size());
    }
}
BENCHMARK(BM_ReadSettingsWithAddresses)
    ->Arg(300)
    ->Arg(settingsAttributeBound - 2)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

} // namespace
