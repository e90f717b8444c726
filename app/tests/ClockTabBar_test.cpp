#include "app/tests/shell_helper.h"

#include "app/tabs/CentralWidget.h"
#include "app/tabs/ClockTabBar.h"
#include "app/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QPixmapCache>

namespace {
// Puts the cache back to its size after a test that made it small.
class CacheLimit
{
public:
    explicit CacheLimit(int kilobytes) : m_old(QPixmapCache::cacheLimit()) { QPixmapCache::setCacheLimit(kilobytes); }
    ~CacheLimit() { QPixmapCache::setCacheLimit(m_old); }
    CacheLimit(const CacheLimit&) = delete;
    CacheLimit& operator=(const CacheLimit&) = delete;

private:
    int m_old;
};
} // namespace

// A running program redraws its clock 25 times a second; every tick painted must reuse
// the tab's one pixmap, so pictures the rest of the program keeps in the cache stay there.
TEST(ClockTabBar, clockTicksLeaveThePixmapCacheAlone)
{
    ShellFixture shell;
    shell.window()->newState();
    shell.window()->newState();
    ClockTabBar* bar = shell.window()->centralArea()->tabBar();
    const qint64 firstIcon = bar->tabIcon(0).cacheKey();
    const CacheLimit limit(256);
    QPixmap kept(64, 64);
    kept.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    // A minute and a bit of ticks, each painted: far more than the cache holds if each
    // tick left a picture behind.
    for (int tick = 0; tick < 1600; ++tick) {
        for (int i = 0; i < bar->count(); ++i)
            shell.window()->centralArea()->updateClock(bar->stateAt(i));
        bar->grab();
    }
    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(key, &found));
    EXPECT_EQ(bar->tabIcon(0).cacheKey(), firstIcon);
}
