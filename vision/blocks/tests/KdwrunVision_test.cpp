// Vision programs run headless through kdwrun --camera: camera -> segmenter -> extractor and
// camera -> line detector, on frames whose patch and edge are known, in every colour format.
#include "vision/blocks/tests/frames_helper.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace visiontest;

namespace {

// Block kinds and comparison modes, written as numbers into the program text; addExitWhenAllHold
// builds its and, exit, const and compare blocks from them, and each Check names one mode.
constexpr int constMaintype = 6;
constexpr int exitMaintype = 8;
constexpr int compareMaintype = 16;
constexpr int andMaintype = 48;
constexpr int compareGreaterEqual = 2;
constexpr int compareLessEqual = 3;
constexpr int compareEqual = 4;

// What one kdwrun run left behind: its standard output and the process's exit code.
struct KdwrunResult
{
    QString output;
    int status = -1;
};

class KdwrunVision : public ::testing::Test
{
protected:
    // One temporary folder per test; run writes frame.jpg and program.kdw into it under fixed
    // names, so each pass of a test's loops overwrites the files of the pass before.
    QTemporaryDir folder;

    // Opens the file write-only, which truncates it, and returns its full path for the command
    // line; a failed open is counted as a test failure.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Writes the frame and the program, then runs kdwrun headless with the JPEG as the camera
    // image; the tests read success from the exit code and from the output ending in exit 1.
    KdwrunResult run(const QByteArray& program, const std::vector<std::uint8_t>& frame)
    {
        const QString jpeg =
            write(QStringLiteral("frame.jpg"),
                  QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size())));
        const QString kdw = write(QStringLiteral("program.kdw"), program);
        QProcess process;
        process.start(QStringLiteral(KDWRUN_PATH),
                      {kdw, QStringLiteral("--camera"), jpeg, QStringLiteral("--cycles"), QStringLiteral("6")});
        // Waits at most 60 s for kdwrun to end; a timeout is recorded as a test failure.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {QString::fromUtf8(process.readAllStandardOutput()), process.exitCode()};
    }
};

// Const block parameters: the value as QString::number prints a float, e.g. 60.0f as 60 and 49 *
// 49 * 0.95f as 2280.95, with row 0.
QString constant(float value)
{
    return param(QStringLiteral("value"), QString::number(value)) + param(QStringLiteral("row"), QStringLiteral("0"));
}

// One condition for addExitWhenAllHold: output channel of block source, compared by the comparison
// mode against the constant value.
struct Check
{
    int source;
    int channel;
    int comparison;
    float value;
};

// Exit A once all four checks hold in one cycle. Compare outputs start false, so a check that
// never becomes true keeps the program running.
void addExitWhenAllHold(Program& program, const std::array<Check, 4>& checks)
{
    // The and block drives the exit block, and each check's compare block feeds its own and input
    // i, from 0 to 3.
    const int all = program.node(andMaintype, 0);
    const int exit = program.node(exitMaintype, 0);
    program.net(all, 0, exit, 0);
    for (int i = 0; i < 4; ++i) {
        const Check& check = checks[static_cast<std::size_t>(i)];
        // Each check gets its own const block; the watched output goes to compare input 0 and the
        // reference to input 1.
        const int reference = program.node(constMaintype, 0, constant(check.value));
        const int compare = program.node(compareMaintype, check.comparison);
        program.net(check.source, check.channel, compare, 0);
        program.net(reference, 0, compare, 1);
        program.net(compare, 0, all, i);
    }
}

// Labels for the colorFormat values 0 to 3, used only in the trace of each loop pass.
const char* const formatNames[4] = {"RGB", "YCbCr", "HSV", "HLS"};

} // namespace

TEST_F(KdwrunVision, SegmenterAndExtractorFindTheKnownPatchInEveryFormatAndSize)
{
    // The expected offsets below are measured from (160 * scale, 120 * scale), the centre of a 320
    // x 240 frame times the scale.
    for (int scale : {1, 2}) {
        const PatchFrame patch {scale};
        const std::vector<std::uint8_t> jpeg = patch.frame().jpeg();
        // (size - 1) / 2 rounds down: a patch 48 wide starting at column 100 gives 100 + 23 = 123,
        // the left of its two middle columns.
        const int centreX = patch.left() + (patch.size() - 1) / 2; // the integer centre of mass
        const int centreY = patch.top() + (patch.size() - 1) / 2;
        // The offset is the frame centre minus the centre of mass, so a patch left of and above
        // the centre reads positive; a centre of mass at (100, 50) at scale 1 gives (60, 70).
        const float expectedX = float(160 * scale - centreX);
        const float expectedY = float(120 * scale - centreY);
        for (int format = 0; format < 4; ++format) {
            SCOPED_TRACE(std::string(formatNames[format]) + " scale " + std::to_string(scale));
            // The taught colour is read from the decoded JPEG in the format under test at the
            // patch middle, so the segmenter learns the colour after compression, not the colour
            // drawn.
            const Rgb taught =
                decodedPixel(jpeg, format, patch.left() + patch.size() / 2, patch.top() + patch.size() / 2);
            Program program;
            const int camera = program.node(10, 0, param(QStringLiteral("colorFormat"), QString::number(format)));
            const int segmenter = program.node(12, 0, segmentParameters(taught, format, 24));
            // Segment 0 is the one class taught above; the extractor also gets a minimum segment
            // area of 200.
            const int extractor = program.node(29, 0,
                                               param(QStringLiteral("selectedSegment"), QStringLiteral("0"))
                                                   + param(QStringLiteral("minSegmentArea"), QStringLiteral("200")));
            program.net(camera, 0, segmenter, 0);
            program.net(segmenter, 0, extractor, 0);
            // The area: the patch, give or take its blurred border.
            const float area = float(patch.size() * patch.size());
            // Channels 0 and 1 must equal the integer offsets exactly, 3 must read 1 for a region
            // found, and the area in 2 may fall short of the full patch by 5 percent.
            addExitWhenAllHold(program,
                               {Check {extractor, 3, compareEqual, 1.0f}, Check {extractor, 0, compareEqual, expectedX},
                                Check {extractor, 1, compareEqual, expectedY},
                                Check {extractor, 2, compareGreaterEqual, area * 0.95f}});
            // Both the exit code and the trailing exit 1 are checked; the output goes into each
            // failure message.
            const KdwrunResult result = run(program.text(), jpeg);
            EXPECT_EQ(result.status, 0) << result.output.toStdString();
            EXPECT_TRUE(result.output.trimmed().endsWith(QStringLiteral("exit 1"))) << result.output.toStdString();
        }
    }
}

TEST_F(KdwrunVision, LineDetectorFindsTheKnownEdgeColumnInEveryFormatAndSize)
{
    for (int scale : {1, 2}) {
        const int edge = 200 * scale; // bright columns 0 .. edge - 1
        // The edge frame is 320 x 240 times the scale; measured from column 160 * scale, scale 1
        // expects 199 - 160 = 39 and scale 2 expects 399 - 320 = 79.
        const std::vector<std::uint8_t> jpeg = edgeFrame(320 * scale, 240 * scale, edge).jpeg();
        // The step lights columns edge - 1 and edge equally; ties go to the left one.
        const float expected = float(edge - 1 - 160 * scale);
        for (int format = 0; format < 4; ++format) {
            SCOPED_TRACE(std::string(formatNames[format]) + " scale " + std::to_string(scale));
            Program program;
            const int camera = program.node(10, 0, param(QStringLiteral("colorFormat"), QString::number(format)));
            // Search height 20 and edge type 0 come only from the parameters; the detector's other
            // inputs stay unwired.
            const int detector = program.node(35, 0,
                                              param(QStringLiteral("searchHeight"), QStringLiteral("20"))
                                                  + param(QStringLiteral("edgeType"), QStringLiteral("0")));
            program.net(camera, 0, detector, 0);
            addExitWhenAllHold(program,
                               {Check {detector, 1, compareEqual, 1.0f}, Check {detector, 1, compareEqual, 1.0f},
                                Check {detector, 0, compareGreaterEqual, expected},
                                Check {detector, 0, compareLessEqual, expected + 1}});
            const KdwrunResult result = run(program.text(), jpeg);
            EXPECT_EQ(result.status, 0) << result.output.toStdString();
            EXPECT_TRUE(result.output.trimmed().endsWith(QStringLiteral("exit 1"))) << result.output.toStdString();
        }
    }
}
