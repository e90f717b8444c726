#include "DrasvelVersion.h"
#include "app/core/AppGlobals.h"
#include "app/core/CommandLine.h"
#include "app/core/Settings.h"
#include "app/core/ShellLoop.h"
#include "app/core/ShellStartup.h"
#include "app/dialogs/SplashScreen.h"
#include "app/window/MainWindow.h"
#include "imaging/images/ImagePool.h"
#include "platform/RealtimeScheduling.h"
#include "platform/TerminationRequest.h"
#include "programs/engine/PerformanceTimer.h"
#include "vision/blocks/camera/CameraCenter.h"

#include <QApplication>

#include <cstdio>
#include <libxml/parser.h>

namespace {
QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QString findTranslationsDir()
{
    const QString found = findDataFolder(QStringLiteral("translations"), QStringLiteral("languages.qm"));
    return found.isEmpty() ? applicationDir + QStringLiteral("/../translations") : found;
}

// The process-wide image pool, lent to the image slots and the camera intake. Made before
// and deleted after the shell: the pool's users release their images into it until then.
class GlobalImagePool
{
public:
    GlobalImagePool() { ImagePool::setGlobal(&m_pool); }
    ~GlobalImagePool() { ImagePool::setGlobal(nullptr); }
    GlobalImagePool(const GlobalImagePool&) = delete;
    GlobalImagePool& operator=(const GlobalImagePool&) = delete;

private:
    ImagePool m_pool;
};
} // namespace

int main(int argc, char** argv)
{
    // Before any thread: libxml2 would set itself up in whichever parses first, and two at once leak its mutex.
    xmlInitParser();
    // From the first moment: a request before the window exists is answered once it does.
    TerminationRequest::catchSignals();
    const CommandLine line = CommandLine::parse(argumentList(argc, argv));
    for (const QString& unknown : line.unknownArguments)
        std::fputs(qPrintable(CommandLine::unknownArgumentText(unknown)), stderr);
    // Answered before the window system is asked for anything, so they work without a display.
    if (line.help || line.version) {
        std::fputs(qPrintable(line.help ? CommandLine::helpText() : CommandLine::versionText()), stdout);
        return 0;
    }
    for (const QString& missing : line.missingFiles)
        std::fputs(qPrintable(CommandLine::missingFileText(missing)), stderr);
    // Before any thread exists, so the engine threads inherit it.
    RealtimeScheduling::raiseProcessPriority();
    initApplicationDir();
    initSettingsPath();
    translationsDir = findTranslationsDir();
    applicationTitle = defaultApplicationTitle();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drasvel"));
    QApplication::setApplicationVersion(QStringLiteral(DRASVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.drasvel.drasvel"));
    GlobalImagePool imagePool;
    // A termination request closes the window as the user would, once the event loop runs.
    // Set up before the shell, which may already connect and start a program while the splash
    // screen finishes.
    TerminationRequest termination;
    ShellLoop loop(termination);
    // Made on the GUI thread, which its camera dialogs' signals expect.
    CameraCenter::current();
    SplashScreen splash;
    splash.show();
    for (int i = 0; i < 50; ++i) {
        PerformanceTimer::sleep(10);
        splash.step();
        QApplication::processEvents();
    }
    ShellStartup startup;
    startup.createShell(line);
    splash.finish(mainWindow);
    const int exitCode = loop.exec();
    startup.shutdown(loop.terminationRequested() ? ShellStartup::Ending::TerminationRequest
                                                 : ShellStartup::Ending::WindowClosed);
    return exitCode;
}
