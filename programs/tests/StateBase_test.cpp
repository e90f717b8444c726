// The program base: canvas and border lines, names and captions, run control with its
// events, datatips, attributes, and the by-id editing operations.
#include "programs/canvas/EditorGeometry.h"
#include "programs/engine/ShowDatatipsEvent.h"
#include "programs/engine/StateBaseCaptionChangedEvent.h"
#include "programs/engine/StateBaseStopEvent.h"
#include "programs/model/Net.h"
#include "programs/model/NetLine.h"
#include "programs/model/NetPoint.h"
#include "programs/model/Slot.h"
#include "programs/tests/spine_helper.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QWidget>

#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The fixture's RecordingShell collects what the documents send to the shell, so tests can read it
// back with receivedEvents.
class StateBaseTest : public ::testing::Test
{
protected:
    RecordingShell shell;
};

// The table fixes snapToGrid's results for a spacing of 6, with and without the round-up flag. The
// streamed input point identifies a failing case.
TEST(EditorGeometry, SnapToGrid)
{
    struct Case
    {
        QPoint p;
        bool up;
        QPoint expected;
    };
    // With up set, (1, 1) is raised to (6, 6), while the origin stays where it is.
    const Case cases[] = {{{7, -7}, false, {6, -6}},
                          {{9, 3}, false, {12, 6}},
                          {{1, 1}, true, {6, 6}},
                          {{-10, 12}, false, {-6, 12}},
                          {{0, 0}, true, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(snapToGrid(c.p, 6, c.up), c.expected) << c.p.x() << "," << c.p.y();
}

TEST(EditorGeometry, ExtendRect)
{
    // A default QRect is null, so the first extendRect makes it the single point given; later
    // points only ever grow it.
    QRect r;
    extendRect(r, QPoint(100, 40));
    EXPECT_EQ(r, QRect(QPoint(100, 40), QPoint(100, 40)));
    extendRect(r, QPoint(300, 88));
    // (200, 64) already lies inside the rectangle, so it changes nothing.
    extendRect(r, QPoint(200, 64));
    EXPECT_EQ(r, QRect(QPoint(100, 40), QPoint(300, 88)));
    // A point above and to the left of the rectangle moves only the top-left corner.
    extendRect(r, QPoint(50, 10));
    EXPECT_EQ(r, QRect(QPoint(50, 10), QPoint(300, 88)));
}

// Both document kinds start with the same canvas, framed by four border lines along its edges.
// Only the border pen colour depends on the kind.
TEST_F(StateBaseTest, NewDocumentHasItsCanvasFramedByBorderLines)
{
    for (auto kind : {StateBase_t::Program, StateBase_t::Chart}) {
        SpineTestProgram doc(3, kind);
        EXPECT_EQ(doc.canvas()->sceneRect(), QRectF(0, 0, 996, 996));
        EXPECT_EQ(doc.borderLine(StateBase::LeftBorder)->line(), QLineF(0, 0, 0, 996));
        EXPECT_EQ(doc.borderLine(StateBase::RightBorder)->line(), QLineF(996, 0, 996, 996));
        EXPECT_EQ(doc.borderLine(StateBase::TopBorder)->line(), QLineF(0, 0, 996, 0));
        EXPECT_EQ(doc.borderLine(StateBase::BottomBorder)->line(), QLineF(0, 996, 996, 996));
        // Border indexes run from 0 to 3, so index 4 yields null.
        EXPECT_EQ(doc.borderLine(4), nullptr);
        EXPECT_EQ(doc.borderLine(0)->zValue(), 100);
        EXPECT_EQ(doc.borderLine(0)->pen().color(),
                  kind == StateBase_t::Chart ? QColor(194, 233, 234) : QColor(Qt::white));
        EXPECT_FALSE(doc.grid());
        EXPECT_EQ(doc.gridSpace(), 2);
        EXPECT_FALSE(doc.datatips());
        // With nothing placed, the extent reads as (-1, -1).
        EXPECT_EQ(doc.itemsExtent(), QSize(-1, -1));
    }
}

// displayName strips the last extension along with any repeats of it, as the plan.kdw.kdw case
// shows, but keeps earlier dots such as in robot.old. A name without a dot comes back whole.
TEST_F(StateBaseTest, DisplayNameDropsEveryCopyOfTheLastExtension)
{
    SpineTestProgram doc;
    const std::pair<const char*, const char*> cases[] = {{"D:/work/robot.old.kdw", "robot.old"},
                                                         {"/home/u/plan.kdw.kdw", "plan"},
                                                         {"/home/u/noextension", "noextension"},
                                                         {"Unnamed0", "Unnamed0"}};
    for (const auto& [file, shown] : cases) {
        doc.setFileName(QString::fromLatin1(file), false);
        EXPECT_EQ(doc.displayName(), QString::fromLatin1(shown));
    }
    // The second argument of setFileName decides hasFileName: false gives a real name, true marks
    // the document unnamed.
    EXPECT_TRUE(doc.hasFileName());
    doc.setFileName(QStringLiteral("Unnamed1"), true);
    EXPECT_FALSE(doc.hasFileName());
}

TEST_F(StateBaseTest, CaptionGetsAStarOnlyAfterTheWindowWasShown)
{
    SpineTestProgram doc(5);
    doc.setFileName(QStringLiteral("/tmp/robot.kdw"), false);
    // No caption exists until createView.
    EXPECT_TRUE(doc.caption().isNull());
    doc.createView(nullptr);
    EXPECT_EQ(doc.caption(), QStringLiteral("robot"));
    // Before viewAdded, setModified leaves the document unmodified and the caption without a star.
    doc.setModified();
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.caption(), QStringLiteral("robot"));
    doc.viewAdded();
    doc.setModified();
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.caption(), QStringLiteral("robot*"));
    const QList<int> events = shell.receivedEvents();
    EXPECT_EQ(events, QList<int>({1002, 1002}));
}

// A requested size below the extent of the placed items is raised to it on each axis separately.
// The right border line follows the new width, and very large requests are capped.
TEST_F(StateBaseTest, CanvasNeverShrinksBelowItsContent)
{
    SpineTestProgram doc;
    doc.place(spine::valueBlock(1, 1), QPoint(600, 300));
    const QSize extent = doc.itemsExtent();
    ASSERT_GT(extent.width(), 600);
    // The width 200 is below the extent and is raised to it, while the height 2000 is above it and
    // is taken as asked.
    doc.setCanvasSize(200, 2000);
    EXPECT_EQ(doc.canvas()->width(), extent.width());
    EXPECT_EQ(doc.canvas()->height(), 2000);
    EXPECT_EQ(doc.borderLine(StateBase::RightBorder)->line().x1(), extent.width());
    EXPECT_TRUE(doc.isModified()); // set even before the window, without a caption
    // A request of a million on each side must come back as no more than 100000.
    doc.setCanvasSize(1000000, 1000000);
    EXPECT_LE(doc.canvas()->width(), 100000);
}

// start runs prepareStart, reset and startProcessing in that order and clears the step count set
// before it. stop runs only stopProcessing and leaves the document aborted, out of step mode and
// with no starter.
TEST_F(StateBaseTest, StartAndStopSequence)
{
    SpineTestProgram doc(7);
    doc.setStepMode(true);
    doc.setSteps(3);
    doc.start(nullptr);
    EXPECT_EQ(doc.log, QStringList({"prepareStart", "reset", "startProcessing"}));
    EXPECT_FALSE(doc.isAborted());
    EXPECT_EQ(doc.steps(), 0u);
    EXPECT_TRUE(doc.isRunning());
    doc.log.clear();
    doc.stop();
    EXPECT_EQ(doc.log, QStringList({"stopProcessing"}));
    EXPECT_TRUE(doc.isAborted());
    EXPECT_FALSE(doc.stepMode());
    EXPECT_EQ(doc.startedBy(), nullptr);
    // postStopEvent is separate from stop, and only postStopEvent delivers an event to the shell.
    doc.postStopEvent();
    EXPECT_EQ(shell.receivedEvents(), QList<int>({1001}));
}

// While idle, setDatatips shows or hides the slot tips at once and starts no timer. While running,
// the refresh timer starts only once the ShowDatatipsEvent posted by start is dispatched, stops
// with stop, and is switched on and off directly by setDatatips.
TEST_F(StateBaseTest, DatatipsRefreshOnceWhenIdleAndByTimerWhenRunning)
{
    SpineTestProgram doc;
    SpineTestNode* node = doc.place(spine::valueBlock(0, 1), QPoint(120, 120));
    Slot* slot = node->slot(SlotSpec::Right, 0);
    doc.setDatatips(true);
    EXPECT_TRUE(slot->isDatatipVisible());
    EXPECT_FALSE(doc.isDatatipTimerActive());
    doc.setDatatips(false);
    EXPECT_FALSE(slot->isDatatipVisible());

    doc.setDatatips(true);
    doc.start(nullptr);
    EXPECT_FALSE(doc.isDatatipTimerActive()); // started by the posted event
    // Dispatching just this document's pending ShowDatatipsEvent, without a running event loop, is
    // what starts the timer.
    QCoreApplication::sendPostedEvents(&doc, ShowDatatipsEvent::eventType);
    EXPECT_TRUE(doc.isDatatipTimerActive());
    doc.stop();
    EXPECT_FALSE(doc.isDatatipTimerActive());

    doc.start(nullptr);
    QCoreApplication::sendPostedEvents(&doc, ShowDatatipsEvent::eventType);
    // With the timer already running, turning datatips off stops it, and turning them on again
    // restarts it without another event.
    doc.setDatatips(false);
    EXPECT_FALSE(doc.isDatatipTimerActive());
    doc.setDatatips(true);
    EXPECT_TRUE(doc.isDatatipTimerActive());
    doc.stop();
}

// A Qt timer can only be stopped from its own thread, so stop called from another thread must
// leave the timer running.
TEST_F(StateBaseTest, StopOnAnotherThreadLeavesTheTimerToTheGuiThread)
{
    SpineTestProgram doc;
    doc.place(spine::valueBlock(0, 1), QPoint(120, 120));
    doc.start(nullptr);
    doc.setDatatips(true);
    ASSERT_TRUE(doc.isDatatipTimerActive());
    // The thread is joined before any check, so stop has fully returned by then.
    std::thread engine([&doc]() { doc.stop(); });
    engine.join();
    EXPECT_FALSE(doc.isRunning());
    EXPECT_TRUE(doc.isDatatipTimerActive()); // untouched by the other thread
    // Its next tick, on this thread, finds the program stopped (20 s: a safety limit).
    for (int wait = 0; wait < 4000 && doc.isDatatipTimerActive(); ++wait) {
        // processEvents lets the timer fire on this thread, and the loop gives up after 4000 waits
        // of 5 ms each.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(doc.isDatatipTimerActive());
}

// A second document reads back the attributes written on a model element without change, including
// a description with markup, quotes and a non-ASCII letter. Reading them does not mark that
// document modified.
TEST_F(StateBaseTest, AttributesRoundTripWithMarkupInTheDescription)
{
    SpineTestProgram doc;
    doc.setInfo(QStringLiteral("<b>robot</b> & \"friends\" \u00fc"));
    doc.setDatatips(true);
    doc.setCanvasSize(1200, 800);
    doc.createView(nullptr);
    doc.setGrid(true);
    doc.setGridSpace(4);
    xmlDoc* xml = xmlNewDoc(BAD_CAST "1.0");
    xmlNode* root = xmlNewNode(nullptr, BAD_CAST "model");
    xmlDocSetRootElement(xml, root);
    doc.writeAttributes(root);

    SpineTestProgram copy;
    // copy reads the very node that doc wrote, with no serialization in between, so this checks
    // the values themselves rather than the file text.
    copy.readAttributes(root);
    EXPECT_EQ(copy.info(), doc.info());
    EXPECT_TRUE(copy.datatips());
    EXPECT_TRUE(copy.grid());
    EXPECT_EQ(copy.gridSpace(), 4);
    EXPECT_EQ(copy.canvas()->sceneRect(), QRectF(0, 0, 1200, 800));
    EXPECT_FALSE(copy.isModified());

    // Missing sizes read as 1000; garbage reads as 0.
    xmlNode* bare = xmlNewNode(nullptr, BAD_CAST "model");
    // The value yes is not read as true, and gridSpace, which is absent here, reads as 0.
    xmlSetProp(bare, BAD_CAST "grid", BAD_CAST "yes");
    SpineTestProgram defaults;
    defaults.readAttributes(bare);
    EXPECT_EQ(defaults.canvas()->sceneRect(), QRectF(0, 0, 1000, 1000));
    EXPECT_FALSE(defaults.grid());
    EXPECT_EQ(defaults.gridSpace(), 0);
    // bare was never attached to a document, so it is freed separately, while xmlFreeDoc frees
    // root together with its document.
    xmlFreeNode(bare);
    xmlFreeDoc(xml);
}

// Nets and nodes are found and changed through their ids. Net ids start at 1, and so do the point
// numbers within a net.
TEST_F(StateBaseTest, EditingByIds)
{
    SpineTestProgram doc;
    SpineTestNode* a = doc.place(spine::valueBlock(0, 1), QPoint(120, 120));
    SpineTestNode* b = doc.place(spine::valueBlock(1, 0), QPoint(360, 120));
    Net* net = new Net(doc.canvas(), &doc);
    net->connectDock(a->slot(SlotSpec::Right, 0));
    // The bend point sits between the two docks, so it is the net's first point.
    net->addPoint(QPoint(240, 60));
    net->connectDock(b->slot(SlotSpec::Left, 0));
    EXPECT_TRUE(doc.addNet(net));
    // Adding the same net twice is refused.
    EXPECT_FALSE(doc.addNet(net));
    EXPECT_EQ(net->id(), 1u);
    EXPECT_EQ(doc.netById(1), net);
    EXPECT_EQ(doc.netById(2), nullptr);

    // The point lands at (252, 72), both multiples of 6, rather than at the requested (250, 70).
    EXPECT_TRUE(doc.moveNetPoint(1, 1, QPoint(250, 70)));
    EXPECT_EQ(net->points().first()->position(), QPoint(252, 72));
    // An unknown point number or an unknown net id makes the call return false.
    EXPECT_FALSE(doc.moveNetPoint(1, 9, QPoint()));
    EXPECT_FALSE(doc.moveNetPoint(4, 1, QPoint()));
    // Adding (6, 12) to (252, 72) gives (258, 84).
    doc.moveNets({net}, QPoint(6, 12));
    EXPECT_EQ(net->points().first()->position(), QPoint(258, 84));

    EXPECT_TRUE(doc.moveNodeById(static_cast<int>(b->id()), QPoint(480, 240)));
    EXPECT_EQ(b->position(), QPoint(480, 240));
    EXPECT_FALSE(doc.moveNodeById(99, QPoint()));
    doc.moveNodes({a, b}, QPoint(6, 0));
    EXPECT_EQ(b->position(), QPoint(486, 240));
    // After the move, the net's last line ends at b's left slot, so moving nodes drags the
    // attached lines along.
    EXPECT_EQ(net->lines().last()->endPoint(), b->slot(SlotSpec::Left, 0)->position());

    // Removing a net also detaches it from the slots it was connected to.
    EXPECT_TRUE(doc.removeNetById(1));
    EXPECT_FALSE(doc.removeNetById(1));
    EXPECT_TRUE(a->slot(SlotSpec::Right, 0)->lines().isEmpty());
}

} // namespace
