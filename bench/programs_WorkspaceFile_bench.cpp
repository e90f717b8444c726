// What reading a workspace text costs before and in libxml2: the attribute count over 16 MiB
// of the smallest blocks, their parse, and texts whose element holds 40,000 or 600,000
// attributes, which the count refuses unparsed (libxml2 alone takes seconds and minutes).

#include "platform/XmlAccess.h"
#include "programs/documents/WorkspaceFile.h"

#include <benchmark/benchmark.h>

namespace {

// 16 MiB of blocks that each take as few bytes as a load accepts.
QByteArray smallestBlocks()
{
    const QByteArray block = "<node maintype=\"4\"><name/><workspace><position x=\"1\" y=\"1\"/></workspace></node>";
    QByteArray text = "<model type=\"state\">";
    while (text.size() + block.size() + 9 <= (16 << 20))
        text += block;
    return text + "</model>\n";
}

QByteArray crowdedText(int attributes)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<model type=\"state\"";
    for (int i = 0; i < attributes; ++i)
        text += " kp" + QByteArray::number(i) + "=\"0.9\"";
    return text + "/>\n";
}

void countAttributes(benchmark::State& state)
{
    const QByteArray text = smallestBlocks();
    for (auto _ : state)
        benchmark::DoNotOptimize(documentTextRefusal(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(countAttributes)->Unit(benchmark::kMillisecond);

void parseSmallestBlocks(benchmark::State& state)
{
    const QByteArray text = smallestBlocks();
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parseSmallestBlocks)->Unit(benchmark::kMillisecond);

void refuseCrowdedElement(benchmark::State& state)
{
    const QByteArray text = crowdedText(int(state.range(0)));
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(refuseCrowdedElement)->Arg(40000)->Arg(600000)->Unit(benchmark::kMillisecond);

} // namespace
