// The key filter's double-click marks, on a clock the test moves by hand.
#include "app/core/Settings.h"
#include "app/widgets/DemoWidget.h"
#include "app/widgets/KeyFilter.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void send(KeyFilter& filter, QWidget& target, QEvent::Type type, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, buttons, Qt::NoModifier);
    filter.eventFilter(&target, &event);
}

// A left double click and its release: the left cell is red until the mark goes.
void doubleClickAndRelease(KeyFilter& filter, QWidget& target)
{
    send(filter, target, QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(filter, target, QEvent::MouseButtonRelease, Qt::NoButton);
}

// The single-shot timer fires: it is no longer active when its slot runs.
void fire(KeyFilter& filter)
{
    filter.doubleClickTimer()->stop();
    filter.timerTimeout();
}

TEST(KeyFilter, TheDoubleClickMarkGoesWhenTheTimerFiresAfterOneSecondOrMore)
{
    struct Case
    {
        qint64 firedAfter;
        bool marked;
    };
    // A timer fires on time, late, or a millisecond early.
    const Case cases[] = {{1000, false}, {1001, false}, {999, true}};
    demoMode = true;
    QWidget target;
    for (const Case& c : cases) {
        qint64 now = 50000;
        KeyFilter filter;
        filter.setClock([&now] { return now; });
        doubleClickAndRelease(filter, target);
        ASSERT_TRUE(filter.leftDoubleClick());
        ASSERT_TRUE(filter.overlay()->isVisible());
        now += c.firedAfter;
        fire(filter);
        EXPECT_EQ(filter.leftDoubleClick(), c.marked) << c.firedAfter;
        EXPECT_EQ(filter.overlay()->isVisible(), c.marked) << c.firedAfter;
        // An early timeout waits out the rest of the second.
        EXPECT_EQ(filter.doubleClickTimer()->isActive(), c.marked) << c.firedAfter;
        if (c.marked) {
            EXPECT_EQ(filter.doubleClickTimer()->interval(), 1000 - c.firedAfter);
        }
    }
    demoMode = false;
}

TEST(KeyFilter, AnEarlyTimeoutClearsTheMarkWhenItFiresAgain)
{
    qint64 now = 0;
    QWidget target;
    KeyFilter filter;
    filter.setClock([&now] { return now; });
    doubleClickAndRelease(filter, target);
    now = 999;
    fire(filter);
    ASSERT_TRUE(filter.leftDoubleClick());
    now = 1000;
    fire(filter);
    EXPECT_FALSE(filter.leftDoubleClick());
    EXPECT_FALSE(filter.doubleClickTimer()->isActive());
}

} // namespace
