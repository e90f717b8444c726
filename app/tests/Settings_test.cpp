#include "app/core/AppGlobals.h"
#include "app/core/FileHistory.h"
#include "app/core/Settings.h"
#include "app/tests/shell_helper.h"
#include "app/window/MainWindow.h"
#include "platform/XmlAccess.h"
#include "programs/tests/special_files_helper.h"
#include "robot/link/ComCenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStatusBar>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldDir = QDir::currentPath();
        settingsPath = folder.filePath("drasvel.ini");
        language = QStringLiteral("unchanged");
    }
    void TearDown() override
    {
        QDir::setCurrent(oldDir);
        settingsPath.clear();
        language.clear();
        setDefaultSettings();
    }
    void write(const QByteArray& body)
    {
        QFile file(settingsPath);
        file.open(QIODevice::WriteOnly);
        file.write("<?xml version=\"1.0\"?>\n<Settings>" + body + "</Settings>\n");
    }

    QTemporaryDir folder;
    QString oldDir;
    ComCenter robot;
    FileHistory history {5};
};

QString address(int k)
{
    return QStringLiteral("10.%1.%2.%3").arg(k >> 16).arg((k >> 8) & 255).arg(k & 255);
}

// An element of `count` attributes i0 … holding the addresses from `firstValue` on; the
// attribute `gap` left out.
QByteArray addressAttributes(const char* element, int count, int firstValue = 0, int gap = -1)
{
    QByteArray text = '<' + QByteArray(element);
    for (int k = 0; k < count; ++k) {
        if (k != gap)
            text += " i" + QByteArray::number(k) + "=\"" + address(firstValue + k).toLatin1() + '"';
    }
    return text + "/>";
}

// A history as a failure shows it.
std::string listed(const QStringList& addresses)
{
    return addresses.join(QStringLiteral(", ")).toStdString();
}

// The addresses a settings file holds, most recent first as the history lists them.
QStringList addressesInFile(const QString& path)
{
    QStringList addresses;
    xmlDocPtr document = xmlReadFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET);
    xmlNode* element = document ? childElement(xmlDocGetRootElement(document), QStringLiteral("iphistory")) : nullptr;
    for (int n = 0; element; ++n) {
        const QString address = attributeText(element, QStringLiteral("i%1").arg(n));
        if (address.isEmpty())
            break;
        addresses.prepend(address);
    }
    xmlFreeDoc(document);
    return addresses;
}

} // namespace

TEST_F(SettingsFile, missingFileGivesDefaultsAndTheDefaultAddress)
{
    readSettings(robot, history);
    EXPECT_EQ(canvasWidth, 2000);
    EXPECT_EQ(windowWidth, 800);
    EXPECT_FALSE(windowMaximized);
    EXPECT_EQ(robot.hostnameList(), QStringList {QString::fromLatin1(defaultRobotAddress)});
    EXPECT_EQ(language, QStringLiteral("unchanged"));
}

TEST_F(SettingsFile, casesOfElements)
{
    const struct
    {
        QByteArray body;
        int width;
        int height;
        bool maximized;
        int sizex;
        QString lang;
    } cases[] = {
        {"<CanvasSize x=\"3000\" y=\"4000\"/>", 3000, 4000, false, 800, "unchanged"},
        {"<CanvasSize x=\"3000\"/>", 3000, 2000, false, 800, "unchanged"}, // malformed y keeps the default
        {"<CanvasSize x=\"50\" y=\"90000\"/>", 200, 20000, false, 800, "unchanged"}, // clamped
        {"<MainwindowSettings sizex=\"1024\" maximized=\"yes\"/>", 2000, 2000, false, 1024, "unchanged"},
        {"<MainwindowSettings maximized=\"7\"/>", 2000, 2000, true, 800, "unchanged"},
        {"<Language>de</Language><Language>fr</Language>", 2000, 2000, false, 800, "fr"},
        {"<Language/>", 2000, 2000, false, 800, ""},
        {"<Other x=\"1\"/>", 2000, 2000, false, 800, "unchanged"},
    };
    for (const auto& c : cases) {
        language = QStringLiteral("unchanged");
        write(c.body);
        readSettings(robot, history);
        EXPECT_EQ(canvasWidth, c.width) << c.body.constData();
        EXPECT_EQ(canvasHeight, c.height) << c.body.constData();
        EXPECT_EQ(windowMaximized, c.maximized) << c.body.constData();
        EXPECT_EQ(windowWidth, c.sizex) << c.body.constData();
        EXPECT_EQ(language, c.lang) << c.body.constData();
    }
}

TEST_F(SettingsFile, addressHistoryStopsAtTheFirstGap)
{
    write("<iphistory i0=\"10.0.0.1\" i2=\"10.0.0.3\"/>");
    readSettings(robot, history);
    EXPECT_EQ(robot.hostnameList(), QStringList {"10.0.0.1"});
}

TEST_F(SettingsFile, fileHistoryDropsUnknownKinds)
{
    const QString a = folder.filePath("a.kdw");
    const QString b = folder.filePath("b.kdw");
    const QString c = folder.filePath("c.kdw");
    write(QStringLiteral("<filehistory dir=\"%1\" i0=\"%2\" t0=\"0\" i1=\"%3\" t1=\"2\" i2=\"%4\" t2=\"x\"/>")
              .arg(folder.path(), a, b, c)
              .toUtf8());
    readSettings(robot, history);
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(history.at(0).first, c); // malformed kind reads as 0
    EXPECT_EQ(history.at(1).first, a);
}

TEST_F(SettingsFile, aDamagedFileIsKeptBesideAndDefaultsAreUsed)
{
    const QString kept = settingsPath + QStringLiteral(".bad");
    const QString notice = QStringLiteral("%1 keeps the damaged settings; defaults are used.");
    const struct
    {
        const char* what;
        QByteArray bytes;
        QStringList addresses;
    } cases[] = {
        // An empty file gives no document: no history, not even the default.
        {"empty", QByteArray(), {}},
        // Recovery makes a document without a root of this: the defaults and the default address.
        {"not xml", "robot 10.0.0.1", {QString::fromLatin1(defaultRobotAddress)}},
        // Recovery reads the start; the rest would be lost at the exit.
        {"cut off", "<?xml version=\"1.0\"?>\n<Settings><iphistory i0=\"10.0.0.9\"/><Canv", {"10.0.0.9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kept);
        {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        ComCenter freshRobot;
        readSettings(freshRobot, history);
        EXPECT_EQ(canvasWidth, 2000);
        EXPECT_EQ(freshRobot.hostnameList(), c.addresses);
        EXPECT_EQ(settingsNotice().toStdString(), notice.arg(kept).toStdString());
        QFile keptFile(kept);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), c.bytes);
    }
    // A sound file reads without a word and keeps no copy.
    QFile::remove(kept);
    write("<CanvasSize x=\"3000\" y=\"3000\"/>");
    readSettings(robot, history);
    EXPECT_EQ(canvasWidth, 3000);
    EXPECT_TRUE(settingsNotice().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(kept));
}

// The default address starts the history of a first start, or of a file that holds none,
// also of one whose text recovery reads without a root (kept beside as damaged). A file that
// gives no document, empty or refused unparsed, keeps the history empty, at the start and in
// the file the exit writes, and is kept beside as before.
TEST_F(SettingsFile, aFileThatGivesNoDocumentGetsNoDefaultAddressNorWritesOneBack)
{
    const QString kept = settingsPath + QStringLiteral(".bad");
    const QStringList defaultHistory {QString::fromLatin1(defaultRobotAddress)};
    const struct
    {
        const char* what;
        std::optional<QByteArray> bytes; // none: no file
        QStringList addresses;
        bool keptBeside;
    } cases[] = {
        {"no file", std::nullopt, defaultHistory, false},
        {"empty", QByteArray(), {}, true},
        {"not a settings file", "this is not a settings file", defaultHistory, true},
        {"a declaration alone", "<?xml version=\"1.0\"?>\n", defaultHistory, true},
        {"a comment alone", "<!-- Settings -->", defaultHistory, true},
        {"refused unparsed", "<Settings><iphistory i0=\"10.0.0.1\" i1=\"10.0.0.\xFF\"/></Settings>", {}, true},
        {"empty root", "<?xml version=\"1.0\"?>\n<Settings/>\n", defaultHistory, false},
        {"no history", "<Settings><CanvasSize x=\"3000\" y=\"3000\"/></Settings>", defaultHistory, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settingsPath);
        QFile::remove(kept);
        if (c.bytes) {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        ComCenter freshRobot;
        FileHistory freshHistory(5);
        readSettings(freshRobot, freshHistory);
        EXPECT_EQ(listed(freshRobot.hostnameList()), listed(c.addresses));
        EXPECT_EQ(QFileInfo::exists(kept), c.keptBeside) << settingsNotice().toStdString();
        ASSERT_TRUE(writeSettings(freshRobot, freshHistory));
        EXPECT_EQ(listed(addressesInFile(settingsPath)), listed(c.addresses));
    }
}

TEST_F(SettingsFile, aSpecialFileIsNotReadAndDefaultsAreUsed)
{
    const QList<specialfiles::Case> cases = specialfiles::make(folder, QStringLiteral(".ini"));
    specialfiles::FifoWatchdog watchdog(specialfiles::fifosOf(cases));
    for (const specialfiles::Case& c : cases) {
        SCOPED_TRACE(c.what);
        settingsPath = c.path;
        ComCenter freshRobot;
        readSettings(freshRobot, history);
        EXPECT_EQ(canvasWidth, 2000);
        EXPECT_EQ(freshRobot.hostnameList(), QStringList());
        EXPECT_EQ(settingsNotice().toStdString(),
                  QStringLiteral("%1 could not be read (%2); defaults are used.").arg(c.path, c.reason).toStdString());
        EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral(".bad")));
    }
}

TEST_F(SettingsFile, aWrittenFileReadsBackTheSame)
{
    language = QStringLiteral("de");
    canvasWidth = 2400;
    canvasHeight = 1600;
    windowWidth = 1111;
    windowHeight = 777;
    windowX = 12;
    windowY = 34;
    windowMaximized = true;
    demoMode = true;
    robot.addHostname(QStringLiteral("10.0.0.1"));
    robot.addHostname(QStringLiteral("10.0.0.2"));
    history.add(folder.filePath("one.kdw"), 0);
    history.add(folder.filePath("two.kdw"), 1);
    ASSERT_TRUE(writeSettings(robot, history));

    language.clear();
    setDefaultSettings();
    ComCenter readRobot;
    FileHistory readHistory(5);
    readSettings(readRobot, readHistory);
    EXPECT_EQ(language, QStringLiteral("de"));
    EXPECT_EQ(canvasWidth, 2400);
    EXPECT_EQ(canvasHeight, 1600);
    EXPECT_EQ(windowWidth, 1111);
    EXPECT_EQ(windowHeight, 777);
    EXPECT_EQ(windowX, 12);
    EXPECT_EQ(windowY, 34);
    EXPECT_TRUE(windowMaximized);
    EXPECT_TRUE(demoMode);
    EXPECT_EQ(readRobot.hostnameList(), robot.hostnameList());
    EXPECT_EQ(readRobot.hostName(), QStringLiteral("10.0.0.2"));
    ASSERT_EQ(readHistory.count(), 2);
    EXPECT_EQ(readHistory.at(0), history.at(0));
    EXPECT_EQ(readHistory.at(1), history.at(1));
}

// The history is written whole and read back the same; one longer than the bound as far
// as a start reads it, the most recent addresses, beside the rest of the file.
TEST_F(SettingsFile, theAddressHistoryIsWrittenWholeUpToTheBound)
{
    history.add(folder.filePath("one.kdw"), 0);
    const qsizetype room = settingsAttributeBound - 2 - 7 - 3; // canvas, window, files
    const struct
    {
        int addresses;
        qsizetype kept;
    } cases[] = {{300, 300}, {int(room), room}, {settingsAttributeBound + 100, room}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addresses);
        ComCenter writtenRobot;
        for (int k = 0; k < c.addresses; ++k)
            writtenRobot.addHostname(address(k));
        ASSERT_TRUE(writeSettings(writtenRobot, history));

        ComCenter readRobot;
        FileHistory readHistory(5);
        readSettings(readRobot, readHistory);
        EXPECT_TRUE(settingsNotice().isEmpty()) << settingsNotice().toStdString();
        EXPECT_EQ(readRobot.hostnameList(), writtenRobot.hostnameList().mid(0, c.kept));
        EXPECT_EQ(readHistory.count(), 1);
    }
}

// A file of more addresses than a start reads, as an older drasvel wrote it or a hand made
// it, is no damage: the oldest addresses, the first in the file, are left out, the rest of
// the file and the most recent addresses are read, and the user is told how many of how
// many. A later address element is read after an earlier one, so its addresses are the more
// recent; a gap ends an element's addresses as always. A file crowded elsewhere is refused
// unparsed, kept beside and named with the reason.
TEST_F(SettingsFile, aFilePastTheBoundKeepsWhatFits)
{
    const QString kept = settingsPath + QStringLiteral(".bad");
    const qsizetype fits = settingsAttributeBound - 2 - 1; // beside canvas and files
    struct Element
    {
        int count;
        int firstValue;
        int gap; // the index left out, or -1
    };
    const struct
    {
        const char* what;
        std::vector<Element> elements;
        qsizetype inFile;
        qsizetype read;
    } cases[] = {
        {"one element", {{40000, 0, -1}}, 40000, fits},
        {"two elements", {{3000, 0, -1}, {3000, 10000, -1}}, 6000, fits},
        {"the first element left out whole", {{1000, 0, -1}, {5000, 10000, -1}}, 6000, fits},
        // The 4500 before the gap, less the 4999 + 3 - 4096 oldest left out.
        {"a gap", {{5000, 0, 4500}}, 4999, 3594},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray body = "<CanvasSize x=\"3000\" y=\"3000\"/>\n";
        QStringList unbounded; // the addresses read without the bound, oldest first
        for (const Element& e : c.elements) {
            body += addressAttributes("iphistory", e.count, e.firstValue, e.gap) + '\n';
            for (int k = 0; k < e.count && k != e.gap; ++k)
                unbounded << address(e.firstValue + k);
        }
        write(body + "<filehistory dir=\"\"/>");
        ComCenter freshRobot;
        readSettings(freshRobot, history);
        QStringList expected = unbounded.mid(unbounded.size() - c.read);
        std::reverse(expected.begin(), expected.end());
        const QStringList addresses = freshRobot.hostnameList();
        EXPECT_EQ(canvasWidth, 3000);
        EXPECT_EQ(addresses.size(), c.read);
        EXPECT_TRUE(addresses == expected) << "most recent " << listed(addresses.mid(0, 1)) << ", oldest "
                                           << listed(addresses.mid(addresses.size() - 1));
        EXPECT_EQ(settingsNotice().toStdString(),
                  QStringLiteral("%1: the %3 most recent of %2 robot addresses are read.")
                      .arg(settingsPath)
                      .arg(c.inFile)
                      .arg(c.read)
                      .toStdString());
        EXPECT_FALSE(QFileInfo::exists(kept));
    }

    setDefaultSettings();
    write("<CanvasSize x=\"3000\" y=\"3000\"/>\n" + addressAttributes("MainwindowSettings", 5000));
    ComCenter freshRobot;
    readSettings(freshRobot, history);
    EXPECT_EQ(canvasWidth, 2000);
    EXPECT_EQ(freshRobot.hostnameList(), QStringList());
    EXPECT_EQ(settingsNotice().toStdString(),
              QStringLiteral("%1: settings not read (too many attributes).").arg(kept).toStdString());
    EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST_F(SettingsFile, anUnwritablePlaceKeepsTheOldFileAndFails)
{
    write("<CanvasSize x=\"3000\" y=\"3000\"/>");
    settingsPath = folder.filePath("no-such-folder/drasvel.ini");
    EXPECT_FALSE(writeSettings(robot, history));
    settingsPath = folder.filePath("drasvel.ini");
    readSettings(robot, history);
    EXPECT_EQ(canvasWidth, 3000);
}

namespace {

QStringList warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

} // namespace

// At a termination request nothing may wait for an answer: the failure goes to standard
// error instead of a box.
TEST_F(SettingsFile, aFailedWriteAtATerminationRequestShowsNoBox)
{
    ScriptedServices services;
    ShellServices::install(&services);
    settingsPath = folder.filePath("no-such-folder/drasvel.ini");
    const QString text =
        QStringLiteral("Could not write application settings to %1: No such file or directory.").arg(settingsPath);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    const bool terminated = writeSettings(robot, history, SettingsFailureReport::StandardError);
    const bool closed = writeSettings(robot, history, SettingsFailureReport::MessageBox);
    qInstallMessageHandler(previous);
    ShellServices::install(nullptr);
    EXPECT_FALSE(terminated);
    EXPECT_FALSE(closed);
    EXPECT_EQ(warnings, QStringList {text});
    ASSERT_EQ(services.boxes.size(), 1) << "only the window closed by the user asks";
    EXPECT_EQ(services.boxes.first().caption, QStringLiteral("Error saving settings"));
    EXPECT_EQ(services.boxes.first().text, text);
}

// The exit writes the settings through a new file renamed over the name: over a FIFO, a
// device or a folder, also where a link leads, that would put a file in its place (as root
// even in the place of a system device). One warning line instead, and nothing written.
TEST_F(SettingsFile, aSettingsNameThatIsNoRegularFileIsNotReplaced)
{
    const QList<specialfiles::Case> cases = specialfiles::makeUnreplaceable(folder, QStringLiteral(".ini"));
    for (const specialfiles::Case& c : cases) {
        SCOPED_TRACE(c.what);
        settingsPath = c.path;
        const QString before = specialfiles::identity(c.path);
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        const bool written = writeSettings(robot, history, SettingsFailureReport::StandardError);
        qInstallMessageHandler(previous);
        EXPECT_FALSE(written);
        EXPECT_EQ(
            warnings.join(QLatin1Char('\n')).toStdString(),
            QStringLiteral("Could not write application settings to %1: %2.").arg(c.path, c.reason).toStdString());
        EXPECT_EQ(specialfiles::identity(c.path).toStdString(), before.toStdString());
    }
}

TEST(SettingsAtStart, aDamagedFileIsSaidInTheStatusBar)
{
    {
        ShellFixture clean;
        EXPECT_TRUE(clean.window()->statusBar()->currentMessage().isEmpty());
    }
    ShellFixture shell(QByteArray("robot 10.0.0.1"));
    EXPECT_EQ(shell.window()->statusBar()->currentMessage().toStdString(),
              QStringLiteral("%1.bad keeps the damaged settings; defaults are used.").arg(settingsPath).toStdString());
}

namespace {

struct Ending
{
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString errors;
};

// drasvel as a user starts it, asked to terminate once it catches the request (its start-up
// has chosen the font, which comes before the settings are read). Waits generously: only a
// drasvel that hangs takes long.
Ending startThenTerminate(const QString& configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QProcess drasvel;
    drasvel.setProcessEnvironment(environment);
    drasvel.start(QStringLiteral(DRASVEL_BINARY), QStringList());
    Ending ending;
    if (!drasvel.waitForStarted(60000))
        return ending;
    QElapsedTimer waited;
    waited.start();
    const auto fontChosen = [&ending] {
        return ending.errors.contains(QLatin1String(" found")) || ending.errors.contains(QLatin1String("Helvetica"));
    };
    while (!fontChosen() && waited.elapsed() < 60000 && drasvel.state() == QProcess::Running) {
        drasvel.waitForReadyRead(1000);
        ending.errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    }
    drasvel.terminate();
    ending.ended = drasvel.waitForFinished(60000);
    if (!ending.ended) {
        drasvel.kill();
        drasvel.waitForFinished();
    }
    ending.errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    ending.status = drasvel.exitStatus();
    ending.code = drasvel.exitCode();
    return ending;
}

} // namespace

// A settings file that is a FIFO does not stop the start, nor one that cannot be written
// (a folder) the end on a termination request: the failure goes to standard error as one
// line, and a FIFO, a device or a folder, also where a link leads, is left as it was.
TEST(SettingsAtStart, specialSettingsFilesStopNeitherStartNorEnd)
{
    enum class Kind { Fifo, LinkToFifo, LinkToDevice, Folder };
    const struct
    {
        const char* what;
        Kind kind;
    } cases[] = {
        {"FIFO", Kind::Fifo},
        {"link to a FIFO", Kind::LinkToFifo},
        {"link to a null device", Kind::LinkToDevice},
        {"folder", Kind::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("KelmarisView"))));
        const QString ini = home.filePath(QStringLiteral("KelmarisView/drasvel.ini"));
        if (c.kind == Kind::Fifo)
            specialfiles::makeFifo(ini);
        else if (c.kind == Kind::LinkToFifo)
            ASSERT_TRUE(QFile::link(specialfiles::makeFifo(home.filePath(QStringLiteral("fifo"))), ini));
        else if (c.kind == Kind::LinkToDevice)
            ASSERT_TRUE(QFile::link(specialfiles::makeNullDevice(home.filePath(QStringLiteral("null"))), ini));
        else
            ASSERT_TRUE(QDir().mkpath(ini));
        const QString before = specialfiles::identity(ini);
        const Ending ending = startThenTerminate(home.path());
        if (!ending.ended) {
            ADD_FAILURE() << "drasvel did not end: " << ending.errors.toStdString();
            continue;
        }
        EXPECT_EQ(ending.status, QProcess::NormalExit) << ending.errors.toStdString();
        EXPECT_EQ(ending.code, 0) << ending.errors.toStdString();
        const QString warning =
            QStringLiteral("Could not write application settings to %1: Not a regular file.\n").arg(ini);
        EXPECT_EQ(ending.errors.count(warning), 1) << ending.errors.toStdString();
        EXPECT_EQ(specialfiles::identity(ini).toStdString(), before.toStdString());
    }
}
