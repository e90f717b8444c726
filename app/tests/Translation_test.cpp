// The built translation files, the language choice at start, the Languages menu and the
// help pages.
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/QmReader.h"
#include "app/core/Settings.h"
#include "app/core/ShellStartup.h"
#include "app/help/HelpWindow.h"
#include "app/menus/ExtrasMenu.h"
#include "app/window/MainWindow.h"
#include "platform/FileOpening.h"
#include "programs/dialogs/TypedNumber.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>
#include <QUrl>

// languages.qm maps each language code, kept as source text, to its display name. de.qm is only
// checked for one known MainWindow entry.
TEST(QmReader, listsTheLanguagesAndTheGermanMessages)
{
    const QList<QmReader::Message> languages =
        QmReader::readFile(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/languages.qm"));
    ASSERT_EQ(languages.size(), 2);
    QMap<QString, QString> byCode;
    for (const QmReader::Message& message : languages)
        byCode.insert(message.sourceText, message.translation);
    EXPECT_EQ(byCode.value("de"), QStringLiteral("Deutsch"));
    EXPECT_EQ(byCode.value("en"), QStringLiteral("English"));

    const QList<QmReader::Message> german = QmReader::readFile(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm"));
    bool found = false;
    for (const QmReader::Message& message : german)
        found |= message.context == "MainWindow" && message.sourceText == "&File" && message.translation == "&Datei";
    EXPECT_TRUE(found);
}

// Empty data and data that is no catalogue must both give an empty list. The inputs cut every 97
// bytes and the copies with bytes flipped by a fixed mask every 31 bytes from offset 16 are not
// checked, because here read only has to return without crashing.
TEST(QmReader, malformedDataGivesWhatWasReadAndNeverCrashes)
{
    QFile file(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    EXPECT_TRUE(QmReader::read(QByteArray()).isEmpty());
    EXPECT_TRUE(QmReader::read("not a translation file at all").isEmpty());
    for (int cut = 0; cut < good.size(); cut += 97)
        QmReader::read(good.left(cut));
    QByteArray flipped = good;
    for (int i = 16; i < flipped.size(); i += 31) {
        flipped[i] = char(flipped[i] ^ 0x5a);
        QmReader::read(flipped);
    }
}

TEST(LanguageChoice, casesOfLocaleAndSetting)
{
    // chooseLanguage and the Languages menu look for catalogues in translationsDir, so it is
    // pointed at the built files.
    translationsDir = QStringLiteral(DRASVEL_BUILT_TRANSLATIONS);
    const struct
    {
        QString locale;
        QString setting;
        QString loaded;
        QString after;
        bool commaTyped; // the interface reads a typed "2,5" as 2.5
    } cases[] = {
        {"en", "de", "", "de", false}, // an English system loads nothing
        {"de_DE", "en", "", "en", false}, // English on a German desktop reads the point only
        {"de_DE", "", "de_DE", "de_DE", true}, // the locale's file, found by shortening the name
        {"de_DE", "de", "de", "de", true},     {"fr_FR", "", "", "en", false}, // no French file: English
        {"de_DE", "xx", "", "en", false},
    };
    for (const auto& c : cases) {
        // The global language is both input and output: the stored setting before chooseLanguage
        // runs and the chosen language after it.
        language = c.setting;
        QTranslator translator;
        // The result names the catalogue that was loaded, or is empty when nothing was loaded, as
        // for English and for a missing French or unknown code. In those cases the setting falls
        // back to en.
        EXPECT_EQ(ShellStartup::chooseLanguage(c.locale, translator), c.loaded) << c.locale.toStdString();
        EXPECT_EQ(language, c.after) << c.locale.toStdString();
        // The catalogue is installed only when one was loaded, so typedNumber reads a comma only
        // in the German cases. An unreadable "2,5" gives 0, while "2.5" is read in every case.
        if (!c.loaded.isEmpty())
            QCoreApplication::installTranslator(&translator);
        bool comma = false;
        const float typed = typedNumber(QStringLiteral("2,5"), &comma);
        EXPECT_EQ(comma, c.commaTyped) << c.locale.toStdString() << " " << c.setting.toStdString();
        EXPECT_EQ(typed, c.commaTyped ? 2.5f : 0.0f);
        EXPECT_EQ(typedNumber(QStringLiteral("2.5"), nullptr), 2.5f);
        // Removed before the translator leaves scope, so the next case starts with no catalogue
        // installed.
        QCoreApplication::removeTranslator(&translator);
    }
    // Cleared so that later tests start without a stored language.
    language.clear();
}

TEST(LanguageChoice, theLanguagesMenuStoresACodeWithATranslationFile)
{
    ShellFixture shell;
    translationsDir = QStringLiteral(DRASVEL_BUILT_TRANSLATIONS);
    ExtrasMenu menu(shell.window());
    ASSERT_NE(menu.languagesMenu(), nullptr);
    const QList<QAction*> entries = menu.languageGroup()->actions();
    // Exactly two entries, matching the two codes that languages.qm holds.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Deutsch")); // sorted by display name
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("English"));
    // Triggering an entry stores its code at once and announces a restart. The box is English
    // because no catalogue is installed in this test.
    entries.at(0)->trigger();
    EXPECT_EQ(language, QStringLiteral("de"));
    EXPECT_TRUE(shell.services.boxes.last().text.startsWith("Restart"));
    entries.at(1)->trigger();
    EXPECT_EQ(language, QStringLiteral("en"));
    language.clear();
}

TEST(LanguageChoice, theLanguagesMenuMarksTheLanguageOfTheSetting)
{
    ShellFixture shell;
    translationsDir = QStringLiteral(DRASVEL_BUILT_TRANSLATIONS);
    const struct
    {
        QString setting;
        QString marked; // empty: no entry is marked
    } cases[] = {
        {"de_DE", "Deutsch"}, // a German desktop's locale, kept by the first start
        {"de", "Deutsch"},    {"de_AT.UTF-8", "Deutsch"}, {"en", "English"}, {"en_GB", "English"}, {"", ""},
        {"fr", ""}, // no such entry
    };
    for (const auto& c : cases) {
        language = c.setting;
        // Each case builds a new menu so that it reads the setting just assigned. Full locales
        // such as de_DE or de_AT.UTF-8 mark the same entry as de, and a code with no entry marks
        // none.
        ExtrasMenu menu(shell.window());
        const QAction* checked = menu.languageGroup()->checkedAction();
        EXPECT_EQ(checked ? checked->text() : QString(), c.marked) << c.setting.toStdString();
    }
    language.clear();
}

namespace {
// The help window with its whole page in sight, rendered for a look.
void renderHelp(const QString& name)
{
    // The first resize gives the viewport a width. Laying the document out at that width gives its
    // full height, and the second resize fits the whole page plus a 20-pixel margin. Only whether
    // the picture was saved is checked.
    HelpWindow* help = HelpWindow::instance();
    help->resize(760, 600);
    QApplication::processEvents();
    QTextBrowser* browser = help->browser();
    browser->document()->setTextWidth(browser->viewport()->width());
    help->resize(760, int(browser->document()->size().height()) + 20);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR));
    EXPECT_TRUE(help->grab().save(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR "/") + name)) << name.toStdString();
}
} // namespace

// Started as on a German desktop, from a folder beside the built translations and help pages:
// the menu marks German, and after choosing English the help stays German, as the interface
// does, until the restart that the box announces.
TEST(LanguageChoice, theHelpKeepsTheInterfacesLanguageUntilTheRestart)
{
    const QString before = QDir::currentPath();
    // From the built app folder the fixture finds the translations and help pages beside it. The
    // folder is restored at the end and initApplicationDir is called again.
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(DRASVEL_BUILD_DIR "/app")));
    {
        // The settings hold de_DE, so the start loads the German catalogue, as the assertion on
        // "&File" confirms.
        ShellFixture shell("<?xml version=\"1.0\"?>\n<Settings><Language>de_DE</Language></Settings>\n");
        ASSERT_EQ(QCoreApplication::translate("MainWindow", "&File"), QStringLiteral("&Datei"));
        auto* extras = shell.window()->findChild<ExtrasMenu*>();
        ASSERT_NE(extras, nullptr);
        const QAction* marked = extras->languageGroup()->checkedAction();
        EXPECT_EQ(marked ? marked->text() : QString(), QStringLiteral("Deutsch"));
        // English is found by its stored code in the action's data, not by its display text.
        for (QAction* entry : extras->languageGroup()->actions()) {
            if (entry->data().toString() == QLatin1String("en"))
                entry->trigger();
        }
        EXPECT_EQ(language, QStringLiteral("en"));
        ASSERT_FALSE(shell.services.boxes.isEmpty());
        // The box is still German because the installed catalogue only changes after a restart.
        EXPECT_TRUE(shell.services.boxes.last().text.startsWith(QStringLiteral("Starten Sie das Programm neu")));
        // helpContextId picks the help page. Although the setting is now en, the page comes from
        // the German folder, keeping the interface's language.
        helpContextId = 100060;
        shell.window()->help();
        QTextBrowser* browser = HelpWindow::instance()->browser();
        EXPECT_TRUE(browser->source().path().endsWith(QStringLiteral("/doc/de/100060.html")))
            << browser->source().toString().toStdString();
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Konstante")));
        // Context id 0 opens the contents, so the relative getting-started.html resolves beside
        // that German contents page.
        helpContextId = 0;
        shell.window()->help();
        browser->setSource(QUrl(QStringLiteral("getting-started.html")));
        EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("Erste Schritte")));
        renderHelp(QStringLiteral("help-getting-started-de.png"));
        HelpWindow::instance()->close();
    }
    QDir::setCurrent(before);
    initApplicationDir();
}

TEST(Help, pagesByContextIdWithTheContentsAsFallback)
{
    // pageFor builds paths from applicationDir, so it is set beside the built help. Ids 0 and 123
    // fall back to the contents page, and fr, having no folder, falls back to the English page.
    applicationDir = QStringLiteral(DRASVEL_BUILT_HELP "/../app");
    const QString contents = QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/en/index.html"));
    EXPECT_EQ(HelpWindow::pageFor(0, "en"), contents);
    EXPECT_EQ(HelpWindow::pageFor(123, "en"), contents);
    EXPECT_EQ(HelpWindow::pageFor(100060, "en"), QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/en/100060.html")));
    EXPECT_EQ(HelpWindow::pageFor(100060, "de"), QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/de/100060.html")));
    EXPECT_EQ(HelpWindow::pageFor(100060, "fr"), QDir::cleanPath(QStringLiteral(DRASVEL_BUILT_HELP "/en/100060.html")));
    const QString before = QDir::currentPath();
    helpContextId = 100060;
    language = QStringLiteral("de");
    HelpWindow::instance()->showContext(helpContextId, language);
    // The working folder is compared because showContext opens a page by its path.
    EXPECT_EQ(QDir::currentPath(), before); // help never changes the working folder
    EXPECT_TRUE(HelpWindow::instance()->browser()->toPlainText().contains("Konstante"));
    HelpWindow::instance()->close();
    // The globals are reset so that later tests do not inherit German help or a context id.
    language.clear();
    helpContextId = 0;
    initApplicationDir();
}

// With the German catalogue loaded, the reasons why a file cannot be read or replaced are
// German wherever the window shows them, and so is one put in words before the catalogue
// was installed (as the settings' reason at start is), the system's reasons that Qt
// translates among them; the system's other messages stay.
TEST(LanguageChoice, theFileAccessReasonsAreInTheInterfacesLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QTranslator qtGerman;
    // Qt's own German catalogue supplies the system reasons such as "Permission denied". Qt
    // consults the most recently installed translator first, so the program's catalogue, installed
    // after it, takes precedence.
    ASSERT_TRUE(qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(&qtGerman);
    const QString untranslatedTooLarge = QStringLiteral("Larger than 16 MiB");
    const QString untranslatedNotRegular = QStringLiteral("Not a regular file");
    QApplication::installTranslator(&german);
    {
        ShellFixture shell;
        const QString folder = shell.filePath(QStringLiteral("folder.kdw"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString large = shell.filePath(QStringLiteral("large.kdw"));
        QFile largeFile(large);
        // One byte over documentSizeLimit, the smallest size that must be refused as too large.
        ASSERT_TRUE(largeFile.open(QIODevice::WriteOnly) && largeFile.resize(FileOpening::documentSizeLimit + 1));
        // A new document gives saveAs a current state to write.
        shell.window()->newState();
        const struct
        {
            const char* what;
            std::function<void()> show;
            QString reason;
        } cases[] = {
            {"a folder opened", [&] { shell.window()->load(folder); }, "Keine reguläre Datei"},
            {"a file too large opened", [&] { shell.window()->load(large); }, "Größer als 16 MiB"},
            {"a folder saved over",
             [&] {
                 shell.services.fileAnswers = {folder};
                 shell.services.boxAnswers = {QMessageBox::Yes, QMessageBox::No}; // replace it; choose no other
                 shell.window()->saveAs(shell.window()->currentState());
             },
             "Keine reguläre Datei"},
        };
        for (const auto& c : cases) {
            // Cleared for each case, so that last() is the box this case showed.
            shell.services.boxes.clear();
            c.show();
            ASSERT_FALSE(shell.services.boxes.isEmpty()) << c.what;
            EXPECT_TRUE(shell.services.boxes.last().text.contains(c.reason))
                << c.what << ": " << shell.services.boxes.last().text.toStdString();
        }
        // reasonInInterfaceLanguage translates English reasons through the installed catalogues. A
        // reason that neither catalogue knows, such as "Input/output error", comes back unchanged.
        EXPECT_EQ(FileOpening::reasonInInterfaceLanguage(untranslatedNotRegular),
                  QStringLiteral("Keine reguläre Datei"));
        EXPECT_EQ(FileOpening::reasonInInterfaceLanguage(untranslatedTooLarge), QStringLiteral("Größer als 16 MiB"));
        EXPECT_EQ(FileOpening::reasonInInterfaceLanguage(QStringLiteral("Permission denied")),
                  QStringLiteral("Zugriff verweigert"));
        EXPECT_EQ(FileOpening::reasonInInterfaceLanguage(QStringLiteral("Input/output error")),
                  QStringLiteral("Input/output error"));
    }
    // Both catalogues are removed so that later tests run in English.
    QApplication::removeTranslator(&german);
    QApplication::removeTranslator(&qtGerman);
}
