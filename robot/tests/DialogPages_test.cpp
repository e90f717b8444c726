// The robot blocks' dialog pages on real widgets, the position map's geometry and mouse
// handling; every page is rendered to a PNG.
#include "programs/model/SlotSpec.h"
#include "robot/blocks/ChannelBlock.h"
#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/Joystick.h"
#include "robot/blocks/Motor.h"
#include "robot/blocks/NStar.h"
#include "robot/blocks/dialogs/ChannelPage.h"
#include "robot/blocks/dialogs/ComboBox.h"
#include "robot/blocks/dialogs/ControlPanelPage.h"
#include "robot/blocks/dialogs/JoystickPage.h"
#include "robot/blocks/dialogs/MotorPage.h"
#include "robot/blocks/dialogs/NStarMagBar.h"
#include "robot/blocks/dialogs/NStarPage.h"
#include "robot/controllers/JoystickWin32.h"
#include "robot/map/KDMapBuilder.h"
#include "robot/map/MapBuilder.h"
#include "robot/map/dialogs/KDMapBuilderView.h"
#include "robot/map/dialogs/MapBuilderPage.h"
#include "robot/map/dialogs/MapGeometry.h"
#include "robot/map/dialogs/MapView.h"
#include "robot/map/dialogs/RobotView.h"
#include "robot/map/dialogs/Ruler.h"
#include "robot/tests/robot_helper.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <SDL.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

// With an invalid size the widget takes its own size hint.
void render(QWidget& widget, const char* name, QSize size = QSize())
{
    if (size.isValid())
        widget.resize(size);
    else
        widget.adjustSize();
    widget.show();
    QCoreApplication::processEvents();
    // A save that fails marks the test as failed but lets it go on.
    EXPECT_TRUE(widget.grab().save(QStringLiteral(DRASVEL_ROBOT_PNG_DIR "/%1.png").arg(QLatin1String(name))));
}

TEST(MapGeometry, WorldToCanvasAndHeading)
{
    // The world origin sits at the canvas centre.
    EXPECT_EQ(MapGeometry::canvasPoint(0, 0), QPoint(500, 500));
    // x is added to 500 and y is subtracted from it.
    EXPECT_EQ(MapGeometry::canvasPoint(100, 200), QPoint(600, 300));
    // World values are cut toward zero first: 500 + 10 and 500 - (-10).
    EXPECT_EQ(MapGeometry::canvasPoint(10.9, -10.9), QPoint(510, 510));
    // The test expects NaN to count as 0 and 1e300 to stop at 1000000 units.
    EXPECT_EQ(MapGeometry::canvasPoint(std::nan(""), 1e300), QPoint(500, 500 - 1000000));
    // Heading 0 points along +x: from 15 to 35 units out gives x 115 to 135.
    EXPECT_EQ(MapGeometry::headingLine(100, 100, 0), QLine(115, 100, 135, 100));
    // Heading 90 points up the screen: y runs from 100 - 15 = 85 to 100 - 35 = 65.
    EXPECT_EQ(MapGeometry::headingLine(100, 100, 90), QLine(100, 85, 100, 65));
}

TEST(MapGeometry, RulerTicksAndLabels)
{
    // Starting at -212.4 at zoom 1, the first multiple of 50 is -200, which lies 12.4 pixels in
    // and is drawn at 12; the ticks after it follow every 50 pixels.
    const std::vector<MapGeometry::Tick> ticks = MapGeometry::rulerTicks(-212.4, 1.0, 0, 400);
    ASSERT_GE(ticks.size(), 8u);
    QStringList labels;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ticks[i].pixel, 12 + 50 * static_cast<int>(i));
        labels << ticks[i].label;
    }
    // Labels stay within four characters: 0 shows as "0.00" and 50 as "50.0".
    EXPECT_EQ(labels, (QStringList {"-200", "-150", "-100", "-50", "0.00", "50.0", "100", "150"}));
    // The ticks fall at pixels 0, 50 and 100, so the last pixel of the width counts.
    EXPECT_EQ(MapGeometry::rulerTicks(0, 2.0, 0, 100).size(), 3u); // 25 units, 50 pixels apart
    // Zoom 0 gives no ticks at all.
    EXPECT_TRUE(MapGeometry::rulerTicks(0, 0.0, 0, 100).empty());
}

class PositionMap : public testing::Test
{
protected:
    PositionMap() : view(nullptr, &model)
    {
        view.resize(420, 420);
        // A 10 pixel drag below moves 10 world units, so at this zoom one screen pixel is one
        // canvas unit.
        view.setZoom(100);
        view.show();
        QCoreApplication::processEvents();
        // Centred on the world origin after show, once the viewport has its size.
        view.map()->centerOn(500, 500);
    }

    QPoint onScreen(QPointF canvas) const { return view.map()->mapFromScene(canvas); }

    KDMapBuilder model;
    KDMapBuilderView view;
};

TEST_F(PositionMap, DraggingTheVirtualRobotMovesItsWorldPose)
{
    QWidget* port = view.map()->viewport();
    const QPoint start = onScreen(QPointF(500, 500));
    // A plain move first makes the virtual circle the hover item; it lies above the robot figure
    // at the same spot.
    QTest::mouseMove(port, start);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, start);
    // Built by hand so that the move carries the held left button, which sends it down MapView's
    // drag branch.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(10, -10), port->mapToGlobal(start + QPoint(10, -10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &move);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, start + QPoint(10, -10));
    // Ten pixels up the screen means canvas y 490, which is world y +10.
    EXPECT_DOUBLE_EQ(model.virtualRobotPose().x, 10.0);
    EXPECT_DOUBLE_EQ(model.virtualRobotPose().y, 10.0);

    // The heading line of the virtual robot at (10, 10) runs from canvas x 525 to 545.
    const QPoint line = onScreen(QPointF(540, 490));
    // A move with no button lets MapView switch hover to the line and send it Enter.
    QMouseEvent hover(QEvent::MouseMove, line, port->mapToGlobal(line), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &hover);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, line);
    // Dragging 45 pixels up turns the heading from 0 to 45 degrees.
    QMouseEvent turn(QEvent::MouseMove, line - QPoint(0, 45), port->mapToGlobal(line - QPoint(0, 45)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &turn);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, line - QPoint(0, 45));
    EXPECT_DOUBLE_EQ(model.virtualRobotPose().phi, 45.0);
}

TEST_F(PositionMap, HeadingsAreReportedWithinOneTurn)
{
    const struct
    {
        double set, reported;
    } cases[] = {{-30, 330}, {370, 10}, {360, 360}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases) {
        view.map()->virtualRobot()->setPose(500, 500, c.set);
        EXPECT_DOUBLE_EQ(model.virtualRobotPose().phi, c.reported) << c.set;
    }
}

TEST_F(PositionMap, PosesArriveThroughPostedEvents)
{
    model.setRobotPose(100, 200, 45);
    model.setVirtualRobotPose(-50.7, 20.2, 90);
    EXPECT_EQ(view.map()->robot()->position(), QPointF(500, 500)) << "nothing before the events are handled";
    QCoreApplication::processEvents();
    // World (100, 200) becomes canvas (600, 300).
    EXPECT_EQ(view.map()->robot()->position(), QPointF(600, 300));
    // -50.7 is cut to -50 and 20.2 to 20, giving canvas 450 and 480.
    EXPECT_EQ(view.map()->virtualRobot()->position(), QPointF(450, 480));
    EXPECT_DOUBLE_EQ(model.virtualRobotPose().x, -50.0) << "the map reports back what it draws";
}

TEST_F(PositionMap, ZoomKeepsTheCentreAndRulersFollow)
{
    const QPointF before = view.map()->mapToScene(view.map()->viewport()->rect().center());
    view.setZoom(200);
    const QPointF after = view.map()->mapToScene(view.map()->viewport()->rect().center());
    // The centre may shift by up to one unit.
    EXPECT_NEAR(before.x(), after.x(), 1.0);
    EXPECT_NEAR(before.y(), after.y(), 1.0);
    // The view's 200 reaches the ruler as factor 2.0.
    EXPECT_DOUBLE_EQ(view.horizontalRuler()->zoom(), 2.0);
    const QPointF corner = view.map()->lowerLeft();
    // The ruler's start is the world x of the visible lower-left corner, passed on through
    // contentsMoved.
    EXPECT_DOUBLE_EQ(view.horizontalRuler()->start(), corner.x());
}

TEST(MapBuilderPage, ViewSettingsSurviveTheDialog)
{
    // A stored zoom of 0 is not used as it stands.
    OneBlockProgram program(43, {{"contentsX", "300"}, {"contentsY", "280"}, {"zoom", "0"}}, {}, false);
    ASSERT_TRUE(program.loaded());
    auto& block = static_cast<MapBuilder&>(program.block());
    EXPECT_DOUBLE_EQ(block.zoom(), 100.0) << "an unusable zoom is clamped";
    block.model().setRobotPose(-120, 80, 30);
    block.model().setVirtualRobotPose(150, 60, 200);
    {
        MapBuilderPage page(block);
        render(page, "position_view_page", QSize(460, 460));
        EXPECT_EQ(page.zoomBox()->value(), 100);
        EXPECT_EQ(page.view()->contentsX(), 300);
        page.zoomBox()->setValue(150);
        page.view()->setContentsPos(320, 310);
        // The page writes parameters back while it is still open.
        EXPECT_EQ(block.parameters().value("contentsX"), "320");
        EXPECT_EQ(block.parameters().value("zoom"), "150");
    }
    // The values remain on the block once the page is gone.
    EXPECT_EQ(block.contentsX(), 320);
    EXPECT_EQ(block.contentsY(), 310);
    EXPECT_DOUBLE_EQ(block.zoom(), 150.0);
    EXPECT_EQ(block.parameters().value("KDMapBuilder_virtualRobotPhi"), "200");
}

TEST(DialogPages, MotorPageGains)
{
    OneBlockProgram program(14, {{"motor", "2"}}, {}, false);
    ASSERT_TRUE(program.loaded());
    auto& motor = static_cast<Motor&>(program.block());
    MotorPage page(motor);
    // kp 0.9 stands at slider 229 and ki 0.01 at 2. Since 255 steps make 1.000, positions are cut
    // down to a whole step, not rounded (0.01 is about 2.55 steps).
    EXPECT_EQ(page.slider(0)->value(), 229);
    EXPECT_EQ(page.slider(1)->value(), 2);
    EXPECT_EQ(page.slider(2)->value(), 0);
    EXPECT_EQ(page.valueLabel(0)->text(), "0.900");
    EXPECT_EQ(page.valueLabel(1)->text(), "0.010");
    EXPECT_EQ(page.valueLabel(2)->text(), "0.000");
    EXPECT_EQ(page.list()->count(), 1) << "no robot: only \" --- \"";
    render(page, "motor_page", QSize(260, 150));
    page.slider(0)->setValue(255);
    // Moving a slider sets the gain at once.
    EXPECT_EQ(motor.kp(), 255 * MotorPage::gainStep);
    EXPECT_EQ(page.valueLabel(0)->text(), "1.000");
}

// A gain above a slider's range, as a file may hold, shows as it is with its slider at the
// end, and stays as it is on the robot and in the file until the user moves that slider.
TEST(DialogPages, MotorPageShowsAGainAboveItsSliderWithoutChangingIt)
{
    // The ki and kd sliders end at 51 steps, as the next test shows for infinity, so 0.25 and 0.3
    // lie beyond them, just as kp 1.2 lies beyond 255.
    const QMap<QString, QString> file = {{"motor", "2"}, {"kp", "1.2"}, {"ki", "0.25"}, {"kd", "0.3"}, {"brake", "0"}};
    OneBlockProgram program(14, file, {}, false);
    ASSERT_TRUE(program.loaded());
    auto& motor = static_cast<Motor&>(program.block());
    {
        MotorPage page(motor);
        const char* const labels[3] = {"1.200", "0.250", "0.300"};
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(page.slider(g)->value(), page.slider(g)->maximum()) << "gain " << g;
            EXPECT_EQ(page.valueLabel(g)->text(), labels[g]) << "gain " << g;
        }
        render(page, "motor_page_gains_above_sliders", QSize(260, 150));
        EXPECT_EQ(motor.parameters(), file) << "opening the dialog changes no gain";
        page.slider(2)->setValue(50);
    }
    QMap<QString, QString> moved = file;
    // The moved gain is stored with up to six significant digits.
    moved.insert("kd", QString::number(50 * MotorPage::gainStep, 'g', 6));
    EXPECT_EQ(motor.parameters(), moved) << "only the slider moved changes its gain";
}

// Gains no file can set (NaN, infinite, negative) and huge ones never leave a slider's
// range: one below it or NaN stands at 0, one above it at the end.
TEST(DialogPages, MotorPageKeepsEveryGainOnItsSlider)
{
    OneBlockProgram program(14, {{"motor", "2"}}, {}, false);
    ASSERT_TRUE(program.loaded());
    auto& motor = static_cast<Motor&>(program.block());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float kp, ki, kd;
        int expected[3];
    } cases[] = {{nan, inf, -inf, {0, 51, 0}}, {1e30f, -5.0f, 0.5f, {255, 0, 51}}, {-1e30f, 0.1f, 2e9f, {0, 25, 51}}};
    for (const auto& c : cases) {
        motor.setKp(c.kp);
        motor.setKi(c.ki);
        motor.setKd(c.kd);
        MotorPage page(motor);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(page.slider(g)->value(), c.expected[g]) << c.kp << " gain " << g;
    }
}

TEST(DialogPages, ChannelPages)
{
    OneBlockProgram program(34, {}, {}, false);
    ASSERT_TRUE(program.loaded());
    auto& block = static_cast<ChannelBlock&>(program.block());
    // Nine entries, with "DO 7" last.
    std::unique_ptr<ChannelPage> page(ChannelPage::forDigitalOutput(block));
    ASSERT_EQ(page->list()->count(), 9);
    EXPECT_EQ(page->list()->itemText(8), "DO 7");
    page->channelChanged_Slot(3);
    // The slot's number becomes the block's channel and its saved output parameter.
    EXPECT_EQ(block.channel(), 3u);
    EXPECT_EQ(block.parameters().value("output"), "3");
    render(*page, "digital_output_page", QSize(200, 60));

    SimulatedRobotLink link;
    // The sensor pages below are filled with a robot connected.
    ASSERT_TRUE(link.connect());
    OneBlockProgram distance(19, {{"distance", "2"}}, {}, false);
    std::unique_ptr<ChannelPage> sensors(ChannelPage::forDistance(static_cast<ChannelBlock&>(distance.block())));
    ASSERT_EQ(sensors->list()->count(), 10);
    EXPECT_EQ(sensors->list()->itemText(1), "Distance 1");
    // The stored distance 2 is selected on opening.
    EXPECT_EQ(sensors->list()->currentIndex(), 2);
    OneBlockProgram adc(33, {}, {}, false);
    std::unique_ptr<ChannelPage> inputs(ChannelPage::forADC(static_cast<ChannelBlock&>(adc.block())));
    EXPECT_EQ(inputs->list()->itemText(1), "AIN 0");
}

TEST(DialogPages, NorthStarPageAndBars)
{
    NStarMagBar bar(nullptr, 65535);
    bar.resize(20, 100);
    bar.setValue(65535);
    // Full scale fills all 100 pixels.
    EXPECT_EQ(bar.barHeight(), 100);
    bar.setValue(32767);
    // 32767 of 65535 on 100 pixels is 49.998, which is cut to 49.
    EXPECT_EQ(bar.barHeight(), 49);

    SimulatedRobotLink link;
    ASSERT_TRUE(link.connect());
    OneBlockProgram program(42, {}, {});
    ASSERT_TRUE(program.loaded());
    auto& nstar = static_cast<NStar&>(program.block());
    // The robot's answer can come in a cycle late on a loaded machine.
    EXPECT_TRUE(waitUntil(
        [&] {
            program.cycle();
            return nstar.magnitude0() != 0;
        },
        3000));
    NStarPage page(nstar);
    // The simulated robot's first magnitude, 20000, shows on bar 0.
    EXPECT_EQ(page.bar(0)->value(), 20000u);
    page.roomBox()->setValue(3);
    // The room box writes straight into the block's command.
    EXPECT_EQ(nstar.command().room, 3);
    render(page, "northstar_page", QSize(320, 200));
}

TEST(DialogPages, ControlPanelClicksAddUp)
{
    OneBlockProgram program(37, {}, {});
    ASSERT_TRUE(program.loaded());
    auto& panel = static_cast<ControlPanel&>(program.block());
    ControlPanelPage page(panel);
    QTest::mouseClick(page.button("nw"), Qt::LeftButton);
    // Two clicks on nw leave 40 on outputs 0 and 1 after a cycle.
    QTest::mouseClick(page.button("nw"), Qt::LeftButton);
    // Outputs change only when the program runs a cycle.
    program.cycle();
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 0), 40.0f);
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 1), 40.0f);
    QTest::mouseClick(page.button("ccl"), Qt::LeftButton);
    page.speedSlider()->setValue(50);
    program.cycle();
    // After ccl at speed 50, output 0 reads 100 and output 2 reads 50.
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 0), 100.0f);
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 2), 50.0f);
    QTest::mouseClick(page.button("controlpanelstop"), Qt::LeftButton);
    program.cycle();
    // Stop brings output 0 back to 0.
    EXPECT_FLOAT_EQ(program.output(SlotSpec::Right, 0), 0.0f);
    render(page, "control_panel_page");
}

TEST(DialogPages, JoystickPageListsControls)
{
    // Lets SDL deliver joystick events while no window of this process has focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    // A virtual game controller with 7 axes, 4 buttons and no hats.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 7, 4, 0);
    ASSERT_GE(device, 0);
    {
        JoystickWin32 manager;
        // The page reaches the manager through this global, which is cleared before the manager
        // goes out of scope.
        joystickManager = &manager;
        manager.scan();
        OneBlockProgram program(9, {{"joyNumber", "5"}}, {}, false);
        ASSERT_TRUE(program.loaded());
        auto& joystick = static_cast<Joystick&>(program.block());
        JoystickPage page(joystick);
        EXPECT_EQ(joystick.controller(), -1) << "a stored controller beyond the attached ones is dropped";
        // Two entries with one device attached.
        EXPECT_EQ(page.controllerList()->count(), 2);
        page.list_activated(1);
        // Choosing the same controller again must not change its lists.
        page.list_activated(1);
        ASSERT_EQ(page.outputList(0)->count(), 11);
        // Entry 6 is Button0, so entry 7 below picks Button1.
        EXPECT_EQ(page.outputList(0)->itemText(6), "Button0");
        EXPECT_EQ(page.outputList(0)->itemText(10), "Slider0");
        page.comboActivated(10, 2);
        // Entry 10 picks slider 0 for output 2.
        EXPECT_EQ(joystick.descriptor(2).kind, Joystick::SliderKind);
        EXPECT_EQ(joystick.descriptor(2).number, 0);
        page.comboActivated(7, 1);
        EXPECT_EQ(joystick.descriptor(1).kind, Joystick::ButtonKind);
        EXPECT_EQ(joystick.descriptor(1).number, 1);
        page.outputList(2)->setCurrentIndex(10);
        render(page, "joystick_page", QSize(260, 200));
        page.list_activated(0);
        // Entry 0 drops the controller and empties the output lists.
        EXPECT_EQ(joystick.controller(), -1);
        EXPECT_EQ(page.outputList(0)->count(), 0);
        joystickManager = nullptr;
    }
    // Detached only after the manager and the page are gone.
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

} // namespace
