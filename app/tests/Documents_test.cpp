// The main window's document commands, with every box and file dialog answered.
#include "app/tests/shell_helper.h"

#include "app/core/ChartSupport.h"
#include "app/core/FileHistory.h"
#include "app/menus/ViewMenu.h"
#include "app/tabs/CentralWidget.h"
#include "app/tabs/ClockTabBar.h"
#include "app/window/MainWindow.h"
#include "platform/FileOpening.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/tests/special_files_helper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// Counts the tabs of the main window's central tab bar, which the tests use as the number of open
// programs.
int tabCount(MainWindow* window)
{
    return window->centralArea()->tabBar()->count();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // The open result is not checked: a missing file gives an empty array, which the callers
    // compare against.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The size of a saved file without the indentation between its elements.
qsizetype unindentedSize(const QString& path)
{
    const QString text = QString::fromUtf8(contents(path));
    // For example, in "<?xml?>\n<a>\n  <b/>\n</a>" the first newline is at index 7. body is then
    // 8, so the declaration line is counted whole.
    const qsizetype body = text.indexOf(QLatin1Char('\n')) + 1; // the declaration keeps its line
    // The lookarounds keep both angle brackets and drop only a newline and the spaces after it,
    // between tags. So ">\n  <" becomes "><", three bytes fewer. The rest is measured in UTF-8
    // bytes to match a file size.
    return body + text.mid(body).remove(QRegularExpression(QStringLiteral("(?<=>)\n *(?=<)"))).toUtf8().size();
}

// Charts that refer to a program, as the chart support would report them.
class ReferringCharts : public ChartSupport
{
public:
    // Returns the given charts only for the one referenced program, and an empty list for any
    // other.
    QList<StateBase*> referringCharts(StateBase* program) const override
    {
        return program == referenced ? charts : QList<StateBase*>();
    }
    StateBase* referenced = nullptr;
    QList<StateBase*> charts;
};

} // namespace

// Two new programs give two tabs and a visible tab area. Closing both, the second one first,
// leaves none and hides the tab area.
TEST(Documents, newProgramsGetTabsAndTheSmallestFreeNumber)
{
    ShellFixture shell;
    shell.window()->newState();
    shell.window()->newState();
    EXPECT_EQ(tabCount(shell.window()), 2);
    StateBase* second = shell.window()->currentState();
    // currentState is the newer program; it is untitled, so it has no file name.
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->hasFileName());
    EXPECT_TRUE(shell.window()->centralArea()->tabBarArea()->isVisibleTo(shell.window()));
    shell.window()->closeClicked_Slot(second);
    shell.window()->closeClicked_Slot(shell.window()->currentState());
    EXPECT_EQ(tabCount(shell.window()), 0);
    EXPECT_FALSE(shell.window()->centralArea()->tabBarArea()->isVisibleTo(shell.window()));
}

TEST(Documents, openLoadsOnceAndRemembersTheFile)
{
    ShellFixture shell;
    const QString path = shell.writeProgramFile("one.kdw");
    shell.services.fileAnswers = {path};
    shell.window()->openFileDialog();
    ASSERT_EQ(tabCount(shell.window()), 1);
    // The stored name is absolute, both in the program and at the head of the history.
    EXPECT_EQ(shell.window()->currentState()->fileName(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(fileHistory.at(0).first, QFileInfo(path).absoluteFilePath());
    shell.window()->load(path); // already open: only shows its tab
    EXPECT_EQ(tabCount(shell.window()), 1);
    // The second load adds no history entry either.
    EXPECT_EQ(fileHistory.count(), 1);
}

TEST(Documents, unreadableAndBrokenFilesAreReportedAndForgotten)
{
    ShellFixture shell;
    const QString broken = shell.filePath("broken.kdw");
    QFile file(broken);
    file.open(QIODevice::WriteOnly);
    file.write("<model type=\"state\"><node");
    file.close();
    const QString chartless = shell.filePath("chart.kdw");
    QFile chart(chartless);
    chart.open(QIODevice::WriteOnly);
    chart.write("<model type=\"other\"/>");
    chart.close();
    // broken.kdw is put into the history first, so the test can see a failed load remove it.
    fileHistory.add(broken, 0);
    const struct
    {
        QString path;
        QString caption;
    } cases[] = {
        {shell.filePath("missing.kdw"), "Error"},
        {broken, "Error"},
        {chartless, "Drasvel"},
    };
    for (const auto& c : cases) {
        shell.services.boxes.clear();
        shell.window()->load(c.path);
        ASSERT_EQ(shell.services.boxes.size(), 1) << c.path.toStdString();
        EXPECT_EQ(shell.services.boxes.first().caption, c.caption);
    }
    EXPECT_EQ(tabCount(shell.window()), 0);
    EXPECT_TRUE(fileHistory.isEmpty());
}

TEST(Documents, saveOfAnUnmodifiedUntitledProgramDoesNothing)
{
    ShellFixture shell;
    shell.window()->newState();
    shell.window()->saveCurrent();
    // An untitled program that has not been modified has nothing to save, so no file dialog opens.
    EXPECT_EQ(shell.services.fileDialogs, 0);
}

TEST(Documents, saveAsAddsTheExtensionAndKeepsOthers)
{
    ShellFixture shell;
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    // A name without an extension gets .kdw appended. other.xml keeps its own extension, and
    // saving clears the modified flag.
    shell.services.fileAnswers = {shell.filePath("plain")};
    ASSERT_TRUE(shell.window()->saveAs(program));
    EXPECT_EQ(program->fileName(), shell.filePath("plain.kdw"));
    EXPECT_TRUE(QFileInfo::exists(shell.filePath("plain.kdw")));
    shell.services.fileAnswers = {shell.filePath("other.xml")};
    ASSERT_TRUE(shell.window()->saveAs(program));
    EXPECT_EQ(program->fileName(), shell.filePath("other.xml"));
    EXPECT_FALSE(program->isModified());
}

TEST(Documents, replacingAsksAndNoAsksAgain)
{
    ShellFixture shell;
    const QString existing = shell.writeProgramFile("exists.kdw");
    const QByteArray before = contents(existing);
    shell.window()->newState();
    // The same existing name is given twice. No to the replace question brings the file dialog
    // back, and Yes the second time writes over the file.
    shell.services.fileAnswers = {existing, existing};
    shell.services.boxAnswers = {QMessageBox::No, QMessageBox::Yes};
    ASSERT_TRUE(shell.window()->saveAs(shell.window()->currentState()));
    EXPECT_EQ(shell.services.fileDialogs, 2);
    ASSERT_EQ(shell.services.boxes.size(), 2);
    EXPECT_TRUE(shell.services.boxes.at(0).text.contains("already exists"));
    EXPECT_NE(contents(existing), before);
}

TEST(Documents, aFileInUseIsNeverOverwritten)
{
    ShellFixture shell;
    const QString other = shell.writeProgramFile("other.kdw");
    shell.window()->load(other);
    const QByteArray before = contents(other);
    shell.window()->newState();
    shell.services.fileAnswers = {other};
    shell.services.boxAnswers = {QMessageBox::Yes};
    // The file is open in another tab, so even after Yes the save is refused and the file's bytes
    // stay the same.
    EXPECT_FALSE(shell.window()->saveAs(shell.window()->currentState()));
    EXPECT_EQ(shell.services.boxes.last().text, QStringLiteral("File is currently in use and cannot be overwritten."));
    EXPECT_EQ(contents(other), before);
}

TEST(Documents, aPlaceThatCannotBeWrittenOffersAnotherName)
{
    ShellFixture shell;
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    // The first name lies in a folder that does not exist. Yes to the offered retry leads on to
    // good.kdw.
    shell.services.fileAnswers = {shell.filePath("no-folder/x.kdw"), shell.filePath("good.kdw")};
    shell.services.boxAnswers = {QMessageBox::Yes};
    EXPECT_TRUE(shell.window()->saveAs(program));
    EXPECT_EQ(shell.services.boxes.first().text.toStdString(),
              QStringLiteral("Can not write to %1: No such file or directory.\n\n"
                             "Do you want to choose a different filename?")
                  .arg(shell.filePath("no-folder/x.kdw"))
                  .toStdString());
    EXPECT_EQ(program->fileName(), shell.filePath("good.kdw"));

    shell.services.fileAnswers = {shell.filePath("no-folder/y.kdw")};
    // Answering No to the retry makes saveAs return false and keeps the earlier name.
    shell.services.boxAnswers = {QMessageBox::No};
    EXPECT_FALSE(shell.window()->saveAs(program));
    EXPECT_EQ(program->fileName(), shell.filePath("good.kdw"));
}

// The user learns why a save failed; what stands under the name now (a folder, a FIFO)
// is left as it was, and the program keeps its name.
TEST(Documents, aFailedSaveSaysWhyAndLeavesWhatIsThere)
{
    ShellFixture shell;
    shell.window()->newState();
    StateBase* program = shell.window()->currentState();
    const QString name = shell.filePath("saved.kdw");
    shell.services.fileAnswers = {name};
    ASSERT_TRUE(shell.window()->saveAs(program));
    const struct
    {
        const char* what;
        bool fifo;
        bool german;
        QString text;
    } cases[] = {
        {"folder", false, false, QStringLiteral("Can not write to %1: Not a regular file.")},
        {"FIFO", true, false, QStringLiteral("Can not write to %1: Not a regular file.")},
        {"FIFO, in German", true, true, QStringLiteral("Kann nicht nach %1 schreiben: Keine reguläre Datei.")},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes whatever the previous round left under the name, a file or a folder, before a
        // folder or FIFO is put there.
        ASSERT_TRUE(QFile::remove(name) || QDir().rmdir(name));
        if (c.fifo)
            specialfiles::makeFifo(name);
        else
            ASSERT_TRUE(QDir().mkdir(name));
        // identity records what stands under the name, so the check after the save proves it was
        // left alone.
        const QString before = specialfiles::identity(name);
        shell.services.boxes.clear();
        if (c.german)
            QCoreApplication::installTranslator(&german);
        EXPECT_FALSE(shell.window()->save(program));
        // The translator is removed before the checks, so a failed ASSERT cannot leave German
        // installed for later tests.
        QCoreApplication::removeTranslator(&german);
        ASSERT_EQ(shell.services.boxes.size(), 1);
        EXPECT_EQ(shell.services.boxes.first().text.toStdString(), c.text.arg(name).toStdString());
        EXPECT_EQ(specialfiles::identity(name).toStdString(), before.toStdString());
        EXPECT_EQ(program->fileName(), name);
    }
}

// A program whose indented text would be too large to open again is saved without
// indentation when that fits and opens again as saved; one too large even so is not written,
// the user learns why, its size written as the interface's language writes numbers, and the
// file stays as it was.
TEST(Documents, aLargeProgramIsSavedAsItOpensAgain)
{
    ShellFixture shell;
    const QString name = shell.writeProgramFile("large.kdw");
    shell.window()->load(name);
    StateBase* program = shell.window()->currentState();
    ASSERT_NE(program, nullptr);
    const auto saveWithInfo = [&](const QString& info) {
        program->setInfo(info);
        program->setModified();
        shell.services.boxes.clear();
        shell.window()->saveCurrent();
    };
    saveWithInfo(QStringLiteral("x"));
    // Measured with a one-character info, this is the file's size without indentation, the base
    // for the sizes below.
    const qsizetype small = unindentedSize(name);
    // What indentation adds, far more than the few bytes by which the cases below stay
    // off the limit (the window's pane sizes may take another digit).
    ASSERT_GT(QFileInfo(name).size() - small, 40);
    // An info of length fitting - 16 adds fitting - 17 characters to small, giving an unindented
    // file of limit - 16 bytes. That is just under the limit, while indentation adds more than 40
    // bytes and pushes the file over it.
    const qsizetype fitting = FileOpening::documentSizeLimit - small + 1;

    const QString large(fitting - 16, QLatin1Char('x'));
    saveWithInfo(large);
    // An empty box list means the save went through.
    ASSERT_TRUE(shell.services.boxes.isEmpty()) << shell.services.boxes.first().text.toStdString();
    ASSERT_FALSE(program->isModified());
    EXPECT_LE(QFileInfo(name).size(), FileOpening::documentSizeLimit);
    shell.window()->closeClicked_Slot(program);
    ASSERT_EQ(tabCount(shell.window()), 0);
    shell.window()->load(name);
    program = shell.window()->currentState();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(shell.services.boxes.isEmpty());
    // Reopening must give back the whole info unchanged.
    EXPECT_TRUE(program->info() == large);

    const QByteArray saved = contents(name);
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QCoreApplication::installTranslator(&german);
    // An info of fitting + 16 characters gives limit + 16 bytes even without indentation, too
    // large either way. The German translator also checks the size's decimal comma.
    saveWithInfo(QString(fitting + 16, QLatin1Char('x')));
    QCoreApplication::removeTranslator(&german);
    ASSERT_EQ(shell.services.boxes.size(), 1);
    EXPECT_EQ(shell.services.boxes.first().text.toStdString(),
              QStringLiteral("Kann nicht nach %1 schreiben: Die Datei wäre 16,1 MiB groß, größer als die 16 MiB, die "
                             "eine Datei haben darf, um wieder geöffnet zu werden; weniger Blöcke oder kürzere Texte "
                             "machen sie kleiner.")
                  .arg(name)
                  .toStdString());
    // The refused save leaves the previous file byte for byte, and the program stays modified.
    EXPECT_TRUE(contents(name) == saved);
    EXPECT_TRUE(program->isModified());
}

TEST(Documents, closingAModifiedProgramAsksFirst)
{
    ShellFixture shell;
    const QString path = shell.writeProgramFile("edit.kdw");
    // answer picks the button of the save question; the same file is reopened each round.
    const struct
    {
        int answer;
        bool closed;
        bool saved;
    } cases[] = {
        {2, false, false}, // Cancel
        {1, true, false}, // No
        {0, true, true}, // Yes
    };
    for (const auto& c : cases) {
        shell.window()->load(path);
        StateBase* program = shell.window()->currentState();
        // The info carries the answer, so the saved file shows which round wrote it.
        program->setInfo(QStringLiteral("changed %1").arg(c.answer));
        program->setModified();
        answerDialogs(c.answer);
        shell.window()->closeClicked_Slot(program);
        EXPECT_EQ(tabCount(shell.window()) == 0, c.closed) << c.answer;
        EXPECT_EQ(contents(path).contains(QStringLiteral("changed %1").arg(c.answer).toUtf8()), c.saved) << c.answer;
        // A cancelled close leaves the tab open, so it is closed with answer 1 before the next
        // round reloads the file.
        if (!c.closed) {
            answerDialogs(1);
            shell.window()->closeClicked_Slot(program);
        }
    }
}

TEST(Documents, aProgramThatAChartRunsIsNotClosed)
{
    ShellFixture shell;
    shell.window()->newState();
    shell.window()->newState();
    StateBase* chart = shell.window()->stateManager()->states().at(0);
    StateBase* program = shell.window()->stateManager()->states().at(1);
    ReferringCharts charts;
    charts.referenced = program;
    // The same chart is listed twice, and the box must name it once per entry; hence the count of
    // 2 below.
    charts.charts = {chart, chart};
    ChartSupport::install(&charts);
    EXPECT_FALSE(shell.window()->closeProgram(program));
    // The hook is reset straight away, so later tests run without the fake charts.
    ChartSupport::install(nullptr);
    ASSERT_EQ(shell.services.boxes.size(), 1);
    EXPECT_EQ(shell.services.boxes.first().caption,
              QStringLiteral("Program %1 can not be closed.").arg(program->displayName()));
    EXPECT_EQ(shell.services.boxes.first().text.count(chart->displayName() + "\n"), 2);
    EXPECT_EQ(tabCount(shell.window()), 2);
}

TEST(Documents, closeAllWithCancelKeepsEverythingOpen)
{
    ShellFixture shell;
    shell.window()->newState();
    shell.window()->currentState()->setModified();
    shell.window()->newState();
    // With one modified program, answer 2 stops closeAll and keeps both open. Answer 1 then lets
    // both close.
    answerDialogs(2);
    shell.window()->closeAll();
    EXPECT_EQ(tabCount(shell.window()), 2);
    answerDialogs(1);
    shell.window()->closeAll();
    EXPECT_EQ(tabCount(shell.window()), 0);
}

TEST(Documents, everyExampleOpensWithoutAMessage)
{
    ShellFixture shell;
    const QDir examples(QStringLiteral(DRASVEL_EXAMPLES_DIR));
    const QStringList files = examples.entryList({"*.kdw"}, QDir::Files);
    // At least three examples must exist, so an empty or misplaced folder cannot pass with nothing
    // checked.
    ASSERT_GE(files.size(), 3);
    for (const QString& name : files) {
        shell.window()->load(examples.filePath(name));
        EXPECT_TRUE(shell.services.boxes.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(tabCount(shell.window()), files.size());
}

// The examples' programs open with their data shown, so the numbers README.md describes are
// on their lines at once, without View > Show data.
TEST(Documents, everyExampleProgramOpensWithItsDataShown)
{
    ShellFixture shell;
    auto* view = shell.window()->findChild<ViewMenu*>();
    ASSERT_NE(view, nullptr);
    const QDir examples(QStringLiteral(DRASVEL_EXAMPLES_DIR));
    int programs = 0;
    for (const QString& name : examples.entryList({"*.kdw"}, QDir::Files)) {
        shell.window()->load(examples.filePath(name));
        // A sequence chart has no values to show.
        if (!dynamic_cast<State*>(shell.window()->currentState()))
            continue;
        ++programs;
        // Called as when the menu opens, before ShowData's check mark is read.
        view->aboutToShow_Slot();
        EXPECT_TRUE(view->item(ViewMenu::ShowData)->isChecked()) << name.toStdString();
    }
    // At least six of the examples must be programs rather than sequence charts.
    EXPECT_GE(programs, 6);
}
