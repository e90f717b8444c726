#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/ShellLoop.h"
#include "app/window/MainWindow.h"
#include "platform/TerminationRequest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <csignal>

// However the main window closes, before the loop runs or while another window of the
// program stays open, the loop ends; a termination request ends it with no window left.
// The watchdog ends a loop that would run for ever, so a fault fails the test instead of
// hanging it.
TEST(ShellLoop, theLoopEndsOnceTheMainWindowHasClosed)
{
    const struct
    {
        const char* what;
        bool closedBeforeTheLoop;
        bool requestBeforeTheLoop;
        bool otherWindowOpen;
        bool requestInTheLoop;
        bool endedByRequest;
    } cases[] = {
        {"the window closed before the loop", true, false, false, false, false},
        {"the window closed and a request made before the loop", true, true, false, false, true},
        {"the window closed in the loop beside another window", false, false, true, false, false},
        {"a request in the loop beside another window", false, false, true, true, true},
    };
    for (const auto& c : cases) {
        ShellFixture shell;
        TerminationRequest termination;
        ShellLoop loop(termination);
        QWidget other;
        if (c.otherWindowOpen)
            other.show();
        if (c.closedBeforeTheLoop) {
            ASSERT_TRUE(shell.window()->close()) << c.what;
        }
        if (c.requestBeforeTheLoop)
            Q_EMIT termination.requested(); // as read while the splash screen finishes
        QTimer::singleShot(0, shell.window(), [&c] {
            if (c.requestInTheLoop)
                std::raise(SIGTERM);
            else if (!c.closedBeforeTheLoop)
                mainWindow->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(60000);
        EXPECT_EQ(loop.exec(), 0) << c.what;
        EXPECT_FALSE(shell.window()->isVisible()) << c.what;
        EXPECT_EQ(loop.terminationRequested(), c.endedByRequest) << c.what;
    }
}
