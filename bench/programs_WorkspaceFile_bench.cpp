// What reading a workspace text costs before and in libxml2: the attribute count over 16 MiB
// of the smallest blocks, their parse, and texts whose element holds 40,000 or 600,000
// attributes, which the count refuses unparsed (libxml2 alone takes seconds and minutes):
// in UTF-8, in Latin-1 after a value beyond ASCII, undeclared with a Latin-1 byte, and as
// attribute-list defaults in a document type.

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

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " kp" + QByteArray::number(i) + "=\"0.9\"";
    return text;
}

enum Crowding { Utf8, Latin1, UndeclaredLatin1, DocumentTypeDefaults };

QByteArray crowdedText(Crowding crowding, int count)
{
    switch (crowding) {
    case Utf8: return "<?xml version=\"1.0\"?>\n<model type=\"state\"" + attributes(count) + "/>\n";
    case Latin1:
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<model type=\"state\" n=\"M\xFCller\""
            + attributes(count) + "/>\n";
    case UndeclaredLatin1: return "<model type=\"state\" n=\"M\xFCller\"" + attributes(count) + "/>\n";
    case DocumentTypeDefaults:
        return "<!DOCTYPE model [ <!ELEMENT model ANY <!ATTLIST model"
            + attributes(count).replace("=\"0.9\"", " CDATA \"0.9\"") + "> ]>\n<model type=\"state\"/>\n";
    }
    return QByteArray();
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
    const QByteArray text = crowdedText(Crowding(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(refuseCrowdedElement)
    ->ArgNames({"crowding", "attributes"})
    ->ArgsProduct({{Utf8, Latin1, UndeclaredLatin1, DocumentTypeDefaults}, {40000, 600000}})
    ->Unit(benchmark::kMillisecond);

} // namespace
