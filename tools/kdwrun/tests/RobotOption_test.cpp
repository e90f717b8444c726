// kdwrun --robot as a user runs it, against a robot whose camera sends no frame, one frame
// only, or a broken header: the cycles run at their pace whether or not frames come, and the
// robot gets the commands of every cycle. With --camera the file's frames take the place of
// the robot's camera, and the robot keeps its exchange.
#include "tools/kdwrun/tests/camera_robot_helper.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A camera block, and a relay switched on by a constant: every exchange carries "R1=1".
const char* const cameraAndRelay =
    "<?xml version=\"1.0\"?><model type=\"state\"><info/>"
    "<node id=\"1\" maintype=\"10\" subtype=\"0\" identifier=\"\" active=\"1\"><name>camera</name>"
    "<param name=\"colorFormat\">0</param><workspace><position x=\"60\" y=\"60\"/></workspace></node>"
    "<node id=\"2\" maintype=\"6\" subtype=\"0\" identifier=\"\" active=\"1\"><name>on</name>"
    "<param name=\"value\">1</param><param name=\"row\">0</param>"
    "<workspace><position x=\"60\" y=\"200\"/></workspace></node>"
    "<node id=\"3\" maintype=\"44\" subtype=\"0\" identifier=\"\" active=\"1\"><name>relay</name>"
    "<param name=\"output\">2</param><workspace><position x=\"300\" y=\"200\"/></workspace></node>"
    "<net id=\"1\"><slot nodeid=\"2\" channel=\"0\" position=\"2\" id=\"100\"/>"
    "<slot nodeid=\"3\" channel=\"0\" position=\"1\" id=\"101\"/><line startid=\"100\" endid=\"101\"/></net>"
    "</model>\n";

constexpr int cycles = 20;

struct Outcome
{
    int status = -1; // -1: did not end
    QString output;
    QString errors;
};

Outcome kdwrun(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KDWRUN_PATH), arguments);
    Outcome run;
    // A generous bound, only so that a kdwrun that waits for ever fails the test rather than stalls it.
    if (process.waitForFinished(60000)) {
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    } else {
        process.kill();
        process.waitForFinished();
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString allCycles()
{
    QString lines;
    for (int n = 1; n <= cycles; ++n)
        lines += QStringLiteral("cycle %1 exit 0\n").arg(n);
    return lines;
}

long long exchangesWithTheRelay(const CameraRobot& robot)
{
    const std::vector<std::string> lines = robot.exchanges();
    return std::count(lines.begin(), lines.end(), std::string("R1=1"));
}

class RobotOption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cameraAndRelay);
    }

    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("camera-relay.kdw"));
};

TEST_F(RobotOption, CyclesRunAndTheRobotGetsItsCommandsWhetherOrNotFramesCome)
{
    const struct
    {
        const char* what;
        CameraRobot::Camera camera;
    } robots[] = {
        {"a robot without a camera", CameraRobot::Camera::None},
        {"an image channel closed after a bad header", CameraRobot::Camera::BadHeader},
        {"one frame, then none", CameraRobot::Camera::OneFrame},
        {"a flood of broken JPEGs", CameraRobot::Camera::BrokenJpegFlood},
    };
    for (const auto& r : robots) {
        for (const bool paced : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (paced ? ", paced" : ""));
            CameraRobot robot(r.camera);
            QStringList arguments {program,
                                   QStringLiteral("--cycles"),
                                   QString::number(cycles),
                                   QStringLiteral("--image-port"),
                                   QStringLiteral("0"),
                                   QStringLiteral("--robot"),
                                   robot.address()};
            if (paced)
                arguments << QStringLiteral("--paced");
            const Outcome run = kdwrun(arguments);
            EXPECT_EQ(run.status, 0) << run.errors.toStdString();
            EXPECT_EQ(run.output.toStdString(), allCycles().toStdString());
            EXPECT_EQ(exchangesWithTheRelay(robot), cycles);
            EXPECT_TRUE(robot.imageRequested()) << "the running camera block asks for frames";
        }
    }
}

TEST_F(RobotOption, FramesFromAFileLeaveTheRobotItsExchange)
{
    CameraRobot robot(CameraRobot::Camera::OneFrame);
    const Outcome run =
        kdwrun({program, QStringLiteral("--cycles"), QString::number(cycles), QStringLiteral("--camera"),
                QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"), QStringLiteral("--image-port"),
                QStringLiteral("0"), QStringLiteral("--robot"), robot.address()});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.toStdString(), allCycles().toStdString());
    EXPECT_EQ(exchangesWithTheRelay(robot), cycles);
    EXPECT_FALSE(robot.imageRequested()) << "the file stands in for the robot's camera";
}

} // namespace
