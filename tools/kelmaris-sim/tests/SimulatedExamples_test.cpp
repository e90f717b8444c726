// The examples that need the simulated robot: drive-to-target run by kdwrun against
// kelmaris-sim from several start poses, the camera example on the simulated camera's
// frames, and the toggling digital input that run.sh gives the simulator.
#include "kelmariscom/sim/CameraScene.h"
#include "tools/kelmaris-sim/tests/sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

QString example(const char* name)
{
    return QStringLiteral(DRASVEL_EXAMPLES_DIR "/") + QLatin1String(name);
}

// kdwrun against the simulator at that address, with its image port any free one.
QStringList robotArguments(const QString& address)
{
    return {QStringLiteral("--robot"), address, QStringLiteral("--image-port"), QStringLiteral("0")};
}

// The cycle and exit number of kdwrun's last "cycle N exit E" line; {0, -1} without one.
std::pair<long long, int> lastCycle(const QString& output)
{
    const QRegularExpression line(QStringLiteral("cycle (\\d+) exit (-?\\d+)\\n$"));
    const QRegularExpressionMatch match = line.match(output);
    if (!match.hasMatch())
        return {0, -1};
    return {match.captured(1).toLongLong(), match.captured(2).toInt()};
}

// The target is the one saved in the example: (300 mm, 200 mm), heading 90 degrees.
TEST(SimulatedExamples, DriveToTargetArrivesFromEveryStartPose)
{
    const char* const starts[] = {"0,0,0", "-400,-300,0", "450,-350,135", "-350,400,-90", "300,-200,180"};
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        SimProcess sim({QStringLiteral("--pose"), QLatin1String(start)});
        ASSERT_TRUE(sim.listening());
        QElapsedTimer clock;
        clock.start();
        const Finished run = runProgram(QStringLiteral(KDWRUN_PATH),
                                        QStringList {example("drive-to-target.kdw"), QStringLiteral("--paced"),
                                                     QStringLiteral("--cycles"), QStringLiteral("3000")}
                                            + robotArguments(sim.address()));
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        const auto [cycle, exit] = lastCycle(run.output);
        EXPECT_EQ(exit, 1) << "the program did not end itself; last line: " << run.output.right(80).toStdString()
                           << run.errors.toStdString();
        // For the record: how long the way took.
        std::cout << "drive-to-target from " << start << ": exit " << exit << " after " << cycle << " cycles, "
                  << elapsed << " ms with kdwrun's start" << std::endl;
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The camera example with checks appended: exit A once the floor edge block ("LineX", "Line
// found") reports a column between the two given offsets from the image centre.
QByteArray withEdgeCheck(QByteArray program, int low, int high)
{
    const auto block = [](int id, int maintype, int subtype, const QString& parameters = {}) {
        return QStringLiteral("<node id=\"%1\" maintype=\"%2\" subtype=\"%3\" identifier=\"\" active=\"1\">"
                              "<name>check %1</name>%4<workspace><position x=\"%5\" y=\"600\"/></workspace></node>\n")
            .arg(id)
            .arg(maintype)
            .arg(subtype)
            .arg(parameters)
            .arg(60 * (id - 100));
    };
    const auto constant = [&block](int id, int value) {
        return block(id, 6, 0,
                     QStringLiteral("<param name=\"value\">%1</param><param name=\"row\">0</param>").arg(value));
    };
    const auto net = [](int id, int from, int fromChannel, int to, int toChannel) {
        return QStringLiteral("<net id=\"%1\"><slot nodeid=\"%2\" channel=\"%3\" position=\"2\" id=\"100\"/>"
                              "<slot nodeid=\"%4\" channel=\"%5\" position=\"1\" id=\"101\"/>"
                              "<line startid=\"100\" endid=\"101\"/></net>\n")
            .arg(id)
            .arg(from)
            .arg(fromChannel)
            .arg(to)
            .arg(toChannel);
    };
    constexpr int detector = 4; // the example's "floor edge" block
    const QString blocks = constant(101, low) + constant(102, high) + constant(103, 1) + block(104, 16, 2)
        + block(105, 16, 3) + block(106, 16, 4) // >=, <=, ==
        + block(107, 48, 0) + block(108, 8, 0); // and, exit A
    const QString nets = net(101, detector, 0, 104, 0) + net(102, 101, 0, 104, 1) + net(103, detector, 0, 105, 0)
        + net(104, 102, 0, 105, 1) + net(105, detector, 1, 106, 0) + net(106, 103, 0, 106, 1) + net(107, 104, 0, 107, 0)
        + net(108, 105, 0, 107, 1) + net(109, 106, 0, 107, 2) + net(110, 107, 0, 108, 0);
    // Blocks after the example's blocks, nets after its nets.
    const qsizetype afterBlocks = program.lastIndexOf("</node>") + qsizetype(sizeof "</node>") - 1;
    program.insert(afterBlocks, "\n" + blocks.toUtf8());
    program.replace("</model>", nets.toUtf8() + "</model>");
    return program;
}

struct CameraPose
{
    double x, y, phi;
};

// The line detector sums the edges over the band of rows above the bottom one; the carpet's
// edge crosses the band slanted, so the column it reports lies where the edge crosses the band.
TEST(SimulatedExamples, CameraExampleFindsTheFloorEdgeOfTheScene)
{
    QFile file(example("camera-red-object.kdw"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray program = file.readAll();
    ASSERT_TRUE(program.contains("<name>floor edge</name><param name=\"searchHeight\">20</param>"));
    constexpr int width = 320, height = 240, band = 20;
    const CameraPose poses[] = {{0, 0, 0}, {0, -150, 0}, {500, -100, -20}, {-300, -250, 25}, {200, 100, -30}};
    QTemporaryDir folder;
    for (const CameraPose& pose : poses) {
        // The edge's columns in the band's first and last rows, as offsets from the centre.
        const double top = CameraScene::carpetEdgeColumn(width, height, pose.y, pose.phi, height - band - 1);
        const double bottom = CameraScene::carpetEdgeColumn(width, height, pose.y, pose.phi, height - 1);
        const int low = int(std::floor(std::min(top, bottom))) - width / 2 - 2;
        const int high = int(std::ceil(std::max(top, bottom))) - width / 2 + 2;
        ASSERT_GT(low, -width / 2) << pose.x << "," << pose.y << "," << pose.phi;
        ASSERT_LT(high, width / 2) << pose.x << "," << pose.y << "," << pose.phi;
        // Two frames of a robot that stands: the clock mark moved, the edge did not.
        for (std::uint32_t frame : {0u, 13u}) {
            SCOPED_TRACE(QStringLiteral("pose %1,%2,%3 frame %4 edge %5..%6")
                             .arg(pose.x)
                             .arg(pose.y)
                             .arg(pose.phi)
                             .arg(frame)
                             .arg(low)
                             .arg(high)
                             .toStdString());
            const std::vector<unsigned char> jpeg = CameraScene::encodeJpeg(
                CameraScene::render(width, height, pose.x, pose.y, pose.phi, frame), width, height, 75);
            const QString picture = folder.filePath(QStringLiteral("frame.jpg"));
            writeFile(picture, QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
            const QString kdw = folder.filePath(QStringLiteral("camera.kdw"));
            writeFile(kdw, withEdgeCheck(program, low, high));
            const Finished run =
                runProgram(QStringLiteral(KDWRUN_PATH),
                           {kdw, QStringLiteral("--camera"), picture, QStringLiteral("--cycles"), QStringLiteral("6")});
            EXPECT_EQ(run.status, 0) << run.errors.toStdString();
            EXPECT_EQ(lastCycle(run.output).second, 1) << run.output.toStdString();
        }
    }
}

// run.sh starts the simulator with this script: digital input 0 goes on and off, so the
// input-to-output example shows something.
TEST(SimulatedExamples, ShippedScriptTogglesTheDigitalInput)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("log.txt"));
    {
        SimProcess sim({QStringLiteral("--script"), example("toggle-input.sim"), QStringLiteral("--log"), log});
        ASSERT_TRUE(sim.listening());
        const Finished run =
            runProgram(QStringLiteral(KDWRUN_PATH),
                       QStringList {example("input-to-output.kdw"), QStringLiteral("--cycles"), QStringLiteral("250")}
                           + robotArguments(sim.address()));
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    }
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Output 1 follows input 0: on and off, more than once.
    int changes = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        changes += lines.at(i) != lines.at(i - 1) ? 1 : 0;
    EXPECT_TRUE(lines.contains(QStringLiteral("DO1=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DO1=0")));
    EXPECT_GE(changes, 3) << lines.join('|').toStdString();
}

} // namespace
