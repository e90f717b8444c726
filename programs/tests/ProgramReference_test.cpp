// How a chart's program elements find their programs: open documents, the relative and
// the absolute path, and the questions the user answers (here: a script).

#include "programs/tests/chart_helper.h"

#include "platform/TextExcerpt.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"
#include "programs/tests/special_files_helper.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

// Fixture with a temporary folder that holds progs/p.kdw, a program file, and an empty charts
// folder. Each test writes charts/c.kdw there, so the relative paths stored in the chart resolve
// from charts/.
class ChartReference : public ChartTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because both folders are made inside its temporary folder.
        ChartTest::SetUp();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("progs")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("charts")));
        ASSERT_TRUE(writeFile(programFile(), chartfile::program(3, 1)));
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString programFile() const { return path(QStringLiteral("progs/p.kdw")); }
    // The main window's warning about the chart itself.
    QString chartNotLoaded() const
    {
        // Every case in which the chart fails to load ends with this box, after any boxes about
        // its references.
        return QStringLiteral("Drasvel|The file %1 could not be loaded.").arg(path(QStringLiteral("charts/c.kdw")));
    }

    // A folder whose path comes near the longest a file's path may have (4,096 bytes).
    QString deepFolder() const
    {
        // Fifteen segments of one slash and 250 letters each add 3,765 characters to the temporary
        // folder's path.
        QString deep = folder.path();
        for (int i = 0; i < 15; ++i)
            deep += QLatin1Char('/') + QString(250, QLatin1Char('d'));
        EXPECT_TRUE(QDir().mkpath(deep));
        return deep;
    }

    // Returns null when the file cannot be read. Otherwise it returns whatever the shell's
    // loadModel gives for the parsed root, which may also be null.
    StateBase* open(const QString& fileName)
    {
        WorkspaceFile file;
        if (!file.read(fileName))
            return nullptr;
        return ShellServices::current().loadModel(manager, fileName, file.root(), fileName);
    }

    // A chart "charts/c.kdw" with one program element per pair of (absolute, relative).
    StateChart* chartWith(const QList<QPair<QString, QString>>& references)
    {
        QString body = chartfile::start(1, 30, 60);
        // Id 1 goes to the start element, so program elements take ids from 2 on and are placed 60
        // units apart downwards: 120, 180 and so on.
        unsigned id = 2;
        for (const auto& reference : references) {
            body += chartfile::stateblock(id, 120, 60 * int(id), reference.first, reference.second);
            ++id;
        }
        const QString fileName = path(QStringLiteral("charts/c.kdw"));
        EXPECT_TRUE(writeFile(fileName, chartfile::chart(body)));
        // A failed load yields null, which the cast passes through unchanged.
        return static_cast<StateChart*>(open(fileName));
    }
};

TEST_F(ChartReference, TheRelativePathComesBeforeTheAbsoluteOne)
{
    struct Case
    {
        const char* name;
        QString absolute;
        QString relative;
    };
    // In each case one path reaches progs/p.kdw, either the relative one from charts/ or the
    // absolute one, while the other leads nowhere or to the same file.
    const Case cases[] = {
        {"moved together", QStringLiteral("/nowhere/old/p.kdw"), QStringLiteral("../progs/p.kdw")},
        {"chart moved alone", programFile(), QStringLiteral("../old/p.kdw")},
        {"both valid", programFile(), QStringLiteral("../progs/p.kdw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateChart* chart = chartWith({{c.absolute, c.relative}});
        // On failure the recorded boxes are printed to show which message was raised.
        ASSERT_TRUE(chart) << shell.boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shell.boxes.isEmpty());
        ASSERT_EQ(chart->referencedStates().size(), 1);
        EXPECT_EQ(chart->referencedStates().first()->fileName(), programFile());
        // Each case rewrites and reopens the same charts/c.kdw, so the fixture's teardown runs
        // between cases and the recorded boxes are cleared.
        TearDown();
        shell.boxes.clear();
    }
}

TEST_F(ChartReference, AnOpenProgramIsSharedByEveryElementReferringToIt)
{
    StateBase* program = open(programFile());
    ASSERT_TRUE(program);
    // The first element finds the program by its absolute path. The second finds it by an absolute
    // path stored in its relative field, because its absolute field leads nowhere.
    StateChart* chart = chartWith(
        {{programFile(), QStringLiteral("../progs/p.kdw")}, {QStringLiteral("/nowhere/p.kdw"), programFile()}});
    ASSERT_TRUE(chart);
    // Both elements get the very object opened before, and the manager holds only the program and
    // the chart. The program lists the chart once per element.
    EXPECT_EQ(chart->referencedStates(), QList<State*>({static_cast<State*>(program), static_cast<State*>(program)}));
    EXPECT_EQ(manager.states().size(), 2u);
    EXPECT_EQ(static_cast<State*>(program)->referringCharts(), QList<StateChart*>({chart, chart}));
}

TEST_F(ChartReference, FailedReferencesAskForAnotherFile)
{
    const QString question =
        QStringLiteral("Error|Error on loading the state %1:\n%2\nCancel or choose an alternative state.");
    const QString missing = QStringLiteral("/nowhere/p.kdw");
    const QString notFound = QStringLiteral("No such file or directory");
    const QString otherChart = path(QStringLiteral("other.kdw"));
    const QString broken = path(QStringLiteral("progs/broken.kdw"));
    const QString noKind = path(QStringLiteral("progs/unknown.kdw"));
    ASSERT_TRUE(writeFile(otherChart, chartfile::chart(chartfile::start(1, 30, 60))));
    ASSERT_TRUE(writeFile(broken, "<model type=\"state\"><node></model>"));
    // Replacing the maintype attribute gives a file that parses but from which no program is made,
    // as the case of that name expects.
    ASSERT_TRUE(writeFile(noKind, QByteArray(chartfile::program(1, 1)).replace("maintype=\"230\"", "maintype=\"7\"")));
    // An element of more attributes than a read takes: refused unparsed.
    const QString crowded = path(QStringLiteral("progs/crowded.kdw"));
    QByteArray crowdedText = "<model type=\"state\"";
    for (int i = 0; i < 40000; ++i)
        crowdedText += " a" + QByteArray::number(i) + "=\"\"";
    // With 40,000 attributes the element goes past the limit of 256 named in the expected message.
    ASSERT_TRUE(writeFile(crowded, crowdedText + "/>"));
    struct Case
    {
        const char* name;
        QString absolute;
        QString relative;
        // answers are the shell's scripted replies to questions, in order, and files are its
        // replies to file dialogs. With no answer scripted, the question ends cancelled, as the
        // first case shows.
        QList<int> answers;
        QStringList files;
        bool loads;
        QStringList boxes;
    };
    // Answer 1 picks "Alternative state..." and 0 picks Cancel. {1} with no file scripted means
    // the dialog was cancelled. {1, 0} takes the dialog's file, meets a second question about it
    // and cancels. Without an absolute path no question is asked at all.
    const Case cases[] = {
        {"both missing, cancelled",
         missing,
         QStringLiteral("gone.kdw"),
         {},
         {},
         false,
         {question.arg(missing, notFound)}},
        {"both missing, dialog cancelled",
         missing,
         QStringLiteral("gone.kdw"),
         {1},
         {},
         false,
         {question.arg(missing, notFound)}},
        {"both missing, alternative chosen",
         missing,
         QStringLiteral("gone.kdw"),
         {1},
         {programFile()},
         true,
         {question.arg(missing, notFound)}},
        {"alternative is a chart",
         missing,
         QStringLiteral("gone.kdw"),
         {1, 0},
         {otherChart},
         false,
         {question.arg(missing, notFound), question.arg(otherChart, QStringLiteral("File does not contain a state."))}},
        {"element of too many attributes, cancelled",
         crowded,
         QStringLiteral("gone.kdw"),
         {},
         {},
         false,
         {question.arg(crowded,
                       QStringLiteral("Line 1: an element with more than 256 attributes, which no file of "
                                      "this program has"))}},
        {"faulty file, then a good one",
         missing,
         QStringLiteral("../progs/broken.kdw"),
         {1},
         {programFile()},
         true,
         {question.arg(broken, QStringLiteral("Error parsing file.\nError: %1"))}},
        {"program that cannot be made",
         missing,
         QStringLiteral("../progs/unknown.kdw"),
         {},
         {},
         false,
         {QStringLiteral("Drasvel|The file %1 could not be loaded.").arg(noKind),
          question.arg(noKind, QStringLiteral("Error while loading state."))}},
        {"no absolute path",
         QString(),
         QStringLiteral("gone.kdw"),
         {},
         {},
         false,
         {applicationTitle
          + QStringLiteral("|Error loading c.\nThe program file %1 could not be read: %2")
                .arg(path(QStringLiteral("charts/gone.kdw")), notFound)}},
        {"no name at all",
         QString(),
         QString(),
         {},
         {},
         false,
         {applicationTitle + QStringLiteral("|Error loading c.\nEmpty filename found.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.boxes.clear();
        shell.answers = c.answers;
        shell.files = c.files;
        StateChart* chart = chartWith({{c.absolute, c.relative}});
        EXPECT_EQ(bool(chart), c.loads);
        QStringList boxes = c.boxes;
        if (!c.loads)
            boxes << chartNotLoaded();
        // Counts are compared first so the loop never indexes past the shown boxes. On a mismatch
        // all boxes are printed.
        ASSERT_EQ(shell.boxes.size(), boxes.size()) << shell.boxes.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            // A "%1" left in the expected text stands for the parser's own message.
            const QString& expected = boxes.at(i);
            const QString& shown = shell.boxes.at(i);
            // QString::arg with two arguments substitutes in one pass, so a %1 inside a reason
            // survives into the expected text. The shown box must then begin with what precedes it
            // and end with what follows.
            const qsizetype hole = expected.indexOf(QLatin1String("%1"));
            if (hole >= 0) {
                EXPECT_TRUE(shown.startsWith(expected.left(hole)) && shown.endsWith(expected.mid(hole + 2)))
                    << shown.toStdString();
            } else {
                EXPECT_EQ(shown.toStdString(), expected.toStdString());
            }
        }
        // A chart that loaded has its element resolved to the file picked in the dialog,
        // progs/p.kdw.
        if (chart) {
            EXPECT_EQ(chart->referencedStates().first()->fileName(), programFile());
        }
        TearDown();
    }
}

// A path stored in a chart may be of any length, and so may a name the parser quotes from a
// program file: every box names a path only as far as a real one goes (a real one whole), and
// a name only by its start.
TEST_F(ChartReference, TheBoxesNameOnlyTheStartOfWhatTheFilesHold)
{
    // The stored absolute path is 1,000,009 characters long and the relative one a million, so
    // neither may appear whole in a box.
    const QString longAbsolute = QStringLiteral("/nowhere/") + QString(1000000, QLatin1Char('a'));
    const QString longRelative = QString(1000000, QLatin1Char('r'));
    const QByteArray quotedName = "quoted" + QByteArray(45000, 'q');
    const QString quoting = path(QStringLiteral("progs/quoting.kdw"));
    // The entity reference carries a 45,006-character name that the parser quotes in its error.
    // The box must name only its first 30 characters: "quoted" and 24 q's.
    ASSERT_TRUE(writeFile(quoting, "<model type=\"state\">&" + quotedName + ";</model>"));
    const QString deep = deepFolder();
    const QString deepProgram = deep + QStringLiteral("/unknown.kdw");
    ASSERT_TRUE(
        writeFile(deepProgram, QByteArray(chartfile::program(1, 1)).replace("maintype=\"230\"", "maintype=\"7\"")));
    const QString deepChart = deep + QStringLiteral("/other.kdw");
    ASSERT_TRUE(writeFile(deepChart, chartfile::chart(chartfile::start(1, 30, 60))));
    struct Case
    {
        const char* name;
        QString absolute;
        QString relative;
        QString named; // in the first box
    };
    // The relative path is expected as cleanPath builds it from charts/, cut by pathExcerpt. The
    // deep files exist, so their paths are named whole even though they run over 3,700 characters.
    const Case cases[] = {
        {"absolute path", longAbsolute, QStringLiteral("gone.kdw"), pathExcerpt(longAbsolute)},
        {"relative path", QString(), longRelative,
         pathExcerpt(QDir::cleanPath(path(QStringLiteral("charts/")) + longRelative))},
        {"name the parser quotes", QString(), QStringLiteral("../progs/quoting.kdw"),
         QString::fromLatin1(quotedName.first(30))},
        {"program that cannot be made", QString(), deepProgram, deepProgram},
        {"open chart", QString(), deepChart, deepChart},
    };
    // Opening the deep chart first makes a reference to it fail as an open chart rather than as a
    // missing file.
    ASSERT_TRUE(open(deepChart));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.boxes.clear();
        EXPECT_FALSE(chartWith({{c.absolute, c.relative}}));
        ASSERT_FALSE(shell.boxes.isEmpty());
        EXPECT_TRUE(shell.boxes.first().contains(c.named)) << shell.boxes.first().left(300).toStdString();
        // Every box, whatever it quotes, must stay below the excerpt length plus 300 characters.
        for (const QString& box : std::as_const(shell.boxes))
            EXPECT_LT(box.size(), pathExcerptLength + 300) << box.left(300).toStdString();
    }
}

// What the user chose in the file dialog is no file's text: the question names it whole.
TEST_F(ChartReference, AFileTheUserChoseIsNamedWhole)
{
    // The chosen file lies in the deep folder, so its path is about as long as a path may be, yet
    // the second box must quote it in full.
    const QString chosen = deepFolder() + QStringLiteral("/other.kdw");
    ASSERT_TRUE(writeFile(chosen, chartfile::chart(chartfile::start(1, 30, 60))));
    // Answer 1 opens the file dialog, which returns the chart. The question about that choice is
    // then cancelled with 0.
    shell.answers = {1, 0};
    shell.files = {chosen};
    EXPECT_FALSE(chartWith({{QStringLiteral("/nowhere/p.kdw"), QStringLiteral("gone.kdw")}}));
    ASSERT_GE(shell.boxes.size(), 2);
    EXPECT_EQ(
        shell.boxes.at(1).toStdString(),
        QStringLiteral("Error|Error on loading the state %1:\nFile does not contain a state.\nCancel or choose an "
                       "alternative state.")
            .arg(chosen)
            .toStdString());
}

TEST_F(ChartReference, TheQuestionOffersCancelFirstThenTheFileDialogOverTheMainWindow)
{
    shell.answers = {1};
    shell.files = {programFile()};
    // One question and one dialog take place, so exactly one list of choices and one dialog spec
    // are recorded.
    ASSERT_TRUE(chartWith({{QStringLiteral("/nowhere/p.kdw"), QStringLiteral("gone.kdw")}}));
    // The buttons, then the default and the escape button.
    const QList<QStringList> choices = {{QStringLiteral("Cancel"), QStringLiteral("Alternative state..."),
                                         QStringLiteral("Cancel"), QStringLiteral("Cancel")}};
    EXPECT_EQ(shell.choices, choices);
    // No caption and no start folder.
    EXPECT_EQ(shell.fileDialogs, QStringList({QStringLiteral("||*.kdw")}));
    QWidget* window = qobject_cast<QWidget*>(shell.mainWindow());
    ASSERT_TRUE(window);
    // The question and the file dialog both record the main window as their parent.
    EXPECT_EQ(shell.parents, QList<QWidget*>({window, window}));
}

TEST_F(ChartReference, TheChartMessagesShowOverTheMainWindow)
{
    const QString otherChart = path(QStringLiteral("charts/other.kdw"));
    ASSERT_TRUE(writeFile(otherChart, chartfile::chart(chartfile::start(1, 30, 60))));
    ASSERT_TRUE(open(otherChart));
    QWidget* window = qobject_cast<QWidget*>(shell.mainWindow());
    // An open chart under the relative path, then no absolute path at all.
    const QList<QPair<QString, QString>> references[] = {{{programFile(), QStringLiteral("other.kdw")}},
                                                         {{QString(), QStringLiteral("gone.kdw")}}};
    for (const auto& reference : references) {
        shell.boxes.clear();
        shell.parents.clear();
        EXPECT_FALSE(chartWith(reference));
        // The last box is the main window's own warning about the chart.
        ASSERT_EQ(shell.parents.size(), 2);
        // The first box, the one about the reference, must be parented to the main window too.
        EXPECT_EQ(shell.parents.first(), window) << shell.boxes.first().toStdString();
        TearDown();
    }
}

TEST_F(ChartReference, SpecialFilesAreRefusedUnreadWithTheirNameAndWhy)
{
    // make builds the special files in the folder with the .kdw suffix. The watchdog is handed the
    // fifos among them and stays alive for the whole loop.
    const QList<specialfiles::Case> cases = specialfiles::make(folder, QStringLiteral(".kdw"));
    specialfiles::FifoWatchdog watchdog(specialfiles::fifosOf(cases));
    for (const specialfiles::Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored as the absolute path: the question names it.
        shell.boxes.clear();
        EXPECT_FALSE(chartWith({{c.path, QStringLiteral("gone.kdw")}}));
        const QStringList asked = {
            QStringLiteral("Error|Error on loading the state %1:\n%2\nCancel or choose an alternative state.")
                .arg(c.path, c.reason),
            chartNotLoaded(),
        };
        EXPECT_EQ(shell.boxes.join(QLatin1Char('\n')).toStdString(), asked.join(QLatin1Char('\n')).toStdString());
        TearDown();
        // Stored as the relative path, with no absolute one: the chart's message names it.
        shell.boxes.clear();
        EXPECT_FALSE(chartWith({{QString(), c.path}}));
        const QStringList refused = {
            applicationTitle
                + QStringLiteral("|Error loading c.\nThe program file %1 could not be read: %2").arg(c.path, c.reason),
            chartNotLoaded(),
        };
        EXPECT_EQ(shell.boxes.join(QLatin1Char('\n')).toStdString(), refused.join(QLatin1Char('\n')).toStdString());
        TearDown();
    }
}

TEST_F(ChartReference, AReferenceToAnOpenChartIsRefused)
{
    const QString otherChart = path(QStringLiteral("charts/other.kdw"));
    ASSERT_TRUE(writeFile(otherChart, chartfile::chart(chartfile::start(1, 30, 60))));
    ASSERT_TRUE(open(otherChart));
    // The absolute path names a valid program, yet the relative other.kdw, which is the open
    // chart, is what gets the reference refused.
    EXPECT_FALSE(chartWith({{programFile(), QStringLiteral("other.kdw")}}));
    const QStringList expected = {
        applicationTitle
            + QStringLiteral(
                "|Error loading c.\nThe file name other.kdw is referencing a currently opened statechart."),
        chartNotLoaded(),
    };
    EXPECT_EQ(shell.boxes, expected);
}

TEST_F(ChartReference, APastedElementResolvesAgainstItsChartsFolder)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("charts/local.kdw")), chartfile::program(1, 1)));
    StateChart* chart = chartWith({{programFile(), QStringLiteral("../progs/p.kdw")}});
    ASSERT_TRUE(chart);
    // The current folder is moved to progs, which has no local.kdw. The expected charts/local.kdw
    // shows the relative path is resolved from the chart's folder, not the process's.
    QDir::setCurrent(path(QStringLiteral("progs")));
    WorkspaceFile snapshot;
    ASSERT_TRUE(snapshot.parse(chartfile::chart(
        chartfile::stateblock(5, 240, 60, QStringLiteral("/nowhere/local.kdw"), QStringLiteral("local.kdw")))));
    xmlNode* element = snapshot.root()->children;
    // The root's first children may be text nodes such as whitespace, so the loop skips ahead to
    // the first element.
    while (element && element->type != XML_ELEMENT_NODE)
        element = element->next;
    // The block is loaded onto the open chart's canvas. The test owns it and deletes it at the
    // end.
    StateBlock* pasted = StateBlock::load(chart->canvas(), element, chart);
    ASSERT_TRUE(pasted) << shell.boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pasted->state()->fileName(), path(QStringLiteral("charts/local.kdw")));
    delete pasted;
}

} // namespace
