/*
 * Tests kdwrun's workspace runner in two ways: in process, by giving WorkspaceRunner two
 * QTextStreams over strings and checking its status and text, and as the built program at
 * KDWRUN_PATH started through QProcess. The fixture registers the test node type ExitAfter before
 * each test, so that program() can build one-node state models that load and end themselves in a
 * chosen cycle. The cases cover stepping and per-cycle exit codes, saving and reloading, files
 * that do not load (status 1), bad arguments and bad camera frames (status 2, with the usage or a
 * reason), help and version, relative names, and special files as input or as save target.
 */
#include "programs/model/NodeFactory.h"
#include "programs/model/StateNode.h"
#include "programs/tests/special_files_helper.h"
#include "tools/kdwrun/WorkspaceRunner.h"
#include "vision/blocks/tests/frames_helper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Ends its program through exit "code" in the step numbered "after" (parameters).
class ExitAfter : public StateNode
{
public:
    // Must equal the maintype="220" that program() writes; the "unknown.kdw" case replaces it with
    // 7, for which no factory is registered, so that file does not load.
    static constexpr unsigned short kind = 220;

    ExitAfter(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type)
        : StateNode(owner, canvas, id, type)
    {
    }

    static NodeType nodeType()
    {
        // The function-local static keeps the type across calls; the setup, including the factory
        // registration, runs only when needsBuild() reports the type is still unbuilt.
        static NodeType type;
        if (type.needsBuild()) {
            type = StateNode::baseType();
            type.setName(QStringLiteral("ExitAfter"));
            type.setFlags(NodeType::EngineCycle);
            type.setMaintype(kind);
            type.addSubtype(QStringLiteral("ExitAfter"), QString());
            type.addValueSlot(QStringLiteral("I"), SlotSpec::Input, SlotSpec::Left, 0.0f);
            // Registers the creator under kind, so a loaded node with this maintype becomes an
            // ExitAfter; the lambda takes the stored type again and gives it the file's subtype.
            nodeFactories().insert(
                kind, [](State* owner, QGraphicsScene* canvas, const NodeType& t, unsigned id) -> StateNode* {
                    return new ExitAfter(owner, canvas, id, nodeType().withSubtype(t.subtype()));
                });
        }
        return type;
    }

    // A missing key gives an empty string and toInt() gives 0, so without "after" step() never
    // reaches it and the node never ends its program.
    void setParameters(QMap<QString, QString> values) override
    {
        after = values.value(QStringLiteral("after")).toInt();
        code = values.value(QStringLiteral("code")).toInt();
    }
    // Written back on save; SavesTheLoadedProgram finds <param name="after">3</param> in the saved
    // file.
    QMap<QString, QString> parameters() const override
    {
        return {{QStringLiteral("after"), QString::number(after)}, {QStringLiteral("code"), QString::number(code)}};
    }
    // Sets the counter back, so counting starts again at 1 after a reset.
    void reset() override { count = 0; }
    // The counter goes up before the comparison, so the first step counts 1. With after 3 and code
    // 2 the steps return 0, 0, 2, and 0 from then on, because the count is past 3.
    int step() override { return ++count == after ? code : 0; }

private:
    int after = 0;
    int code = 0;
    int count = 0;
};

// The parameters are filled in through arg(): program(3, 2) gives after 3 and code 2. The one node
// is active and has a workspace position, and its maintype matches ExitAfter::kind.
QByteArray program(int after, int code)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<model type=\"state\"><info/>"
                          "<node id=\"1\" maintype=\"220\" subtype=\"0\" identifier=\"\" active=\"1\"><name>x</name>"
                          "<param name=\"after\">%1</param><param name=\"code\">%2</param>"
                          "<workspace><position x=\"60\" y=\"60\"/></workspace></node></model>\n")
        .arg(after)
        .arg(code)
        .toUtf8();
}

class Runner : public ::testing::Test
{
protected:
    // Registering the node type here, before any test loads a file, makes maintype 220 known to
    // the loader.
    void SetUp() override
    {
        ExitAfter::nodeType();
        ASSERT_TRUE(folder.isValid());
    }

    // EXPECT rather than ASSERT: if the open fails the test goes on and still gets back the full
    // path of the file in the temporary folder.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString fileName = folder.filePath(name);
        QFile output(fileName);
        EXPECT_TRUE(output.open(QIODevice::WriteOnly));
        output.write(content);
        return fileName;
    }

    // Both strings are cleared first, so each call's checks see only that run. A QTextStream over
    // a QString flushes into it at the latest when it is destroyed, so output and errors are
    // complete once the runner's status has been returned.
    int run(const QStringList& arguments)
    {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        WorkspaceRunner runner(out, err);
        return runner.run(arguments);
    }

    // Removed, with everything in it, when the fixture ends; each test gets a new folder.
    QTemporaryDir folder;
    QString output;
    QString errors;
};

} // namespace

TEST_F(Runner, StepsUntilTheProgramExits)
{
    // The node ends its program in cycle 3 with code 2.
    const QString fileName = file(QStringLiteral("p.kdw"), program(3, 2));
    // The runner still returns 0: it prints the exit code of each cycle, and it stops after the
    // cycle that returns non-zero, so no cycle 4 appears despite --cycles 10.
    EXPECT_EQ(run({fileName, QStringLiteral("--cycles"), QStringLiteral("10")}), 0);
    EXPECT_EQ(output, QStringLiteral("cycle 1 exit 0\ncycle 2 exit 0\ncycle 3 exit 2\n"));
    EXPECT_TRUE(errors.isEmpty());

    // With 2 cycles the run stops before the node's cycle 3, so no non-zero exit is printed.
    EXPECT_EQ(run({fileName, QStringLiteral("--cycles"), QStringLiteral("2")}), 0);
    EXPECT_EQ(output, QStringLiteral("cycle 1 exit 0\ncycle 2 exit 0\n"));

    EXPECT_EQ(run({fileName}), 0);
    EXPECT_TRUE(output.isEmpty()) << "without --cycles nothing runs";
}

TEST_F(Runner, SavesTheLoadedProgram)
{
    const QString fileName = file(QStringLiteral("p.kdw"), program(3, 2));
    const QString first = folder.filePath(QStringLiteral("first.kdw"));
    const QString second = folder.filePath(QStringLiteral("second.kdw"));
    // The first save happens after one cycle; the file reloaded from it must save byte for byte
    // the same, so loading and saving keep all node parameters.
    EXPECT_EQ(run({fileName, QStringLiteral("--save"), first, QStringLiteral("--cycles"), QStringLiteral("1")}), 0);
    EXPECT_EQ(run({first, QStringLiteral("--save"), second}), 0);
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray saved = a.readAll();
    EXPECT_EQ(saved, b.readAll());
    EXPECT_TRUE(saved.contains("<param name=\"after\">3</param>"));

    const QString nowhere = folder.filePath(QStringLiteral("no/such/folder.kdw"));
    // Saving into a folder that does not exist gives status 1 and the system's reason, with a full
    // stop at its end.
    EXPECT_EQ(run({fileName, QStringLiteral("--save"), nowhere}), 1);
    EXPECT_EQ(errors.toStdString(),
              QStringLiteral("kdwrun: Can not write to %1: No such file or directory.\n").arg(nowhere).toStdString());
}

TEST_F(Runner, FilesThatDoNotLoadGiveTheShellsMessage)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        QString message;
    };
    const QString notLoaded = QStringLiteral("The file %1 could not be loaded.\n");
    // A statechart, a model of another type and an unknown node kind fail with the shell's "could
    // not be loaded" text, which names the file; an empty file has its own message, without the
    // name.
    const Case cases[] = {
        {"chart.kdw",
         "<model type=\"statechart\"><node id=\"1\" maintype=\"0\" subtype=\"0\"><name>S</name>"
         "<workspace><position x=\"0\" y=\"6\"/></workspace></node></model>",
         notLoaded},
        {"other.kdw", "<model type=\"robot\"/>", notLoaded},
        {"unknown.kdw", program(1, 1).replace("maintype=\"220\"", "maintype=\"7\""), notLoaded},
        {"empty.kdw", QByteArray(), QStringLiteral("Could not load file!\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fileName = file(QString::fromLatin1(c.name), c.content);
        EXPECT_EQ(run({fileName, QStringLiteral("--cycles"), QStringLiteral("3")}), 1);
        // Only a message with a %1 slot gets the file name; for "empty.kdw" arg() would not apply.
        const QString message = c.message.contains(QLatin1String("%1")) ? c.message.arg(fileName) : c.message;
        // The runner puts "kdwrun: " and the file name before the message, so the file name can
        // appear twice.
        EXPECT_EQ(errors, QStringLiteral("kdwrun: %1: %2").arg(fileName, message));
        EXPECT_TRUE(output.isEmpty());
    }
    const QString missing = folder.filePath(QStringLiteral("missing.kdw"));
    EXPECT_EQ(run({missing}), 1);
    // A missing file gives two lines: the read failure, then the file name with the system's
    // reason.
    EXPECT_EQ(errors, QStringLiteral("kdwrun: %1: Could not read file!\n%1: No such file or directory\n").arg(missing));
    // The node element is not closed, so the XML parser refuses it; only some message is required,
    // not its wording.
    EXPECT_EQ(run({file(QStringLiteral("broken.kdw"), "<model type=\"state\"><node></model>")}), 1);
    EXPECT_FALSE(errors.isEmpty()) << "the parser's own message";
}

TEST_F(Runner, RefusesBadArguments)
{
    const QString fileName = file(QStringLiteral("p.kdw"), program(3, 2));
    // Each list is refused: no file, an option that lacks its value, a negative or non-numeric
    // count, an unknown option, two files, a repeated --cycles, an empty robot host, a port above
    // 65535 or below 0 or not a number, and an option with a value attached by "=".
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--cycles"), QStringLiteral("3")},
        {fileName, QStringLiteral("--cycles")},
        {fileName, QStringLiteral("--cycles"), QStringLiteral("-1")},
        {fileName, QStringLiteral("--cycles"), QStringLiteral("many")},
        {fileName, QStringLiteral("--save")},
        {fileName, QStringLiteral("--verbose")},
        {fileName, fileName},
        {fileName, QStringLiteral("--cycles"), QStringLiteral("1"), QStringLiteral("--cycles"), QStringLiteral("2")},
        {fileName, QStringLiteral("--robot")},
        {fileName, QStringLiteral("--robot"), QString()},
        {fileName, QStringLiteral("--camera")},
        {fileName, QStringLiteral("--image-port"), QStringLiteral("65536")},
        {fileName, QStringLiteral("--image-port"), QStringLiteral("-1")},
        {fileName, QStringLiteral("--image-port"), QStringLiteral("port")},
        {fileName, QStringLiteral("--paced=yes")},
    };
    for (const QStringList& arguments : cases) {
        // Status 2 marks a usage error, unlike the status 1 of a file that fails to load.
        EXPECT_EQ(run(arguments), 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(errors.startsWith(QStringLiteral("kdwrun: "))) << errors.toStdString();
        // The error line is followed by the full usage text and a newline.
        EXPECT_TRUE(errors.endsWith(WorkspaceRunner::usage() + QLatin1Char('\n'))) << errors.toStdString();
        EXPECT_TRUE(output.isEmpty());
    }
}

// A camera frame that reads but is no JPEG the camera decoder takes: a file that does not
// start as a JPEG is said to be none, else the decoder says why.
TEST_F(Runner, ACameraFrameThatIsNoJpegGivesTheReason)
{
    const QString fileName = file(QStringLiteral("p.kdw"), program(3, 2));
    // The reason for anything that does not begin with the bytes FF D8, including an empty file, a
    // lone FF and a marker that comes after a space.
    const char* const notJpeg = "not a JPEG file (it does not start with the start-of-image marker FF D8)";
    const struct
    {
        QString frame;
        const char* reason;
    } cases[] = {
        {file(QStringLiteral("notes.txt"), "not a picture\n"), notJpeg},
        {file(QStringLiteral("empty.jpg"), QByteArray()), notJpeg},
        {file(QStringLiteral("half-marker.jpg"), "\xFF"), notJpeg},
        {file(QStringLiteral("marker-late.jpg"), " \xFF\xD8\xFF\xD9"), notJpeg},
        {file(QStringLiteral("marker-only.jpg"), "\xFF\xD8"), "the data ended before the frame was complete"},
        {QStringLiteral(IMAGING_TEST_DATA "/arithmetic.jpg"), "unsupported kind of JPEG"},
    };
    for (const auto& c : cases) {
        // A frame that cannot be read counts as a bad argument, status 2, and nothing is written
        // to standard output.
        EXPECT_EQ(run({fileName, QStringLiteral("--camera"), c.frame, QStringLiteral("--cycles"), QStringLiteral("1")}),
                  2);
        EXPECT_EQ(errors.toStdString(),
                  QStringLiteral("kdwrun: cannot read camera frame %1: %2\n").arg(c.frame, c.reason).toStdString());
        EXPECT_TRUE(output.isEmpty());
    }
}

namespace {

QByteArray frameJpeg(int width, int height)
{
    // Encodes a frame of one colour with the given size through the vision test helper; the bytes
    // are copied into a QByteArray.
    const std::vector<std::uint8_t> bytes = visiontest::Frame(width, height, {90, 120, 200}).jpeg();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Where the entropy-coded data of the frame's scan starts.
qsizetype scanData(const QByteArray& jpeg)
{
    // Start-of-scan marker. The two bytes after it are a big-endian length that counts themselves
    // as well, so the data starts at the marker plus 2 plus that length; a length of 0x00 0x0C
    // puts it 14 bytes past the marker.
    const qsizetype header = jpeg.indexOf("\xFF\xDA");
    return header + 2 + (static_cast<std::uint8_t>(jpeg[header + 2]) << 8)
        + static_cast<std::uint8_t>(jpeg[header + 3]);
}

// The frame with its scan data overwritten by long runs of one bits, which no Huffman code of
// the frame's tables reads.
QByteArray undecodableScan(QByteArray jpeg)
{
    // Stops two bytes short of the end, so the frame's final two-byte marker is kept and only the
    // entropy-coded data is overwritten.
    for (qsizetype at = scanData(jpeg); at < jpeg.size() - 2; ++at)
        jpeg[at] = '\xFE';
    return jpeg;
}

} // namespace

// The program itself on camera frames: it decodes the frame once at the start and runs on one
// the camera could have delivered; one that does not decode whole, or of a size the camera
// does not deliver, ends it as a bad argument with the reason.
TEST_F(Runner, TheProgramTakesOnlyCameraFramesTheCameraDelivers)
{
    const QString empty = file(QStringLiteral("empty.kdw"), "<model type=\"state\"/>");
    // 320 x 240 is one of the two sizes the reasons below accept.
    const QByteArray good = frameJpeg(320, 240);
    const QString ended = QStringLiteral("the data ended before the frame was complete");
    const QString wrongSize = QStringLiteral("%1 pixels, where the camera delivers 320 x 240 or 640 x 480");
    const struct
    {
        const char* what;
        QByteArray frame;
        QString reason; // empty: the frame runs
    } cases[] = {
        {"scan data that does not decode", undecodableScan(good),
         QStringLiteral("a decoding step failed or a table is missing")},
        {"cut after 50 bytes", good.left(50), ended},
        {"cut in its scan data", good.left(scanData(good) + 16), ended},
        {"100 x 77", frameJpeg(100, 77), wrongSize.arg(QLatin1String("100 x 77"))},
        {"1 x 1", frameJpeg(1, 1), wrongSize.arg(QLatin1String("1 x 1"))},
        {"4000 x 3000", frameJpeg(4000, 3000), wrongSize.arg(QLatin1String("4000 x 3000"))},
        {"320 x 240", good, QString()},
        {"640 x 480", frameJpeg(640, 480), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is reused in every case; opening it WriteOnly truncates the file, so each
        // case reads only its own frame.
        const QString frame = file(QStringLiteral("frame.jpg"), c.frame);
        QProcess process;
        process.start(QStringLiteral(KDWRUN_PATH),
                      {empty, QStringLiteral("--camera"), frame, QStringLiteral("--cycles"), QStringLiteral("1")});
        // Sixty seconds is only an upper bound; a frame that fails to decode must end the program
        // well before.
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        const QByteArray output = process.readAllStandardOutput();
        // An empty reason marks a frame that must run: status 0 and one cycle printed for the
        // empty workspace.
        if (c.reason.isEmpty()) {
            EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
            EXPECT_EQ(output, QByteArray("cycle 1 exit 0\n"));
            continue;
        }
        EXPECT_EQ(process.exitCode(), 2);
        const QString refusal = QStringLiteral("kdwrun: cannot read camera frame %1: %2\n").arg(frame, c.reason);
        // endsWith, because Qt may print to standard error before kdwrun does.
        EXPECT_TRUE(errors.endsWith(refusal)) << errors.toStdString();
        EXPECT_TRUE(output.isEmpty()) << output.constData();
    }
}

TEST_F(Runner, AnswersHelpAndVersionOnStandardOutput)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        // Help is an answer, not an error: status 0 and all text on standard output.
        EXPECT_EQ(run({option}), 0);
        for (const char* listed : {"--cycles <N>", "--save <OUT.kdw>", "--paced", "--robot <HOST[:PORT]>",
                                   "--image-port <P>", "--camera <FRAME.jpg>", "--version"})
            EXPECT_TRUE(output.contains(QLatin1String(listed))) << listed << " in " << output.toStdString();
        // What a chart does without --cycles, and the defaults of the robot's ports.
        EXPECT_TRUE(output.contains(QStringLiteral("until it ends itself"))) << output.toStdString();
        // The help text must name the robot's two default ports.
        EXPECT_TRUE(output.contains(QStringLiteral("4510")));
        EXPECT_TRUE(output.contains(QStringLiteral("4511")));
        EXPECT_TRUE(output.contains(QStringLiteral("robot link lost")));
        EXPECT_TRUE(errors.isEmpty());
    }
    // The version line begins with the program's name.
    EXPECT_EQ(run({QStringLiteral("--version")}), 0);
    EXPECT_TRUE(output.startsWith(QStringLiteral("kdwrun "))) << output.toStdString();
}

// The program started by its whole path, as a user may: its usage names it as kdwrun, and
// a usage error ends it with status 2.
TEST_F(Runner, TheProgramNamesItselfInItsUsage)
{
    const struct
    {
        QStringList arguments;
        int status;
        QString output; // how standard output starts
        QString errors;
    } cases[] = {
        {{"--help"}, 0, "Usage: kdwrun [options] FILE.kdw\n", ""},
        {{"--bogus"}, 2, "", "kdwrun: unknown option --bogus\n" + WorkspaceRunner::usage() + "\n"},
        {{}, 2, "", "kdwrun: no workspace file given\n" + WorkspaceRunner::usage() + "\n"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(KDWRUN_PATH), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        // An empty expected start means standard output must be empty, since every string starts
        // with "".
        EXPECT_TRUE(c.output.isEmpty() ? output.isEmpty() : output.startsWith(c.output)) << output.toStdString();
        // After anything Qt says about the environment.
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // (An empty expectation is no suffix: a null string from an empty read "ends" with no "".)
        EXPECT_TRUE((c.errors.isEmpty() || errors.endsWith(c.errors))
                    && errors.contains(QLatin1String("kdwrun: ")) == (c.status != 0))
            << c.arguments.join(' ').toStdString() << ": " << errors.toStdString();
    }
}

TEST_F(Runner, TheProgramRunsAnEmptyWorkspace)
{
    const QString fileName = file(QStringLiteral("empty.kdw"), "<model type=\"state\"/>");
    QProcess process;
    // A workspace with no nodes still runs the requested cycles and prints each one with exit 0.
    process.start(QStringLiteral(KDWRUN_PATH), {fileName, QStringLiteral("--cycles"), QStringLiteral("2")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("cycle 1 exit 0\ncycle 2 exit 0\n"));

    // Paced, the cycles are the same; only their start times differ.
    process.start(QStringLiteral(KDWRUN_PATH),
                  {fileName, QStringLiteral("--paced"), QStringLiteral("--cycles"), QStringLiteral("2")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("cycle 1 exit 0\ncycle 2 exit 0\n"));

    const QString none = folder.filePath(QStringLiteral("none.kdw"));
    // Without --cycles the file is still read, so a missing file gives status 1.
    process.start(QStringLiteral(KDWRUN_PATH), {none});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .endsWith(QStringLiteral("Could not read file!\n%1: No such file or directory\n").arg(none)));
}

namespace {

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened yields an empty array, so a missing copy compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program started in one folder on a document in another, both named relatively as a user
// types them: the copy lands in the folder kdwrun was started in, also from a chart, whose
// loading makes the chart's folder the current one, and the documents' folder stays byte for
// byte as it was, though the copy bears the name of one of its documents. A document it cannot
// read is named as typed.
TEST_F(Runner, TheProgramSavesUnderARelativeNameInTheFolderItWasStartedIn)
{
    const QDir examples(QStringLiteral(DRASVEL_EXAMPLES_DIR));
    // Every example document is copied in, so a save that landed in the charts folder would show
    // up as a changed document.
    const QStringList documents = examples.entryList({QStringLiteral("*.kdw")}, QDir::Files);
    const struct
    {
        const char* document;
        const char* saveName;
        const char* type;
    } cases[] = {
        {"count-then-sine.kdw", "sine-on-scope.kdw", "statechart"},
        {"sine-on-scope.kdw", "count-then-sine.kdw", "state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // Each case gets its own folder, named after its document, so the two cases cannot see
        // each other's files.
        const QDir run(folder.filePath(QLatin1String(c.document)));
        const QDir charts(run.filePath(QStringLiteral("charts")));
        const QDir start(run.filePath(QStringLiteral("start")));
        ASSERT_TRUE(charts.mkpath(QStringLiteral(".")) && start.mkpath(QStringLiteral(".")));
        for (const QString& name : documents)
            ASSERT_TRUE(QFile::copy(examples.filePath(name), charts.filePath(name))) << name.toStdString();
        const QString saveName = QString::fromLatin1(c.saveName);
        QProcess process;
        // kdwrun starts in "start" and reaches the document through "../charts/"; the save name
        // carries no folder, so it has to land in "start".
        process.setWorkingDirectory(start.path());
        process.start(QStringLiteral(KDWRUN_PATH),
                      {QStringLiteral("../charts/") + QLatin1String(c.document), QStringLiteral("--cycles"),
                       QStringLiteral("0"), QStringLiteral("--save"), saveName});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        const QByteArray saved = contents(start.filePath(saveName));
        // The copy keeps the model type of its document: "statechart" for the chart, "state" for
        // the program.
        EXPECT_TRUE(saved.contains(QByteArray("<model type=\"") + c.type + '"')) << saved.constData();
        for (const QString& name : documents)
            EXPECT_TRUE(contents(charts.filePath(name)) == contents(examples.filePath(name)))
                << name.toStdString() << " changed";
        const QString missing = QStringLiteral("../charts/missing.kdw");
        process.start(QStringLiteral(KDWRUN_PATH), {missing});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // The missing document is reported under the relative name as typed, not as a resolved
        // path.
        EXPECT_TRUE(errors.endsWith(
            QStringLiteral("kdwrun: %1: Could not read file!\n%1: No such file or directory\n").arg(missing)))
            << errors.toStdString();
    }
}

// The program itself on names it must refuse at once, as the workspace file and as the
// camera frame: it ends, names the file and says why.
TEST_F(Runner, TheProgramRefusesSpecialFilesWithoutWaiting)
{
    const QString empty = file(QStringLiteral("empty.kdw"), "<model type=\"state\"/>");
    // Files with the .kdw suffix, each with the reason kdwrun must give for it.
    const QList<specialfiles::Case> cases = specialfiles::make(folder, QStringLiteral(".kdw"));
    // A camera frame may be as large as a picture, larger than a workspace file.
    QFile hugeFrame(folder.filePath(QStringLiteral("huge.jpg")));
    // One byte over the picture limit, so the frame is refused for its size alone.
    ASSERT_TRUE(hugeFrame.open(QIODevice::WriteOnly) && hugeFrame.resize(FileOpening::pictureSizeLimit + 1));
    hugeFrame.close();
    // The limit in bytes shifted right by 20 gives it in MiB, the unit the reason uses.
    const QString frameTooLarge = QStringLiteral("Larger than %1 MiB").arg(FileOpening::pictureSizeLimit >> 20);
    for (const specialfiles::Case& c : cases) {
        // The workspace-sized oversized file may be under the picture limit, so as a camera frame
        // it is replaced by the huge file and its reason.
        const bool oversized = c.reason.startsWith(QLatin1String("Larger than"));
        const QString frame = oversized ? hugeFrame.fileName() : c.path;
        const QString frameReason = oversized ? frameTooLarge : c.reason;
        const struct
        {
            const char* role;
            QStringList arguments;
            int status;
            QString refusal; // the whole of standard error but for what Qt itself may say first
        } uses[] = {
            {"workspace file",
             {c.path, QStringLiteral("--cycles"), QStringLiteral("0")},
             1,
             QStringLiteral("kdwrun: %1: Could not read file!\n%1: %2\n").arg(c.path, c.reason)},
            {"camera frame",
             {empty, QStringLiteral("--camera"), frame, QStringLiteral("--cycles"), QStringLiteral("1")},
             2,
             QStringLiteral("kdwrun: cannot read camera frame %1: %2\n").arg(frame, frameReason)},
        };
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(c.what) + " as the " + use.role);
            QProcess process;
            process.start(QStringLiteral(KDWRUN_PATH), use.arguments);
            // A generous bound, only so that a kdwrun that hangs fails the test rather than stalls it.
            if (!process.waitForFinished(60000)) {
                process.kill();
                process.waitForFinished();
                ADD_FAILURE() << "kdwrun did not end";
                continue;
            }
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), use.status);
            const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
            // Exactly one "kdwrun:" line: the program gives one reason and then ends.
            EXPECT_TRUE(errors.endsWith(use.refusal) && errors.count(QStringLiteral("kdwrun:")) == 1)
                << errors.toStdString();
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        }
    }
}

// The program itself saving a program or a chart where it must not or cannot: it ends with
// a failure, says why, and leaves what stands under the name as it was (a FIFO, a device or
// a folder, also where a link leads, would otherwise be replaced by a regular file).
TEST_F(Runner, TheProgramRefusesToSaveOverWhatIsNotARegularFile)
{
    // Targets that must stay as they are, such as a FIFO, a device, a folder or a link leading to
    // one, each with its expected reason.
    QList<specialfiles::Case> cases = specialfiles::makeUnreplaceable(folder, QStringLiteral(".kdw"));
    cases.append(
        {"missing folder", folder.filePath(QStringLiteral("none/x.kdw")), QStringLiteral("No such file or directory")});
    // A path through a regular file, so the system reports "Not a directory".
    cases.append({"file in the folder's place", file(QStringLiteral("plain"), "a file") + QStringLiteral("/x.kdw"),
                  QStringLiteral("Not a directory")});
    const QStringList documents = {file(QStringLiteral("program.kdw"), "<model type=\"state\"/>"),
                                   file(QStringLiteral("chart.kdw"), "<model type=\"statechart\"/>")};
    for (const QString& document : documents) {
        for (const specialfiles::Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 onto %2").arg(document, QString::fromLatin1(c.what)).toStdString());
            // Taken before the run and compared after it, to show that the target was neither
            // replaced nor changed.
            const QString before = specialfiles::identity(c.path);
            QProcess process;
            process.start(
                QStringLiteral(KDWRUN_PATH),
                {document, QStringLiteral("--save"), c.path, QStringLiteral("--cycles"), QStringLiteral("1")});
            if (!process.waitForFinished(60000)) {
                process.kill();
                process.waitForFinished();
                ADD_FAILURE() << "kdwrun did not end";
                continue;
            }
            EXPECT_EQ(process.exitCode(), 1);
            const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
            const QString refusal = QStringLiteral("kdwrun: Can not write to %1: %2.\n").arg(c.path, c.reason);
            EXPECT_TRUE(errors.endsWith(refusal)) << errors.toStdString();
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
            EXPECT_EQ(specialfiles::identity(c.path).toStdString(), before.toStdString());
        }
    }
}
