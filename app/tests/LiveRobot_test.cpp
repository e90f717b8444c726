// The shell against a simulated robot in this process: the address typed into the toolbar
// connects, a refused connection is reported, and the robot's camera frames reach the
// vision blocks and are shown in their dialogs.
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/CommandLine.h"
#include "app/core/Settings.h"
#include "app/core/ShellStartup.h"
#include "app/menus/ExtrasMenu.h"
#include "app/window/MainWindow.h"
#include "app/window/Toolbar.h"
#include "imaging/images/ImagePool.h"
#include "kelmariscom/KelmarisCom.h"
#include "kelmariscom/sim/SimRobot.h"
#include "kelmariscom/tests/link_helper.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/engine/StateProcessor.h"
#include "programs/model/Slot.h"
#include "programs/model/SlotSpec.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"
#include "robot/link/ComCenter.h"
#include "robot/link/widgets/IpComboBox.h"
#include "robot/link/widgets/WifiStatus.h"
#include "vision/blocks/dialogs/XKDDialogHelper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

constexpr int waitMs = 5000;
constexpr unsigned short cameraKind = 10;
constexpr unsigned short segmenterKind = 12;
constexpr unsigned short extractorKind = 29;
constexpr unsigned short detectorKind = 35;

// The process-wide image pool as start-up makes it: before the shell, gone after it.
struct GlobalImagePool
{
    GlobalImagePool() { ImagePool::setGlobal(&pool); }
    ~GlobalImagePool() { ImagePool::setGlobal(nullptr); }
    ImagePool pool;
};

class LiveRobot : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(robot.start());
        comCenter->com()->setImagePort(0);
    }

    void TearDown() override
    {
        comCenter->setAutoReconnect(false);
        comCenter->close();
    }

    // As the user does it: the address into the toolbar's entry, then Return.
    void enterAddress(const QString& address)
    {
        auto* box = shell.window()->toolbar()->connectionArea()->findChild<IpComboBox*>();
        ASSERT_NE(box, nullptr);
        // The entry stays disabled from an attempt until the link's end has been reported.
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->isEnabled(); }, waitMs));
        box->setEditText(address);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QString robotAddress() const { return QStringLiteral("127.0.0.1:%1").arg(robot.port()); }
    QString statusText() const { return shell.window()->statusBar()->currentMessage(); }

    GlobalImagePool images;
    ShellFixture shell;
    SimRobot robot;
};

StateNode* blockOfKind(State* program, unsigned short maintype)
{
    for (Node* node : program->nodes()) {
        if (node->type()->maintype() == maintype)
            return dynamic_cast<StateNode*>(node);
    }
    return nullptr;
}

void render(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR));
    EXPECT_TRUE(widget->grab().save(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR "/") + name)) << name.toStdString();
}

} // namespace

TEST_F(LiveRobot, TypedAddressConnectsAndARefusalIsReported)
{
    enterAddress(robotAddress());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusText() == QStringLiteral("Connected to %1.").arg(robotAddress()); }, waitMs))
        << statusText().toStdString();
    EXPECT_TRUE(robot.waitForClient(true, waitMs));
    EXPECT_TRUE(shell.services.boxes.isEmpty());

    shell.window()->disconnectRobot();
    EXPECT_TRUE(robot.waitForClient(false, waitMs));

    const QString nobody = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
    enterAddress(nobody);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.services.boxes.isEmpty(); }, waitMs));
    EXPECT_EQ(shell.services.boxes.first().text, QStringLiteral("Communication error.\nConnection refused."));
    EXPECT_EQ(statusText(), QStringLiteral("Connection refused."));
}

// A second drasvel on the machine: the image port is another's, and the address was given at
// start, so the link reconnects by itself. Every failed attempt says why in the status bar,
// and keeps saying it through the next attempt, until the port is free and the link connects.
TEST_F(LiveRobot, ReconnectingSaysWhyTheLastAttemptFailed)
{
    const struct
    {
        const char* catalogue; // null: English
        const char* text; // %1 the address, %2 the port
    } cases[] = {
        {nullptr, "Connecting to %1 again: Binding image server to port %2 failed."},
        {"de.qm", "Verbinde erneut mit %1: Binden des Bildservers an Port %2 fehlgeschlagen."},
    };
    for (const auto& c : cases) {
        QTranslator translator;
        if (c.catalogue) {
            ASSERT_TRUE(translator.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/") + QLatin1String(c.catalogue)));
            QApplication::installTranslator(&translator);
        }
        auto taken = std::make_unique<PortBlocker>();
        comCenter->setImagePort(taken->port());
        const std::string expected = QString::fromUtf8(c.text).arg(robotAddress()).arg(taken->port()).toStdString();
        QSignalSpy attempts(comCenter, &ComCenter::connecting);
        comCenter->setAutoReconnect(true);
        comCenter->setHostName(robotAddress());
        comCenter->connectToHost();
        // Two attempts have failed once the third begins.
        EXPECT_TRUE(QTest::qWaitFor([&] { return attempts.count() >= 3; }, waitMs)) << c.text;
        EXPECT_EQ(statusText().toStdString(), expected);
        EXPECT_TRUE(shell.services.boxes.isEmpty()) << c.text;
        shell.window()->resize(1000, 680);
        render(shell.window(),
               c.catalogue ? QStringLiteral("live-reconnecting-de.png") : QStringLiteral("live-reconnecting.png"));

        taken.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return comCenter->isConnected(); }, waitMs)) << c.text;
        shell.window()->disconnectRobot();
        EXPECT_TRUE(robot.waitForClient(false, waitMs)) << c.text;
        comCenter->setImagePort(0);
        QApplication::removeTranslator(&translator);
    }
}

// After one connection the history holds "127.0.0.1:<port>". Typing "127.0.0.1" into the entry
// key by key and pressing the connection button must try what was typed, not the history's
// longer address that begins with it.
TEST_F(LiveRobot, TypedAddressIsTriedAsTypedNotAsTheHistoryWouldCompleteIt)
{
    auto* box = shell.window()->toolbar()->connectionArea()->findChild<IpComboBox*>();
    auto* button = shell.window()->toolbar()->connectionArea()->findChild<WifiStatus*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(button, nullptr);
    enterAddress(robotAddress());
    ASSERT_TRUE(QTest::qWaitFor([] { return comCenter->isConnected(); }, waitMs));
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->isEnabled(); }, waitMs));
    ASSERT_EQ(box->itemText(0), robotAddress());

    // Where the attempt goes is all that counts here: it is ended as it starts.
    QStringList tried;
    const QMetaObject::Connection watch = QObject::connect(comCenter, &ComCenter::connecting, [&] {
        tried << comCenter->hostName();
        comCenter->close();
    });
    // Into the entry, as the user clicks there, and over what it shows.
    shell.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.window()));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(box->currentText().toStdString(), "127.0.0.1");
    button->click();
    QObject::disconnect(watch);
    EXPECT_EQ(tried.join(QLatin1Char(' ')).toStdString(), "127.0.0.1");
}

// An address nobody answers: the box says "Communication error." once, and while it is up the
// connection button already shows that no connection stands.
TEST_F(LiveRobot, FailedConnectionShowsTheButtonOffWhileTheBoxIsUp)
{
    auto* button = shell.window()->toolbar()->connectionArea()->findChild<WifiStatus*>();
    ASSERT_NE(button, nullptr);
    bool checkedDuringBox = true;
    std::string tipDuringBox;
    shell.services.whileBoxShown = [&] {
        checkedDuringBox = button->isChecked();
        tipDuringBox = button->statusText().toStdString();
    };
    // A refused connection, then a general error (code 8, as an unreachable address gives it).
    comCenter->setHostName(QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort()));
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.services.boxes.isEmpty(); }, waitMs));
    EXPECT_EQ(shell.services.boxes.first().text.toStdString(), "Communication error.\nConnection refused.");
    EXPECT_FALSE(checkedDuringBox);
    EXPECT_EQ(tipDuringBox, "Not connected.");
    shell.services.boxes.clear();
    Q_EMIT comCenter->error(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.services.boxes.isEmpty(); }, waitMs));
    EXPECT_EQ(shell.services.boxes.first().text.toStdString(), "Communication error.");
    EXPECT_EQ(statusText().toStdString(), "Communication error.");
    shell.services.whileBoxShown = nullptr;
}

// Extras -> "Shutdown Kelmaris" is offered only while connected; answered with Yes it tells the
// robot to switch off, and the robot's closing of the link shows as no connection.
TEST_F(LiveRobot, ShutdownFromTheExtrasMenuSwitchesTheRobotOff)
{
    auto* extras = shell.window()->findChild<ExtrasMenu*>();
    ASSERT_NE(extras, nullptr);
    QAction* shutdown = nullptr;
    for (QAction* action : extras->actions()) {
        if (action->text() == QStringLiteral("Shutdown Kelmaris"))
            shutdown = action;
    }
    ASSERT_NE(shutdown, nullptr);
    extras->aboutToShow_Slot();
    EXPECT_FALSE(shutdown->isEnabled());

    enterAddress(robotAddress());
    ASSERT_TRUE(QTest::qWaitFor([] { return comCenter->isConnected(); }, waitMs));
    extras->aboutToShow_Slot();
    ASSERT_TRUE(shutdown->isEnabled());

    shell.services.boxAnswers = {QMessageBox::Cancel};
    shutdown->trigger();
    ASSERT_EQ(shell.services.boxes.size(), 1);
    EXPECT_EQ(shell.services.boxes.first().text, QStringLiteral("Do you realy want to shutdown Kelmaris?"));
    EXPECT_FALSE(robot.shutdownRequested());

    comCenter->setAutoReconnect(false); // a robot that switched off is not called again
    shell.services.boxAnswers = {QMessageBox::Yes};
    shutdown->trigger();
    EXPECT_TRUE(robot.waitForShutdown(waitMs));
    EXPECT_TRUE(QTest::qWaitFor([] { return !comCenter->isConnected(); }, waitMs));
    EXPECT_TRUE(robot.waitForClient(false, waitMs));
}

// The program runs cycle by cycle here; each image cycle waits for the robot's next frame.
TEST_F(LiveRobot, CameraFramesReachTheVisionDialogs)
{
    // Camera -> segmenter (one class: red) -> extractor, camera -> line detector.
    shell.window()->load(QStringLiteral(DRASVEL_EXAMPLES_DIR "/camera-red-object.kdw"));
    State* program = dynamic_cast<State*>(shell.window()->currentState());
    ASSERT_NE(program, nullptr);
    enterAddress(robotAddress());
    ASSERT_TRUE(QTest::qWaitFor([] { return comCenter->isConnected(); }, waitMs));

    program->start(nullptr);
    QList<std::pair<NodeDialog*, QString>> dialogs;
    const std::pair<unsigned short, const char*> kinds[] = {{cameraKind, "live-camera-dialog.png"},
                                                            {segmenterKind, "live-segmenter-dialog.png"},
                                                            {extractorKind, "live-extractor-dialog.png"},
                                                            {detectorKind, "live-linedetector-dialog.png"}};
    for (const auto& [kind, picture] : kinds) {
        StateNode* block = blockOfKind(program, kind);
        ASSERT_NE(block, nullptr) << kind;
        block->showDialog(program->dialogArea(), false);
        ASSERT_NE(block->dialog(), nullptr) << kind;
        block->dialog()->move(20 + 270 * int(dialogs.size()), 20); // side by side in the picture
        dialogs.append({block->dialog(), QString::fromLatin1(picture)});
    }
    const auto everyDialogShowsAnImage = [&] {
        for (const auto& [dialog, picture] : dialogs) {
            if (dynamic_cast<XKDDialogHelper*>(dialog)->displayedImage().isNone())
                return false;
        }
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    while (!everyDialogShowsAnImage() && clock.elapsed() < waitMs) {
        StateProcessor::current().runCycle();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(everyDialogShowsAnImage());

    // The red object straight ahead of the robot's start pose is found.
    Slot* found = blockOfKind(program, extractorKind)->slot(SlotSpec::Right, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->toValueSlot()->value(), 1.0f);
    for (const auto& [dialog, picture] : dialogs)
        render(dialog, picture);
    shell.window()->resize(1280, 800);
    render(shell.window(), QStringLiteral("live-mainwindow.png"));
    program->stop();
    StateProcessor::current().runCycle();
}

// drasvel started with a robot address and no robot there: the entry shows that address, not
// the history's first one, while the link calls it again and again. A click on the connection
// button stops the attempts and the whole window says that no connection stands; when the robot
// is back, a fresh click connects.
TEST(CommandLineRobot, StoppedAttemptsShowNoConnectionAndAFreshClickConnects)
{
    const struct
    {
        const char* catalogue; // null: English
        const char* retrying; // %1 the address
        const char* stopped;
        const char* tip;
    } cases[] = {
        {nullptr, "Connecting to %1 again: Connection refused.", "Stopped connecting to %1.", "Not connected."},
        {"de.qm", "Verbinde erneut mit %1: Verbindung abgelehnt.", "Verbindungsaufbau zu %1 abgebrochen.",
         "Keine Netzwerkverbindung etabliert."},
    };
    for (const auto& c : cases) {
        QTranslator translator;
        if (c.catalogue) {
            ASSERT_TRUE(translator.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/") + QLatin1String(c.catalogue)));
            QApplication::installTranslator(&translator);
        }
        const StartupSurroundings surroundings;
        const QString workspace = surroundings.files.filePath(QStringLiteral("start.kdw"));
        {
            QFile file(workspace);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\"?>\n<model type=\"state\" mode=\"0\"/>\n");
        }
        // A port nobody listens on: every attempt is refused.
        const unsigned short port = freeLoopbackPort();
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
        ShellStartup startup;
        startup.createShell(
            CommandLine::parse({QStringLiteral("drasvel"), workspace, QStringLiteral("/ip:") + address}));
        ScriptedServices services;
        ShellServices::install(&services);
        auto* box = mainWindow->toolbar()->connectionArea()->findChild<IpComboBox*>();
        auto* button = mainWindow->toolbar()->connectionArea()->findChild<WifiStatus*>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        auto* animation = button->findChild<QTimer*>();
        ASSERT_NE(animation, nullptr);
        const auto statusText = [] { return mainWindow->statusBar()->currentMessage().toStdString(); };

        EXPECT_EQ(box->currentText().toStdString(), address.toStdString());
        EXPECT_EQ(comCenter->hostnameList().first().toStdString(), defaultRobotAddress);
        const std::string retrying = QString::fromUtf8(c.retrying).arg(address).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return statusText() == retrying; }, waitMs)) << statusText();
        EXPECT_TRUE(button->isChecked());
        EXPECT_FALSE(box->isEnabled());

        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(statusText(), QString::fromUtf8(c.stopped).arg(address).toStdString());
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(button->statusText().toStdString(), c.tip);
        EXPECT_FALSE(animation->isActive());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->currentText().toStdString(), address.toStdString());
        EXPECT_FALSE(comCenter->autoReconnect());
        EXPECT_TRUE(services.boxes.isEmpty());
        mainWindow->resize(1000, 680);
        render(mainWindow,
               c.catalogue ? QStringLiteral("live-attempts-stopped-de.png")
                           : QStringLiteral("live-attempts-stopped.png"));

        SimRobot robot;
        ASSERT_TRUE(robot.start(port)) << robot.lastStartError();
        comCenter->setImagePort(0);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return comCenter->connectionCount() > 0; }, waitMs));
        EXPECT_TRUE(robot.waitForClient(true, waitMs));
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(box->itemText(0).toStdString(), address.toStdString());

        mainWindow->disconnectRobot();
        EXPECT_TRUE(robot.waitForClient(false, waitMs));
        mainWindow->close();
        startup.shutdown();
        QApplication::removeTranslator(&translator);
    }
}
