/*
 * Checks the hand-written help sources of each language and the pages helpgen writes from them.
 * Some tests read the source folders through HelpTexts directly. Others run helpgen into a fresh
 * temporary folder per language through writePages and read the written HTML back with regular
 * expressions. libraryNames gathers the names the library shows from the written pages, and the
 * text tests check the names quoted in the sources against those sets. The last test renders pages
 * in a QTextBrowser and saves images of them.
 */
#include "app/core/ChartSupport.h"
#include "app/library/LibraryPages.h"
#include "tools/helpgen/HelpPages.h"
#include "tools/helpgen/HelpTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The order matters, because TheContentsLinkTheGettingStartedPage indexes its titles in parallel
// with this list.
const QStringList languages = {QStringLiteral("en"), QStringLiteral("de")};

QString sourceFolder(const QString& language)
{
    return QStringLiteral(DRASVEL_HELP_SOURCE_DIR "/") + language;
}

QString plainText(QString html)
{
    // Removes anything between angle brackets but leaves entities in place. simplified then
    // collapses whitespace, so word counts and substring checks ignore line breaks.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every kind the block library shows: the blocks of its pages and the sequence-chart elements.
QList<NodeType> libraryKinds()
{
    // Same set and order as main passes to HelpPages::write: the library pages' kinds, then the
    // chart elements, then the program step.
    QList<NodeType> kinds;
    for (const LibraryPage& libraryPage : libraryPages()) {
        // Each entry is a function that is called to get its NodeType. No translator is installed
        // in this process, so the names come untranslated.
        for (LibraryPage::DescriptorFunction kind : libraryPage.kinds)
            kinds.append(kind());
    }
    kinds.append(ChartSupport::current().chartElementTypes());
    kinds.append(ChartSupport::current().programStepType());
    return kinds;
}

// "One or two paragraphs on what it does, its parameters and its dialog": no stub passes.
constexpr qsizetype fewestWords = 40;

TEST(HelpTexts, EveryKindOfTheLibraryIsExplainedInEveryLanguage)
{
    for (const QString& language : languages) {
        const HelpTexts texts(sourceFolder(language));
        // ASSERT ends the test at once when a language's folder is missing, instead of reporting
        // every kind.
        ASSERT_TRUE(texts.isValid()) << language.toStdString();
        QSet<QString> used;
        for (const NodeType& type : libraryKinds()) {
            const std::string name = language.toStdString() + ": " + HelpPages::variantTitle(type).toStdString()
                + " (maintype " + std::to_string(type.maintype()) + ")";
            const QStringList files = texts.kindFiles(type);
            // Zero or several files make kindText empty, so such a kind also fails the word count
            // below.
            EXPECT_EQ(files.size(), 1) << name;
            const QString text = plainText(texts.kindText(type));
            EXPECT_GE(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), fewestWords) << name;
            // Every matched file is recorded even when the count is wrong, so a duplicate is not
            // reported as unused as well.
            for (const QString& file : files)
                used.insert(file);
        }
        // A text whose maintype names no kind would never be shown.
        for (const QString& subfolder : {QStringLiteral("blocks/"), QStringLiteral("elements/")}) {
            // Lists every file, whatever its name, so a file whose maintype fits no kind is
            // caught.
            const QStringList all = QDir(sourceFolder(language) + QLatin1Char('/') + subfolder).entryList(QDir::Files);
            for (const QString& file : all)
                EXPECT_TRUE(used.contains(subfolder + file)) << language.toStdString() << ": " << file.toStdString();
        }
    }
}

struct Written
{
    // The folder is removed when Written goes out of scope. err keeps standard error for later
    // checks.
    QTemporaryDir folder;
    QString err;
};

// helpgen run as the build runs it, into a temporary folder.
void writePages(const QString& language, Written& written)
{
    // English pages are written without a catalogue; every other language loads its built .qm
    // file.
    QStringList arguments = {QStringLiteral("--texts"), sourceFolder(language)};
    if (language != QStringLiteral("en"))
        arguments << QStringLiteral("--translation")
                  << QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/") + language + ".qm";
    // The absolute temporary path is the output folder, so no working folder is needed.
    arguments << written.folder.path();
    QProcess process;
    process.start(QStringLiteral(HELPGEN_PATH), arguments);
    // ASSERT inside a void helper only leaves the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(process.waitForFinished(60000));
    written.err = QString::fromUtf8(process.readAllStandardError());
    ASSERT_EQ(process.exitCode(), 0) << language.toStdString() << ": " << written.err.toStdString();
}

TEST(HelpPages, EveryVariantPageCarriesItsKindsTextBesideTheConnections)
{
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        // Any line starting with "helpgen:" counts as a message, so a successful run must also
        // print no warnings.
        EXPECT_FALSE(written.err.contains(QStringLiteral("helpgen:"))) << written.err.toStdString();
        const HelpTexts texts(sourceFolder(language));
        for (const NodeType& type : libraryKinds()) {
            // The source text is compared as raw trimmed HTML, so the page must contain it
            // verbatim.
            const QString text = texts.kindText(type);
            // Subtype indices 0 to subtypeCount-1 are the variants, and each has its own page
            // named by its helpId.
            for (unsigned i = 0; i < type.subtypeCount(); ++i) {
                const NodeType variant = type.withSubtype(static_cast<unsigned short>(i));
                const QString name = HelpPages::pageName(variant.helpId());
                const QString html = readFile(written.folder.filePath(name));
                EXPECT_TRUE(html.contains(text)) << language.toStdString() << ": " << name.toStdString();
                // The connection table is present exactly when the variant has slots.
                EXPECT_EQ(html.contains(QStringLiteral("<table")), variant.slotCount() > 0)
                    << language.toStdString() << ": " << name.toStdString();
            }
        }
    }
}

TEST(HelpPages, TheContentsLinkTheGettingStartedPage)
{
    // Indexed in parallel with languages: English first, then German.
    const QStringList titles = {QStringLiteral("Getting started"), QStringLiteral("Erste Schritte")};
    for (qsizetype i = 0; i < languages.size(); ++i) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(languages.at(i), written));
        const QString contents = readFile(written.folder.filePath(QStringLiteral("index.html")));
        // Both the href and the link text must match exactly, so the title comes from the copied
        // page's title element.
        EXPECT_TRUE(contents.contains(QStringLiteral("<a href=\"getting-started.html\">%1</a>").arg(titles.at(i))))
            << languages.at(i).toStdString();
        const QString page = readFile(written.folder.filePath(QStringLiteral("getting-started.html")));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>%1</title>").arg(titles.at(i))));
        // The copied page must lead back to the contents page.
        EXPECT_TRUE(page.contains(QStringLiteral("href=\"index.html\""))) << "no way back to the contents";
    }
}

// A text of the program's catalogue in a language, as the program shows it.
QString programText(const QString& language, const char* context, const char* source)
{
    // English texts are the catalogue's source strings, so no catalogue is loaded.
    if (language == QStringLiteral("en"))
        return QString::fromUtf8(source);
    QTranslator catalogue;
    // A catalogue that fails to load gives an empty text, so the expected lines built from it
    // cannot match a written page.
    if (!catalogue.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/") + language + QStringLiteral(".qm")))
        return QString();
    const QString text = catalogue.translate(context, source);
    // translate returns empty for an untranslated entry, which then falls back to the source, as
    // the program does.
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

TEST(HelpPages, EveryPageNamesTheLibraryPageThatShowsItsButton)
{
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        const QString label = programText(language, "HelpPages", "Library page");
        const auto expectPage = [&](const NodeType& type, const char* title) {
            // In English, for example, "<p>Library page: Sequence control</p>".
            const QString line = QStringLiteral("<p>%1: %2</p>").arg(label, programText(language, "Library", title));
            for (unsigned i = 0; i < type.subtypeCount(); ++i) {
                const QString name = HelpPages::pageName(type.withSubtype(static_cast<unsigned short>(i)).helpId());
                EXPECT_TRUE(readFile(written.folder.filePath(name)).contains(line))
                    << language.toStdString() << "/" << name.toStdString() << " lacks " << line.toStdString();
            }
        };
        for (const LibraryPage& libraryPage : libraryPages()) {
            for (LibraryPage::DescriptorFunction kind : libraryPage.kinds)
                expectPage(kind(), libraryPage.title);
        }
        // Chart elements are expected on "Sequence control", beside the exit blocks, as write is
        // told to place them.
        for (const NodeType& element : ChartSupport::current().chartElementTypes())
            expectPage(element, "Sequence control");
        // Its buttons are the open programs' own, on a page of their own.
        expectPage(ChartSupport::current().programStepType(), "Programs");
    }
}

// What the library shows in a language, read from the pages written from its descriptors:
// its page titles, the buttons' names (one per variant) and the names of their slots.
struct LibraryNames
{
    // From the h2 headings of the contents page.
    QSet<QString> pages;
    QSet<QString> buttons;
    QSet<QString> slotNames;
};

LibraryNames libraryNames(const QString& language, const Written& written)
{
    LibraryNames names;
    const QString contents = readFile(written.folder.filePath(QStringLiteral("index.html")));
    // On the contents page, each h2 heading is a library page title.
    static const QRegularExpression heading(QStringLiteral("<h2>([^<]*)</h2>"));
    // Only numeric page names are taken, so hand-written pages such as getting-started.html count
    // neither as buttons nor as sources of slot names.
    static const QRegularExpression link(QStringLiteral("<a href=\"(\\d+\\.html)\">([^<]*)</a>"));
    // The first cell of each table row is taken as a slot's name.
    static const QRegularExpression slotRow(QStringLiteral("<tr><td>([^<]*)</td>"));
    for (const QRegularExpressionMatch& match : heading.globalMatch(contents))
        names.pages.insert(match.captured(1));
    const QString programStep = programText(language, "HelpPages", "Program step");
    for (const QRegularExpressionMatch& match : link.globalMatch(contents)) {
        // The program step's link text is the generic label, not a button name, so it is left out;
        // its page is still scanned for slot names.
        if (match.captured(2) != programStep)
            names.buttons.insert(match.captured(2));
        const QString page = readFile(written.folder.filePath(match.captured(1)));
        for (const QRegularExpressionMatch& row : slotRow.globalMatch(page))
            names.slotNames.insert(row.captured(1));
    }
    return names;
}

// A page is headed by the name of the library's button that places its variant, and names its block
// by no other name: the descriptors' own names are replaced by "<button> (<number>)" when a block is
// placed, so the program never shows them.
TEST(HelpPages, EveryPageNamesItsBlockAsTheLibraryShowsIt)
{
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        const LibraryNames names = libraryNames(language, written);
        // Escaped because the translated label is inserted into the pattern as literal text.
        const QRegularExpression blockLine(
            QStringLiteral("<p>%1: ([^<]*)</p>")
                .arg(QRegularExpression::escape(programText(language, "HelpPages", "Block"))));
        static const QRegularExpression heading(QStringLiteral("<h1>([^<]*)</h1>"));
        for (const NodeType& type : libraryKinds()) {
            for (unsigned i = 0; i < type.subtypeCount(); ++i) {
                const NodeType variant = type.withSubtype(static_cast<unsigned short>(i));
                const QString name = HelpPages::pageName(variant.helpId());
                const QString html = readFile(written.folder.filePath(name));
                const std::string where = language.toStdString() + "/" + name.toStdString();
                const QString title = heading.match(html).captured(1);
                // Only English is compared with variantTitle, because the descriptors built in
                // this process are untranslated.
                if (language == QStringLiteral("en")) {
                    EXPECT_EQ(title, HelpPages::variantTitle(variant)) << where;
                }
                // Variants without a subtype name are exempt from the heading check.
                EXPECT_TRUE(variant.subtypeName().isEmpty() || names.buttons.contains(title))
                    << where << ": headed \"" << title.toStdString() << "\"";
                // Every "Block: X" line on the page must name one of the library's buttons.
                for (const QRegularExpressionMatch& match : blockLine.globalMatch(html))
                    EXPECT_TRUE(names.buttons.contains(match.captured(1)))
                        << where << ": \"" << match.captured(1).toStdString() << "\" is no button of the library";
            }
        }
    }
}

// The quotation marks of a language's texts.
QRegularExpression quoted(const QString& language)
{
    // German uses the low and high quotation marks „…“, English plain double quotes. The group
    // takes everything up to the closing mark.
    return QRegularExpression(language == QStringLiteral("de") ? QStringLiteral("\u201e([^\u201c]+)\u201c")
                                                               : QStringLiteral("\"([^\"]+)\""));
}

TEST(HelpTexts, TheGettingStartedPageQuotesOnlyNamesTheProgramShows)
{
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        const LibraryNames names = libraryNames(language, written);
        // Guards against a vacuous pass when no button links were found.
        ASSERT_FALSE(names.buttons.isEmpty());
        // The one dialog text the page quotes: the check box of every block's settings page.
        const QString active = programText(language, "SettingsWidget", "Active");
        // The source page is read, not the written copy, and tags are stripped before quotes are
        // matched.
        const QString text = plainText(readFile(sourceFolder(language) + QStringLiteral("/getting-started.html")));
        for (const QRegularExpressionMatch& match : quoted(language).globalMatch(text)) {
            const QString name = match.captured(1);
            // A quoted name passes if it is a page title, a button, a slot name or the "Active"
            // label.
            EXPECT_TRUE(names.pages.contains(name) || names.buttons.contains(name) || names.slotNames.contains(name)
                        || name == active)
                << language.toStdString() << ": \"" << name.toStdString() << "\" is no name the program shows";
        }
    }
}

// Wherever a text names a library page or a block, it names them as the library shows them.
TEST(HelpTexts, LibraryPagesAndBlocksAreNamedAsTheLibraryShowsThem)
{
    struct Pattern
    {
        QString language;
        const char* expression; // the name is its first group
        bool libraryPage; // else a block or chart element
    };
    // Each pattern applies only to its own language; the loop below skips the others.
    const Pattern patterns[] = {
        {"en", "library page \"([^\"]+)\"", true},
        {"en", "\"([^\"]+)\" (?:block|element)s?\\b", false},
        {"en", "\\b(?:[Aa]n?|[Tt]he|three) ([A-Z]\\w*) blocks?\\b", false},
        {"de", "Bibliotheksseite \u201e([^\u201c]+)\u201c", true},
        {"de", "\u201e([^\u201c]+)\u201c-(?:Baustein|Element)", false},
        {"de", "\\b(\\w+)-Baustein", false},
        // A block's dialog is titled with the block's own name, which starts as its button's.
        {"en", "\"([^\"]+)\" in its dialog's title", false},
        {"de", "\u201e([^\u201c]+)\u201c im Titel seines Dialogs", false},
    };
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        const LibraryNames names = libraryNames(language, written);
        const HelpTexts texts(sourceFolder(language));
        QStringList files = {QStringLiteral("getting-started.html")};
        // Kinds that share a maintype return the same file, hence the removal of duplicates below.
        for (const NodeType& type : libraryKinds())
            files += texts.kindFiles(type);
        files.removeDuplicates();
        for (const QString& file : files) {
            const QString text = plainText(readFile(sourceFolder(language) + QLatin1Char('/') + file));
            for (const Pattern& pattern : patterns) {
                if (pattern.language != language)
                    continue;
                // Built for each file and pattern. Unicode properties let \w and \b cover German
                // umlauts.
                const QRegularExpression expression(QString::fromUtf8(pattern.expression),
                                                    QRegularExpression::UseUnicodePropertiesOption);
                for (const QRegularExpressionMatch& match : expression.globalMatch(text)) {
                    const QString name = match.captured(1);
                    EXPECT_TRUE(pattern.libraryPage ? names.pages.contains(name) : names.buttons.contains(name))
                        << language.toStdString() << "/" << file.toStdString() << ": \"" << name.toStdString()
                        << "\" is no " << (pattern.libraryPage ? "page" : "button") << " of the library";
                }
            }
        }
    }
}

// The help window shows the pages in a QTextBrowser: each one is rendered as it shows them, into
// <build>/help-renderings for a look, and its text must come through the browser's HTML reading.
TEST(HelpPages, TheHelpBrowserShowsTheWrittenPages)
{
    const QString renderings = QStringLiteral(DRASVEL_TEST_OUTPUT_DIR);
    // mkpath creates the folder when needed and also succeeds when it already exists.
    ASSERT_TRUE(QDir().mkpath(renderings));
    for (const QString& language : languages) {
        Written written;
        ASSERT_NO_FATAL_FAILURE(writePages(language, written));
        const HelpTexts texts(sourceFolder(language));
        // The contents, the first steps and a block page with variants, texts and connections.
        const QStringList names = {QStringLiteral("index.html"), QStringLiteral("getting-started.html"),
                                   QStringLiteral("100050.html")};
        for (const QString& name : names) {
            QTextBrowser browser;
            // A fixed width gives the rendering a fixed layout.
            browser.resize(700, 600);
            browser.setSource(QUrl::fromLocalFile(written.folder.filePath(name)));
            const QString shown = browser.toPlainText().simplified();
            const QString html = readFile(written.folder.filePath(name));
            // For the block page, the expected text is the kind text of the first library page's
            // first kind. For the other pages, it is the written HTML after the body tag with the
            // tags stripped.
            const QString expected = name == QStringLiteral("100050.html")
                ? plainText(texts.kindText(libraryPages().first().kinds.first()()))
                : plainText(html.section(QStringLiteral("<body>"), 1));
            // Only the first 200 characters of the expected text have to appear in what the
            // browser shows.
            EXPECT_TRUE(shown.contains(expected.left(200)))
                << language.toStdString() << "/" << name.toStdString() << ": " << shown.left(300).toStdString();
            // The document is laid out at the viewport's width, and the browser is then made 20
            // pixels taller than the document, so the grab holds the whole page.
            browser.document()->setTextWidth(browser.viewport()->width());
            browser.resize(700, int(browser.document()->size().height()) + 20);
            // Saved as language-basename.png, for example "de-index.png".
            browser.grab().save(renderings
                                + QStringLiteral("/%1-%2.png").arg(language, name.section(QLatin1Char('.'), 0, 0)));
        }
    }
}

} // namespace
