// Renders the shell's windows into PNG files in the build folder, to be looked at.
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/Settings.h"
#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/SaveItemsDialog.h"
#include "app/dialogs/SplashScreen.h"
#include "app/game/QTetrix.h"
#include "app/game/QTetrixBoard.h"
#include "app/menus/FileMenu.h"
#include "app/options/Options.h"
#include "app/options/OptionsDialog.h"
#include "app/tabs/CentralWidget.h"
#include "app/widgets/DemoWidget.h"
#include "app/widgets/KeyFilter.h"
#include "app/window/MainWindow.h"
#include "app/window/Toolbar.h"
#include "platform/FileOpening.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "robot/link/widgets/FrequencyDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR));
    return QStringLiteral(DRASVEL_TEST_OUTPUT_DIR "/") + name;
}

// Renders and checks that the picture is not one flat colour.
void render(QWidget* widget, const QString& name)
{
    QApplication::processEvents();
    const QPixmap picture = widget->grab();
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    ASSERT_TRUE(picture.save(outputPath(name))) << name.toStdString();
    const QImage image = picture.toImage();
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3) {
        for (int x = 0; x < image.width() && !varied; x += 3)
            varied = image.pixel(x, y) != first;
    }
    EXPECT_TRUE(varied) << name.toStdString() << " is blank";
}
} // namespace

TEST(Rendering, mainWindowWithTwoPrograms)
{
    ShellFixture shell;
    shell.window()->resize(1000, 680);
    shell.window()->load(shell.writeProgramFile("line-follower.kdw"));
    shell.window()->newState();
    shell.window()->currentState()->start(nullptr);
    shell.window()->toolbar()->updateButtons(shell.window()->currentState());
    shell.window()->centralArea()->updateClock(shell.window()->currentState());
    render(shell.window(), QStringLiteral("mainwindow.png"));
    shell.window()->currentState()->stop();
}

// The picture of the README: an example chart with the programs it runs, the sine program in front.
TEST(Rendering, mainWindowWithAnExampleChart)
{
    ShellFixture shell;
    shell.window()->resize(1280, 800);
    shell.window()->load(QStringLiteral(DRASVEL_EXAMPLES_DIR "/sine-on-scope.kdw"));
    shell.window()->load(QStringLiteral(DRASVEL_EXAMPLES_DIR "/count-then-sine.kdw"));
    const QList<StateBase*> documents = shell.window()->stateManager()->states();
    ASSERT_GE(documents.size(), 2);
    StateBase* sine = nullptr;
    for (StateBase* document : documents) {
        if (document->fileName().endsWith(QStringLiteral("sine-on-scope.kdw")))
            sine = document;
    }
    ASSERT_TRUE(sine);
    sine->start(nullptr);
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(20);
        QApplication::processEvents();
    }
    render(shell.window(), QStringLiteral("mainwindow-example-chart.png"));
    shell.window()->centralArea()->showState(sine);
    shell.window()->toolbar()->updateButtons(sine);
    render(shell.window(), QStringLiteral("mainwindow-example.png"));
    sine->stop();
}

TEST(Rendering, mainWindowInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QApplication::installTranslator(&german);
    {
        ShellFixture shell;
        shell.window()->resize(1000, 680);
        shell.window()->newState();
        shell.window()->findChild<FileMenu*>()->aboutToShow_Slot();
        render(shell.window(), QStringLiteral("mainwindow-de.png"));
        FileMenu* file = shell.window()->findChild<FileMenu*>();
        file->popup(shell.window()->mapToGlobal(QPoint(0, 20)));
        render(file, QStringLiteral("filemenu-de.png"));
        file->hide();
        Options options(shell.window(), shell.window()->currentState());
        options.tree()->setCurrentItem(options.itemByText(QStringLiteral("Schrittmodus")));
        render(&options, QStringLiteral("options-de.png"));
    }
    QApplication::removeTranslator(&german);
}

// A damaged settings file, or one that cannot be read, in English and in German: at the
// window's default size the whole notice can be read in the status bar, beside the frequency
// display, and names the file first. The German one is in German as drasvel starts it: the
// language comes from the settings (the part of the damaged file that could be read, or the
// setting as it stands when the file cannot be read), not from a catalogue the test installs,
// and so does the reason. The settings lie in the home folder, as a user's do, though deeper
// than ~/.config/KelmarisView.
TEST(Rendering, theSettingsNoticesCanBeReadAtTheDefaultSize)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QDir::tempPath().toLocal8Bit());
    // Started in the build's program folder, so that the start-up finds the built catalogues.
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/../app"));
    const auto damaged = [](const char* bytes) {
        return [bytes] {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
    };
    const auto folder = [](const char* code) {
        return [code] {
            ASSERT_TRUE(QDir().mkpath(settingsPath));
            language = QString::fromLatin1(code);
        };
    };
    const auto tooLarge = [](const char* code) {
        return [code] {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(FileOpening::documentSizeLimit + 1));
            language = QString::fromLatin1(code);
        };
    };
    // An address history longer than a start reads, as an older drasvel wrote it.
    const auto longHistory = [](const char* code) {
        return [code] {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Settings><Language>" + QByteArray(code) + "</Language><iphistory");
            for (int k = 0; k < 5000; ++k)
                file.write(" i" + QByteArray::number(k) + "=\"10.0." + QByteArray::number(k >> 8) + '.'
                           + QByteArray::number(k & 255) + '"');
            file.write("/></Settings>");
        };
    };
    // Refused unparsed, so that the language stays as it was before the file was read.
    const auto refused = [](const char* code) {
        return [code] {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Settings><MainwindowSettings");
            for (int k = 0; k <= settingsAttributeBound; ++k)
                file.write(" a" + QByteArray::number(k) + "=\"\"");
            file.write("/></Settings>");
            language = QString::fromLatin1(code);
        };
    };
    // Refused for a byte its encoding does not have, or for a namespace.
    const auto refusedText = [](const char* code, const QByteArray& bytes) {
        return [code, bytes] {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            language = QString::fromLatin1(code);
        };
    };
    const struct
    {
        const char* picture;
        std::function<void()> prepare;
        const char* suffix; // of the file the notice names
        QStringList words; // of the notice in its language
    } cases[] = {
        {"settings-notice.png", damaged("robot 10.0.0.1"), ".bad", {"keeps", "defaults"}},
        {"settings-notice-de.png",
         damaged("<Settings><Language>de</Language><MainwindowSettings"),
         ".bad",
         {"enthält", "Vorgaben"}},
        {"settings-unreadable.png", folder("en"), "", {"Not a regular file", "defaults"}},
        {"settings-unreadable-de.png", folder("de"), "", {"(Keine reguläre Datei)", "Vorgaben"}},
        {"settings-too-large-de.png", tooLarge("de"), "", {"(Größer als 16 MiB)", "Vorgaben"}},
        {"settings-long-history.png", longHistory("en"), "", {"5000", "4096 most recent"}},
        {"settings-long-history-de.png", longHistory("de"), "", {"5000", "4096 neuesten"}},
        {"settings-refused-de.png", refused("de"), ".bad", {"nicht gelesen (zu viele Attribute)"}},
        {"settings-not-in-encoding-de.png",
         refusedText("de", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Settings>\x81</Settings>"),
         ".bad",
         {"nicht gelesen (ungültiges windows-1252)"}},
        {"settings-namespace.png",
         refusedText("en", "<Settings xmlns:k=\"urn:k\"/>"),
         ".bad",
         {"not read (a namespace)"}},
        {"settings-long-encoding-name-de.png",
         refusedText("de", "<?xml version=\"1.0\" encoding=\"" + QByteArray(1'000'000, 'A') + "\"?>\n<Settings/>"),
         ".bad",
         {"nicht gelesen (unbekannte Kodierung)"}},
    };
    for (const auto& c : cases) {
        ShellFixture shell(c.prepare);
        MainWindow* window = shell.window();
        EXPECT_EQ(window->size(), QSize(windowWidth, windowHeight));
        EXPECT_EQ(window->size(), QSize(800, 600)) << "the defaults";
        render(window, QString::fromLatin1(c.picture));
        const QString message = window->statusBar()->currentMessage();
        for (const QString& word : c.words)
            EXPECT_TRUE(message.contains(word)) << c.picture << ": " << message.toStdString();
        const QString file =
            QLatin1Char('~') + QString(settingsPath + QLatin1String(c.suffix)).mid(QDir::tempPath().size());
        EXPECT_TRUE(message.startsWith(file + QLatin1Char(' ')) || message.startsWith(file + QLatin1Char(':')))
            << message.toStdString();
        // Where the status bar draws its message: from its left margin to the first permanent widget.
        const int room = window->frequencyArea()->x() - 2 - 6;
        EXPECT_LE(window->statusBar()->fontMetrics().horizontalAdvance(message), room)
            << c.picture << ": " << message.toStdString();
    }
    QDir::setCurrent(oldDir);
    qputenv("HOME", home);
}

TEST(Rendering, dialogsAndSplash)
{
    ShellFixture shell;
    SplashScreen splash;
    for (int i = 0; i < 30; ++i)
        splash.step();
    render(&splash, QStringLiteral("splash.png"));
    AboutDialog about(shell.window());
    render(&about, QStringLiteral("about.png"));
    Options options(shell.window(), nullptr);
    options.tree()->expandAll();
    options.tree()->setCurrentItem(options.itemByText(QStringLiteral("Size")));
    render(&options, QStringLiteral("options.png"));
    shell.window()->newState();
    shell.window()->currentState()->setModified();
    SaveItemsDialog save(shell.window(), shell.window()->stateManager()->states(), true);
    render(&save, QStringLiteral("saveitems.png"));
    QTetrix game;
    game.board()->start();
    for (int i = 0; i < 3; ++i)
        game.board()->dropDown();
    render(&game, QStringLiteral("game.png"));
    demoMode = true;
    QTest::keyPress(shell.window(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(shell.window(), Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    render(keyFilter->overlay(), QStringLiteral("demo.png"));
    QTest::keyRelease(shell.window(), Qt::Key_Control, Qt::ShiftModifier);
    QTest::keyRelease(shell.window(), Qt::Key_Shift, Qt::NoModifier);
    demoMode = false;
}
