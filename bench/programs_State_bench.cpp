// One engine cycle of a program (State::step) over chains of simple value blocks, in
// both modes: nanoseconds per block. The real threaded engine over 500 cycles: how late
// each cycle starts against its deadline, with and without real-time scheduling. And the
// load and close of a program of 1,000 and of 10,000 blocks, with the growth between them.

#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/StateProcessor.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The simplest computing block: its output is its input scaled and shifted.
class ScaleBlock : public StateNode
{
public:
    // Must equal the maintype that chain() and chainsOfTen() write into every node, or the factory
    // registered below never builds these blocks.
    static constexpr unsigned short kind = 230;

    ScaleBlock(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type)
        : StateNode(owner, canvas, id, type)
    {
    }

    // Builds the type only on the first call, since the static type then no longer needs a build.
    // It also registers the factory under kind, so it must run before any program is loaded;
    // ensureApplication() makes that first call.
    static NodeType nodeType()
    {
        static NodeType type;
        if (type.needsBuild()) {
            type = StateNode::baseType();
            type.setName(QStringLiteral("Scale"));
            type.setFlags(NodeType::EngineCycle);
            type.setMaintype(kind);
            type.addSubtype(QStringLiteral("Scale"), QString());
            type.addValueSlot(QStringLiteral("I"), SlotSpec::Input, SlotSpec::Left, 1.0f);
            type.addValueSlot(QStringLiteral("O"), SlotSpec::Output, SlotSpec::Right, 0.0f);
            nodeFactories().insert(
                kind, [](State* owner, QGraphicsScene* canvas, const NodeType& t, unsigned id) -> StateNode* {
                    // The factory uses only the subtype of the type it is handed; the slots and
                    // flags come from the type built here.
                    return new ScaleBlock(owner, canvas, id, nodeType().withSubtype(t.subtype()));
                });
        }
        return type;
    }

    // The stored value carries from readInputs through step to writeOutputs. Step maps v to v *
    // 0.5 + 1, so an input of 1.0 gives 1.5, and 2.0 maps to itself.
    void readInputs() override { value = input()->value(); }
    int step() override
    {
        value = value * 0.5f + 1.0f;
        return 0;
    }
    void writeOutputs() override { output()->setValue(value); }

private:
    // Left slot 0 is the only left slot, I; the static_cast relies on it being a ValueSlot.
    ValueSlot* input() { return static_cast<ValueSlot*>(slot(SlotSpec::Left, 0)); }
    ValueSlot* output() { return static_cast<ValueSlot*>(slot(SlotSpec::Right, 0)); }
    float value = 0.0f;
};

void ensureApplication()
{
    // Static, because QApplication requires argc and argv to stay valid for its whole lifetime.
    static int argc = 1;
    static char name[] = "programs_State_bench";
    static char* argv[] = {name, nullptr};
    // Later benchmarks in the same process reuse the first application and the factory it
    // registered.
    if (QApplication::instance())
        return;
    // Offscreen only when the variable is unset, so the benchmarks run without a display; a
    // platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: destroyed among the static objects it would crash.
    new QApplication(argc, argv);
    ScaleBlock::nodeType();
}

// A chain of n blocks, each feeding the next, laid out on a grid.
QByteArray chain(int n)
{
    QString text = QStringLiteral("<model type=\"state\" sizex=\"4000\" sizey=\"4000\">");
    for (int i = 1; i <= n; ++i) {
        // Thirty blocks per column, columns 120 apart and rows 60 apart: block 31 starts the
        // second column at x = 180, y = 60.
        const int x = 60 + ((i - 1) / 30) * 120;
        const int y = 60 + ((i - 1) % 30) * 60;
        text += QStringLiteral("<node id=\"%1\" maintype=\"230\" subtype=\"0\"><name>s</name>"
                               "<workspace><position x=\"%2\" y=\"%3\"/></workspace></node>")
                    .arg(i)
                    .arg(x)
                    .arg(y);
    }
    // Net i joins block i + 1 at position 1 to block i at position 2, giving n - 1 nets, the count
    // that stepProgram checks.
    for (int i = 1; i < n; ++i) {
        text += QStringLiteral("<net id=\"%1\"><slot nodeid=\"%2\" channel=\"0\" position=\"1\" id=\"1\"/>"
                               "<slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"2\"/>"
                               "<line startid=\"2\" endid=\"1\"/></net>")
                    .arg(i)
                    .arg(i + 1);
    }
    return (text + QStringLiteral("</model>")).toUtf8();
}

// Returns null when the text does not parse; the caller owns the loaded program.
State* loadChain(StateManager& manager, int n)
{
    WorkspaceFile file;
    if (!file.parse(chain(n)))
        return nullptr;
    return manager.loadState(nullptr, QStringLiteral("/tmp/bench.kdw"), file.root());
}

void stepProgram(benchmark::State& bench, int mode)
{
    ensureApplication();
    // The argument is the block count: 10, 100 or 1000.
    const int blocks = int(bench.range(0));
    StateManager manager;
    std::unique_ptr<State> program(loadChain(manager, blocks));
    // A missing net would time a broken chain, so any shortfall skips the run.
    if (!program || program->nets().size() != blocks - 1) {
        bench.SkipWithError("the program did not load");
        return;
    }
    program->setMode(mode);
    for (auto _ : bench)
        program->step();
    bench.SetItemsProcessed(bench.iterations() * blocks);
    // As a rate the total block count becomes blocks per second, and kInvert turns that into
    // seconds per block, which the report shows with a prefix. For example, 1,000 iterations of
    // 100 blocks in 1 ms give 1e8 blocks per second, that is 10 ns per block.
    bench.counters["ns_per_block"] = benchmark::Counter(double(bench.iterations()) * blocks,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
    // Removed from the manager before the unique_ptr deletes the program on return.
    manager.remove(program.get());
}

void BM_StepSequential(benchmark::State& bench)
{
    stepProgram(bench, State::Sequential);
}

void BM_StepParallel(benchmark::State& bench)
{
    stepProgram(bench, State::Parallel);
}

BENCHMARK(BM_StepSequential)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_StepParallel)->Arg(10)->Arg(100)->Arg(1000);

// Chains of ten blocks, one chain a row, with a net between neighbours in a chain.
QByteArray chainsOfTen(int blocks)
{
    QString text = QStringLiteral("<model type=\"state\" sizex=\"20000\" sizey=\"20000\">");
    for (int i = 1; i <= blocks; ++i) {
        // Ten blocks per chain and 200 chains per column band, bands 1600 apart: block 2001 is in
        // chain 200, at x = 1660, y = 60.
        const int chain = (i - 1) / 10;
        const int x = 60 + ((i - 1) % 10) * 150 + (chain / 200) * 1600;
        const int y = 60 + (chain % 200) * 80;
        text += QStringLiteral("<node id=\"%1\" maintype=\"230\" subtype=\"0\"><name>s</name>"
                               "<workspace><position x=\"%2\" y=\"%3\"/></workspace></node>")
                    .arg(i)
                    .arg(x)
                    .arg(y);
    }
    for (int i = 2; i <= blocks; ++i) {
        // Skips the first block of each chain (11, 21, …), so no net crosses between chains; 1,000
        // blocks give 900 nets.
        if ((i - 1) % 10 == 0)
            continue;
        text += QStringLiteral("<net id=\"%1\"><slot nodeid=\"%1\" channel=\"0\" position=\"1\" id=\"1\"/>"
                               "<slot nodeid=\"%2\" channel=\"0\" position=\"2\" id=\"2\"/>"
                               "<line startid=\"2\" endid=\"1\"/></net>")
                    .arg(i)
                    .arg(i - 1);
    }
    return (text + QStringLiteral("</model>")).toUtf8();
}

// Seconds to make the program from its parsed file and to close it again.
double loadAndClose(const WorkspaceFile& file)
{
    // The clock starts before the manager exists, but the return reads it before the manager is
    // destroyed, so that destruction is not counted.
    const auto start = std::chrono::steady_clock::now();
    StateManager manager;
    std::unique_ptr<State> program(manager.loadState(nullptr, QStringLiteral("/tmp/bench.kdw"), file.root()));
    if (program)
        manager.remove(program.get());
    // Reset before the clock is read, so deleting the program is timed.
    program.reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The growth is the time per block at 10,000 blocks over that at 1,000: 1.0 is linear.
void BM_LoadGrowth(benchmark::State& bench)
{
    ensureApplication();
    WorkspaceFile small;
    WorkspaceFile large;
    // Both texts are parsed once, outside the loop; only loading and closing are timed.
    if (!small.parse(chainsOfTen(1000)) || !large.parse(chainsOfTen(10000))) {
        bench.SkipWithError("the workspace did not parse");
        return;
    }
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : bench) {
        // Each iteration times both sizes in turn, so a slower stretch of the machine affects them
        // alike.
        smallSeconds += loadAndClose(small);
        largeSeconds += loadAndClose(large);
    }
    const double runs = double(bench.iterations());
    bench.counters["ms_1000_blocks"] = 1000.0 * smallSeconds / runs;
    bench.counters["ms_10000_blocks"] = 1000.0 * largeSeconds / runs;
    // For example, 10 ms for 1,000 blocks and 120 ms for 10,000 give 0.012 / 0.010 = 1.2.
    bench.counters["growth"] = (largeSeconds / 10000.0) / (smallSeconds / 1000.0);
}

BENCHMARK(BM_LoadGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

// Lateness of cycle starts, in microseconds.
void reportLateness(benchmark::State& bench, std::vector<std::chrono::nanoseconds> lateness)
{
    // Sorts its own copy. With 500 entries the median is entry 250 and the 99th percentile entry
    // 495.
    std::sort(lateness.begin(), lateness.end());
    auto micro = [](std::chrono::nanoseconds t) { return double(t.count()) / 1000.0; };
    bench.counters["late_min_us"] = micro(lateness.front());
    bench.counters["late_median_us"] = micro(lateness[lateness.size() / 2]);
    bench.counters["late_p99_us"] = micro(lateness[(lateness.size() * 99) / 100]);
    bench.counters["late_max_us"] = micro(lateness.back());
}

void BM_EngineCycleLateness(benchmark::State& bench)
{
    ensureApplication();
    constexpr std::size_t cycles = 500;
    for (auto _ : bench) {
        StateProcessor::Options options;
        // Argument 0 runs without real-time scheduling, 1 with it.
        options.realtime = bench.range(0) != 0;
        StateProcessor engine(options);
        // Cleared below, before the engine goes out of scope.
        StateProcessor::install(&engine);
        std::mutex mutex;
        std::condition_variable enough;
        std::vector<std::chrono::nanoseconds> lateness;
        lateness.reserve(cycles + 10);
        // Keeps only the first 500 latenesses under the mutex and wakes the waiter when the count
        // reaches 500; later calls add nothing, so the reserved space never reallocates.
        engine.setLatenessRecorder([&](std::chrono::nanoseconds late) {
            std::lock_guard lock(mutex);
            if (lateness.size() < cycles)
                lateness.push_back(late);
            if (lateness.size() == cycles)
                enough.notify_all();
        });
        StateManager manager;
        std::unique_ptr<State> program(loadChain(manager, 100));
        program->start(nullptr);
        {
            std::unique_lock lock(mutex);
            // The predicate covers spurious wakeups and a count that reached 500 before the wait
            // began.
            enough.wait(lock, [&] { return lateness.size() >= cycles; });
        }
        // Program and engine threads stop first, because the recorder holds references to mutex,
        // enough and lateness, which end with this iteration.
        program->stop();
        engine.stopThreads();
        StateProcessor::install(nullptr);
        manager.remove(program.get());
        reportLateness(bench, lateness);
        bench.counters["overruns"] = engine.overrunCount();
    }
}

// One iteration per argument, measured in wall time, since the engine's own threads do the work.
BENCHMARK(BM_EngineCycleLateness)
    ->ArgName("realtime")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
