// The connection widgets, the frequency display and the info dialog on real widgets,
// with the simulated robot behind ComCenter; each window is also rendered to a PNG.
#include "programs/engine/StateProcessor.h"
#include "robot/link/widgets/DorvanLink.h"
#include "robot/link/widgets/FrequencyDisplay.h"
#include "robot/link/widgets/InfoDialog.h"
#include "robot/link/widgets/IpAddressInput.h"
#include "robot/link/widgets/IpComboBox.h"
#include "robot/link/widgets/WifiStatus.h"
#include "robot/tests/robot_helper.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Saves a PNG of the widget under DRASVEL_ROBOT_PNG_DIR. fitContents false keeps the size the
// caller set, as for the 420 by 26 status bar.
void render(QWidget& widget, const char* name, bool fitContents = true)
{
    if (fitContents)
        widget.adjustSize();
    widget.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QStringLiteral(DRASVEL_ROBOT_PNG_DIR "/%1.png").arg(QLatin1String(name))));
}

// A row of IpAddressInput, WifiStatus and DorvanLink, all children of strip. link is declared
// before strip, so the simulated robot and its ComCenter are built before the widgets and
// destroyed after them.
class ConnectionWidgets : public testing::Test
{
protected:
    ConnectionWidgets()
    {
        auto* layout = new QHBoxLayout(&strip);
        input = new IpAddressInput(&strip);
        status = new WifiStatus(&strip);
        layout->addWidget(input);
        layout->addWidget(status);
        layout->addWidget(new DorvanLink(&strip));
        strip.resize(420, 44);
    }

    SimulatedRobotLink link;
    QWidget strip;
    // Owned by strip through their parent; the test must not delete them.
    IpAddressInput* input;
    WifiStatus* status;
};

TEST_F(ConnectionWidgets, ClickingConnectsAndDisconnects)
{
    input->comboBox()->setEditText(link.address());
    QSignalSpy connected(&link.centre, &ComCenter::connected);
    // The status text and the disabled box are checked right after the click, before the
    // connection completes.
    QTest::mouseClick(status, Qt::LeftButton);
    EXPECT_TRUE(status->isChecked());
    EXPECT_EQ(status->statusText(), QStringLiteral("Connecting to %1.").arg(link.address()));
    EXPECT_FALSE(input->comboBox()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }, 3000));
    EXPECT_EQ(status->statusText(), QStringLiteral("Connection to %1 active.").arg(link.address()));
    EXPECT_FALSE(input->comboBox()->isEnabled()) << "disabled while the connection stands";
    // After the successful connection the box lists exactly one address: the one that was typed.
    EXPECT_EQ(input->comboBox()->count(), 1);
    render(strip, "connection_widgets_connected");

    // Auto-reconnect is switched on before the disconnecting click. The click must turn it off,
    // and no connecting signal may follow within 100 ms.
    link.centre.setAutoReconnect(true);
    QSignalSpy closed(&link.centre, &ComCenter::connectionClosed);
    QSignalSpy connecting(&link.centre, &ComCenter::connecting);
    QTest::mouseClick(status, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }, 3000));
    EXPECT_FALSE(link.centre.autoReconnect());
    EXPECT_FALSE(status->isChecked());
    EXPECT_EQ(status->statusText(), QStringLiteral("Not connected."));
    EXPECT_TRUE(input->comboBox()->isEnabled());
    QTest::qWait(100);
    EXPECT_EQ(connecting.count(), 0) << "no new attempt after a disconnect by click";
    render(strip, "connection_widgets_closed");
}

TEST_F(ConnectionWidgets, PassiveRobotShowsPassiveMode)
{
    // The simulated robot is set up so that ComCenter reports passive mode once the connection is
    // made.
    link.robot.setInfoText("iod: 1", true);
    input->comboBox()->setEditText(link.address());
    QSignalSpy passive(&link.centre, &ComCenter::passiveMode);
    QTest::mouseClick(status, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return passive.count() == 1; }, 3000));
    EXPECT_EQ(status->statusText(), QStringLiteral("Connected to %1 in passive mode.").arg(link.address()));
    render(strip, "connection_widgets_passive");
}

// The robot is stopped, so its port refuses the connection. Return in the box starts the attempt
// just as a click would, and the button is checked at once.
TEST_F(ConnectionWidgets, FailedAttemptShowsNotConnected)
{
    const unsigned short port = link.robot.port();
    link.robot.stop();
    input->comboBox()->setEditText(QStringLiteral("127.0.0.1:%1").arg(port));
    QSignalSpy errors(&link.centre, &ComCenter::error);
    QTest::keyClick(input->comboBox(), Qt::Key_Return);
    EXPECT_TRUE(status->isChecked());
    ASSERT_TRUE(waitUntil([&] { return errors.count() == 1; }, 3000));
    // The error signal's first argument is a code that errorMessage turns into text.
    EXPECT_EQ(link.centre.errorMessage(errors.first().first().toInt()), QStringLiteral("Connection refused."));
    EXPECT_FALSE(status->isChecked());
    EXPECT_EQ(status->statusText(), QStringLiteral("Not connected."));
    EXPECT_TRUE(input->comboBox()->isEnabled());
}

// The blanks typed into the box are dropped, and ComCenter's host name follows the edited text. A
// listed name with a blank, once activated, is stored without it as well.
TEST_F(ConnectionWidgets, BlanksNeverGetIntoTheAddress)
{
    QTest::keyClicks(input->comboBox()->lineEdit(), QStringLiteral("10. 0.0 .7"));
    EXPECT_EQ(input->comboBox()->currentText(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(link.centre.hostName(), QStringLiteral("10.0.0.7"));
    link.centre.addHostname(QStringLiteral("robot one"));
    input->comboBox()->hostnameListChanged_Slot({QStringLiteral("robot one")});
    // The slots are called directly, so the test does not depend on the box's signal wiring.
    input->comboBox()->activated_Slot(QStringLiteral("robot one"));
    EXPECT_EQ(link.centre.hostName(), QStringLiteral("robotone"));
}

// A remembered address of any length leaves the box as wide as an address needs: it would
// push the box and the connection button out of the toolbar.
TEST_F(ConnectionWidgets, ALongRememberedAddressKeepsTheBoxToAnAddressWidth)
{
    // Shown, as a box takes its width from what it lists when it is first shown.
    const auto shownWidth = [] {
        IpComboBox box;
        box.show();
        return box.sizeHint().width();
    };
    const int usual = shownWidth();
    // The usual width must at least fit the longest numeric address with a port, measured in the
    // application font.
    EXPECT_GE(usual, QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("255.255.255.255:65535")));
    link.centre.addHostname(QStringLiteral("robot") + QString(1000000, QLatin1Char('a')));
    // The same width must hold after a million-character host name is added to ComCenter.
    EXPECT_EQ(shownWidth(), usual);
}

// On a 60 by 50 widget the tooltip area is the 40 by 40 square at the top right, x 20 to 59 and y
// 0 to 39. Points outside it, such as x 19 or y 40, get an empty rectangle.
TEST_F(ConnectionWidgets, TooltipOnlyInTheTopRightSquare)
{
    status->resize(60, 50);
    WifiStatusTip tip(*status);
    EXPECT_EQ(tip.tipArea(QPoint(30, 10)), QRect(20, 0, 40, 40));
    EXPECT_EQ(tip.tipArea(QPoint(59, 39)), QRect(20, 0, 40, 40));
    EXPECT_TRUE(tip.tipArea(QPoint(19, 10)).isEmpty());
    EXPECT_TRUE(tip.tipArea(QPoint(30, 40)).isEmpty());
}

TEST_F(ConnectionWidgets, AnimationStepsEveryHalfSecond)
{
    link.centre.setHostName(link.address());
    link.robot.setPaused(true); // greets but the test only looks at the animation
    status->connecting();
    const QIcon first = status->icon();
    // Calling the timer slot directly advances the animation one frame without waiting. The icon's
    // cache key must then change.
    status->timer_timeout();
    EXPECT_NE(status->icon().cacheKey(), first.cacheKey());
}

// The address may come from the settings file, where it may be of any length: the texts
// that name it name only its start.
TEST_F(ConnectionWidgets, TextsNameOnlyTheStartOfTheAddress)
{
    // The address is "robot" followed by a million letters, which stands for a long entry from the
    // settings file.
    const QString address = QStringLiteral("robot") + QString(1000000, QLatin1Char('a'));
    link.centre.addHostname(address);
    const struct
    {
        const char* what;
        std::function<QString()> text;
    } cases[] = {
        {"DNS lookup failed", [&] { return link.centre.errorMessage(9); }},
        {"port invalid", [&] { return link.centre.errorMessage(12); }},
        {"connecting tooltip",
         [&] {
             status->connecting();
             return status->statusText();
         }},
        {"connected tooltip",
         [&] {
             status->connected();
             return status->statusText();
         }},
        {"passive mode tooltip",
         [&] {
             status->passiveMode();
             return status->statusText();
         }},
    };
    // Each text must contain the address's first 30 characters and stay under 300 characters in
    // total. Failure messages print only the first 300 characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.text();
        EXPECT_TRUE(text.contains(address.left(30))) << text.left(300).toStdString();
        EXPECT_LT(text.size(), 300) << text.left(300).toStdString();
    }
}

// The first tick shows 5, then 10, 15, 20 and 25, which is a rate of 25 averaged over five
// refreshes starting from zero. Sizes are rounded down: 15999 shows 15kB and 999 shows 0kB.
TEST(FrequencyDisplay, AveragesTheImageRateOverFiveRefreshes)
{
    FrequencyDisplay display;
    // The checks rely on the labels' order: size first, image rate third, serial line rate fourth.
    const QList<QLabel*> labels = display.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("0kB"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("0"));
    imageRate.store(25);
    lastImageSize.store(15999);
    serialLineRate.store(100);
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        display.timer_timeout();
        shown << labels[2]->text();
    }
    EXPECT_EQ(shown, (QStringList {"5", "10", "15", "20", "25"}));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("15kB"));
    EXPECT_EQ(labels[3]->text(), QStringLiteral("100"));
    lastImageSize.store(999);
    display.timer_timeout();
    EXPECT_EQ(labels[0]->text(), QStringLiteral("0kB"));
    QStatusBar bar;
    bar.resize(420, 26);
    bar.addPermanentWidget(new FrequencyDisplay(&bar));
    bar.showMessage(QStringLiteral("Connected to 127.0.0.1."));
    render(bar, "frequency_display", false);
    // These counters are shared by the whole process, so they are reset for the tests that follow.
    imageRate.store(0);
    lastImageSize.store(0);
    serialLineRate.store(0);
}

// Without a connection the dialog shows notAvailableText. Once connected, it shows the robot's
// text unchanged, blank line included.
TEST(InfoDialog, ShowsTheRobotsTextOrTheFixedOne)
{
    {
        // The first dialog is in its own scope, so it is destroyed before the link and the second
        // dialog exist.
        InfoDialog dialog;
        EXPECT_EQ(dialog.text(), QString::fromLatin1(InfoDialog::notAvailableText));
        EXPECT_GE(dialog.minimumWidth(), 300);
        render(dialog, "info_dialog_not_available");
    }
    SimulatedRobotLink link;
    link.robot.setInfoText("iod: 412\ncamd: 412\nserd: 412\ncom: 412\nhardware: 2\n\nCamera ready.");
    ASSERT_TRUE(link.connect());
    InfoDialog dialog;
    EXPECT_EQ(dialog.text(), QStringLiteral("iod: 412\ncamd: 412\nserd: 412\ncom: 412\nhardware: 2\n\nCamera ready."));
    render(dialog, "info_dialog");
}

} // namespace
