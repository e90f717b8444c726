// The examples of README.md's table, each run by kdwrun against kelmaris-sim as a user
// meets them: drive-to-target from several start poses, the camera example from poses
// with and without the red object and the carpet's edge in view, the others with what
// their data display or scope shows recorded cycle by cycle, and the toggling digital
// input that run.sh gives the simulator.
#include "kelmariscom/sim/CameraScene.h"
#include "tools/kelmaris-sim/tests/sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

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

// kdwrun runs the program up to that many cycles against a simulator started with those
// arguments, which ends with the run; the run must succeed.
Finished runAgainstSimulator(const QString& program, int cycles, const QStringList& simArguments = {},
                             bool paced = false)
{
    SimProcess sim(simArguments);
    EXPECT_TRUE(sim.listening());
    QStringList arguments {program, QStringLiteral("--cycles"), QString::number(cycles)};
    if (paced)
        arguments << QStringLiteral("--paced");
    const Finished run = runProgram(QStringLiteral(KDWRUN_PATH), arguments + robotArguments(sim.address()));
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    return run;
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

QByteArray readExample(const char* name)
{
    QFile file(example(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// One output of an example's block, named as the example names it.
struct Tap
{
    const char* block;
    int channel;
};

// The example with a value writer appended that writes the tapped outputs into valuesFile,
// one line a cycle: what the data display would show, cycle by cycle.
QByteArray withRecorder(QByteArray program, const std::vector<Tap>& taps, const QString& valuesFile)
{
    constexpr int recorder = 900;
    QString nets;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const QRegularExpression named(QStringLiteral("<node id=\"(\\d+)\"[^>]*>\\s*<name>%1</name>")
                                           .arg(QRegularExpression::escape(QLatin1String(taps[i].block))));
        const QRegularExpressionMatch match = named.match(QString::fromUtf8(program));
        EXPECT_TRUE(match.hasMatch()) << "no block named " << taps[i].block;
        nets += QStringLiteral("<net id=\"%1\"><slot nodeid=\"%2\" channel=\"%3\" position=\"2\" id=\"100\"/>"
                               "<slot nodeid=\"%4\" channel=\"%5\" position=\"1\" id=\"101\"/>"
                               "<line startid=\"100\" endid=\"101\"/></net>\n")
                    .arg(recorder + int(i))
                    .arg(match.captured(1))
                    .arg(taps[i].channel)
                    .arg(recorder)
                    .arg(i);
    }
    const QString block = QStringLiteral("<node id=\"%1\" maintype=\"52\" subtype=\"0\" identifier=\"\" active=\"1\">"
                                         "<name>recorder</name><param name=\"filename\">%2</param>"
                                         "<workspace><position x=\"1900\" y=\"1900\"/></workspace>"
                                         "<slots nleft=\"%3\" nright=\"0\" ntop=\"0\" nbottom=\"0\"/></node>\n")
                              .arg(recorder)
                              .arg(valuesFile)
                              .arg(taps.size());
    program.replace("</model>", (block + nets).toUtf8() + "</model>");
    return program;
}

using Rows = std::vector<std::vector<double>>;

Rows readRows(const QString& valuesFile)
{
    QFile file(valuesFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << valuesFile.toStdString();
    Rows rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        std::vector<double> row;
        for (const QByteArray& number : line.split('\t'))
            row.push_back(number.toDouble());
        rows.push_back(row);
    }
    return rows;
}

// Runs the example, with the taps recorded, for that many cycles by kdwrun against a
// simulator started at that pose; the rows recorded, one a cycle.
Rows runRecorded(const char* name, const std::vector<Tap>& taps, const char* pose, int cycles, bool paced = false)
{
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("values.txt"));
    const QString program = folder.filePath(QLatin1String(name));
    writeFile(program, withRecorder(readExample(name), taps, values));
    const Finished run = runAgainstSimulator(program, cycles, {QStringLiteral("--pose"), QLatin1String(pose)}, paced);
    EXPECT_EQ(lastCycle(run.output).first, cycles) << run.output.right(80).toStdString();
    return readRows(values);
}

std::string rowText(const std::vector<double>& row)
{
    QStringList numbers;
    for (double value : row)
        numbers << QString::number(value);
    return numbers.join(QLatin1Char(' ')).toStdString();
}

struct CameraCase
{
    const char* pose; // x,y,phi as the simulator takes it
    const char* what;
    bool red; // the red object in view
    int redX; // then its centre, from the image centre, positive to the left
    bool edge; // the carpet's edge crosses the bottom rows as a bright-to-dark edge
};

// The camera example against the simulated robot's camera, as README.md promises: "red
// object" finds the red object where it is in view and nothing else (the white clock mark
// in the top rows included), "floor edge" the carpet's edge where it crosses the bottom
// rows and nothing on a plain floor or on the carpet alone.
TEST(SimulatedExamples, CameraExampleReportsWhatTheSimulatedCameraSees)
{
    const CameraCase cases[] = {
        {"0,0,0", "the start pose", true, 0, true},
        {"0,0,90", "nothing red, no carpet", false, 0, false},
        {"0,0,20", "the carpet's edge right of the image", true, -106, false},
        {"0,0,-45", "the red object out of view", false, 0, true},
        {"0,0,-90", "carpet only", false, 0, false},
        {"0,-250,90", "on the carpet, facing the plain floor", false, 0, false},
        {"0,-150,0", "near the edge", true, 31, true},
        {"500,-100,-20", "the red object at the left border", true, 130, true},
        {"-300,-250,25", "on the carpet, facing the edge", true, -90, true},
        {"200,100,-30", "the edge across the band", true, 134, true},
    };
    // Paced as drasvel runs it: the cycles do not wait for frames, which come at the camera's
    // rate: three seconds of cycles leave the first frame time to come even on a loaded machine.
    constexpr int width = 320, height = 240, band = 20, cycles = 150, settled = 5;
    // "red object": X, Y, area, segment found; "floor edge": LineX, Line found.
    const std::vector<Tap> taps {{"red object", 0}, {"red object", 1}, {"red object", 2},
                                 {"red object", 3}, {"floor edge", 0}, {"floor edge", 1}};
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::string(c.pose) + ", " + c.what);
        const Rows rows = runRecorded("camera-red-object.kdw", taps, c.pose, cycles, true);
        ASSERT_EQ(rows.size(), std::size_t(cycles));
        const QStringList pose = QString::fromLatin1(c.pose).split(QLatin1Char(','));
        const double y = pose.at(1).toDouble();
        const double phi = pose.at(2).toDouble();
        // The edge's columns in the band's first and last rows, as offsets from the centre.
        const double top = CameraScene::carpetEdgeColumn(width, height, y, phi, height - band - 1) - width / 2;
        const double bottom = CameraScene::carpetEdgeColumn(width, height, y, phi, height - 1) - width / 2;
        // Nothing that is not there is ever reported; what is there shows once the frames flow.
        std::string falseFinds;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<double>& row = rows[i];
            ASSERT_EQ(row.size(), taps.size());
            if ((!c.red && row[3] != 0.0) || (!c.edge && row[5] != 0.0))
                falseFinds += "cycle " + std::to_string(i + 1) + ": " + rowText(row) + "\n";
        }
        EXPECT_TRUE(falseFinds.empty()) << falseFinds;
        for (std::size_t i = rows.size() - settled; i < rows.size(); ++i) {
            const std::vector<double>& row = rows[i];
            SCOPED_TRACE("cycle " + std::to_string(i + 1) + ": " + rowText(row));
            if (c.red) {
                EXPECT_EQ(row[3], 1.0);
                EXPECT_NEAR(row[0], c.redX, 4.0);
                EXPECT_LT(row[1], 0.0) << "its centre lies below the horizon";
                EXPECT_GE(row[2], 20.0);
            }
            if (c.edge) {
                EXPECT_EQ(row[5], 1.0);
                EXPECT_GE(row[4], std::floor(std::min(top, bottom)) - 2);
                EXPECT_LE(row[4], std::ceil(std::max(top, bottom)) + 2);
            }
        }
    }
}

// A sine of 1 Hz, paced as drasvel runs it: the smoothed copy is a visibly smaller, later
// sine, not the sine itself.
TEST(SimulatedExamples, SineOnScopeShowsASmallerSmoothedCopy)
{
    constexpr int cycles = 200, settled = 100; // four periods; the last two once the smoothing is full
    const Rows rows = runRecorded("sine-on-scope.kdw", {{"sine", 0}, {"smooth", 0}}, "0,0,0", cycles, true);
    ASSERT_EQ(rows.size(), std::size_t(cycles));
    double sinePeak = 0.0, smoothPeak = 0.0, largestGap = 0.0;
    for (std::size_t i = rows.size() - settled; i < rows.size(); ++i) {
        sinePeak = std::max(sinePeak, std::fabs(rows[i][0]));
        smoothPeak = std::max(smoothPeak, std::fabs(rows[i][1]));
        largestGap = std::max(largestGap, std::fabs(rows[i][0] - rows[i][1]));
    }
    EXPECT_GT(sinePeak, 0.45);
    EXPECT_LT(smoothPeak, 0.8 * sinePeak);
    EXPECT_GT(smoothPeak, 0.1);
    // The two traces lie apart on the scope.
    EXPECT_GT(largestGap, 0.25);
}

TEST(SimulatedExamples, RunningSumAddsOneEveryCycle)
{
    constexpr int cycles = 30;
    const Rows rows = runRecorded("running-sum.kdw", {{"sum", 0}}, "0,0,0", cycles);
    ASSERT_EQ(rows.size(), std::size_t(cycles));
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][0] - rows[i - 1][0], 1.0) << "cycle " << i + 1;
}

// 250 cycles of 20 ms are the five seconds; the count does not depend on the pace.
TEST(SimulatedExamples, StopAfterFiveSecondsEndsItselfAfter250Cycles)
{
    const Finished run = runAgainstSimulator(example("stop-after-five-seconds.kdw"), 400);
    const auto [cycle, exit] = lastCycle(run.output);
    EXPECT_EQ(exit, 1);
    EXPECT_GE(cycle, 250);
    EXPECT_LE(cycle, 251);
}

// The chart runs the five-second program, then the sine program, and never both at once.
TEST(SimulatedExamples, CountThenSineHandsControlOnAfterFiveSeconds)
{
    const Finished run = runAgainstSimulator(example("count-then-sine.kdw"), 300);
    const QRegularExpression line(QStringLiteral("^cycle (\\d+) running (.*)$"), QRegularExpression::MultilineOption);
    QStringList phases; // who ran, each change once
    int handOver = 0;
    for (QRegularExpressionMatchIterator it = line.globalMatch(run.output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!phases.isEmpty() && phases.constLast() == match.captured(2))
            continue;
        phases << match.captured(2);
        if (match.captured(2) == QLatin1String("sine-on-scope"))
            handOver = match.captured(1).toInt();
    }
    EXPECT_EQ(phases, (QStringList {QStringLiteral("stop-after-five-seconds"), QStringLiteral("sine-on-scope")}))
        << run.output.right(200).toStdString();
    EXPECT_GE(handOver, 250);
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
