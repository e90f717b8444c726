// What reading a workspace text costs before and in libxml2: the attribute count over 16 MiB
// of the smallest blocks, their parse in UTF-8, in UTF-16 and in Latin-1 (decoded to UTF-8
// first), and texts that the guard refuses unparsed (libxml2 alone takes seconds and
// minutes): an element of 40,000 or 600,000 attributes in UTF-8, in Latin-1 after a value
// beyond ASCII, undeclared with a Latin-1 byte, in UTF-16, as attribute-list defaults in a
// document type, and behind a quote that ISO-2022-KR hides in a character; and namespace
// declarations in scope of as many prefixed names as 16 MiB holds. Texts whose UTF-8 would
// pass the 16 MiB a file may have: 16 MiB of TSCII (a byte up to twelve bytes of UTF-8), of
// windows-1252 full of 0x80 (three bytes each), a program of 14 MiB in Latin-1; and a
// declared encoding name of 15,000,000 letters. A save of the largest document that opens
// again, with and without the file (and the read of it) that it writes.

#include "platform/XmlAccess.h"
#include "programs/documents/WorkspaceFile.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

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

// The text in UTF-16, little-endian with a byte-order mark; bytes beyond ASCII as Latin-1.
QByteArray utf16(const QByteArray& text)
{
    QByteArray bytes = "\xFF\xFE";
    bytes.reserve(2 * text.size() + 2);
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

enum Encoding { Utf8Text, Utf16Text, Latin1Text };

void parseSmallestBlocks(benchmark::State& state)
{
    const QByteArray blocks = smallestBlocks();
    // Latin-1 a block shorter, so that its UTF-8 with the declaration stays within 16 MiB.
    const QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + blocks.first(blocks.lastIndexOf("<node")) + "</model>\n";
    const QByteArray text = state.range(0) == Utf16Text ? utf16(blocks)
        : state.range(0) == Latin1Text                  ? latin1
                                                        : blocks;
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parseSmallestBlocks)->ArgName("encoding")->DenseRange(Utf8Text, Latin1Text)->Unit(benchmark::kMillisecond);

// The largest document of the smallest blocks that a save writes: its text without
// indentation just fits the size a read takes.
void readLargestSavedDocument(WorkspaceFile& file)
{
    QByteArray text = smallestBlocks();
    text.chop(text.size() - text.lastIndexOf("<node", text.lastIndexOf("<node") - 1));
    text += "</model>\n";
    file.parse(text);
}

// A save: the text, and the file written once a read of it has opened it again.
void saveLargestDocument(benchmark::State& state)
{
    WorkspaceFile file;
    readLargestSavedDocument(file);
    const QString fileName = QDir::temp().filePath(QStringLiteral("drasvel-bench-save.kdw"));
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(WorkspaceFile::serialize(file.root()->doc));
        } else {
            QString reason;
            if (!WorkspaceFile::write(file.root()->doc, fileName, reason))
                state.SkipWithError(qPrintable(reason));
        }
    }
    QFile::remove(fileName);
    state.counters["bytes"] = double(WorkspaceFile::serialize(file.root()->doc).size());
}
BENCHMARK(saveLargestDocument)->ArgName("written")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

enum Crowding { Utf8, Latin1, UndeclaredLatin1, Utf16, DocumentTypeDefaults, ShiftedQuote };

QByteArray crowdedText(Crowding crowding, int count)
{
    switch (crowding) {
    case Utf8: return "<?xml version=\"1.0\"?>\n<model type=\"state\"" + attributes(count) + "/>\n";
    case Latin1:
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<model type=\"state\" n=\"M\xFCller\""
            + attributes(count) + "/>\n";
    case UndeclaredLatin1: return "<model type=\"state\" n=\"M\xFCller\"" + attributes(count) + "/>\n";
    case Utf16: return utf16("<model type=\"state\" n=\"M\xFCller\"" + attributes(count) + "/>\n");
    case ShiftedQuote:
        return "<?xml version=\"1.0\" encoding=\"ISO-2022-KR\"?>\n<model type=\"state\" \x0E"
               "0\"\x0F=\"\""
            + attributes(count) + "/>\n";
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
    ->ArgsProduct({{Utf8, Latin1, UndeclaredLatin1, Utf16, DocumentTypeDefaults, ShiftedQuote}, {40000, 600000}})
    ->Unit(benchmark::kMillisecond);

enum Enlarging { Tscii, Windows1252, Latin1Program, LongEncodingName };

QByteArray enlargingText(Enlarging enlarging)
{
    const auto declared = [](const QByteArray& name) {
        return "<?xml version=\"1.0\" encoding=\"" + name + "\"?>\n<model type=\"state\">";
    };
    switch (enlarging) {
    case Tscii: return declared("TSCII") + QByteArray(16 << 20, '\x82') + "</model>\n";
    case Windows1252: return declared("windows-1252") + QByteArray(16 << 20, '\x80') + "</model>\n";
    case Latin1Program: {
        // Names of umlauts, each two bytes in UTF-8: the UTF-8 would be 28 MiB.
        const QByteArray block = "<node maintype=\"4\"><name>" + QByteArray(400, '\xE4')
            + "</name><workspace><position x=\"1\" y=\"1\"/></workspace></node>";
        QByteArray text = declared("ISO-8859-1");
        while (text.size() + block.size() + 9 <= (14 << 20))
            text += block;
        return text + "</model>\n";
    }
    case LongEncodingName: return declared(QByteArray(15'000'000, 'A')) + "</model>\n";
    }
    return QByteArray();
}

void refuseTextLargeOnceDecoded(benchmark::State& state)
{
    const QByteArray text = enlargingText(Enlarging(state.range(0)));
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(refuseTextLargeOnceDecoded)
    ->ArgName("text")
    ->DenseRange(Tscii, LongEncodingName)
    ->Unit(benchmark::kMillisecond);

// 200 nested elements of 250 namespace declarations each, then prefixed names up to 16 MiB:
// libxml2 would look each name up among every declaration in scope.
void refuseNamespacesInScope(benchmark::State& state)
{
    QByteArray text = "<model type=\"state\" xmlns:r=\"u\">";
    for (int depth = 0; depth < 200; ++depth) {
        text += "<e";
        for (int i = 0; i < 250; ++i)
            text += " xmlns:p" + QByteArray::number(i) + "=\"u\"";
        text += '>';
    }
    while (text.size() + 6 <= (16 << 20))
        text += "<r:e/>";
    for (auto _ : state) {
        WorkspaceFile file;
        benchmark::DoNotOptimize(file.parse(text));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(refuseNamespacesInScope)->Unit(benchmark::kMillisecond);

} // namespace
