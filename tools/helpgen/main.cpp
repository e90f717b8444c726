// Writes the help pages of every block kind:
// helpgen [--texts FOLDER] [--translation FILE.qm] OUTPUT_FOLDER
#include "DrasvelVersion.h"
#include "app/core/ChartSupport.h"
#include "programs/model/NodeType.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/helpgen/HelpPages.h"
#include "tools/helpgen/HelpTexts.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTranslator>

#include <cstdio>

int main(int argc, char** argv)
{
    // Block descriptors paint their icons, which needs a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the parser, because QCoreApplication::arguments needs the application object.
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("helpgen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DRASVEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the help pages of the block library (a contents page and one page per block "
                       "variant) into OUTPUT_FOLDER."));
    // Help and version are plain options, so the code below decides what they print, and both
    // return 0 before any folder is checked.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Shows this help and exits."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Shows the version and exits."));
    parser.addOptions({helpOption, versionOption});
    const QCommandLineOption textsOption(
        QStringLiteral("texts"),
        QStringLiteral("Merges the hand-written texts of FOLDER into the pages: blocks/<maintype>-*.html per block "
                       "kind, elements/<maintype>-*.html per kind of sequence-chart element, and every other file of "
                       "FOLDER copied beside the pages (its .html pages listed first "
                       "on the contents page)."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption translationOption(
        QStringLiteral("translation"),
        QStringLiteral("Writes the generated parts of the pages in the language of the program catalogue FILE.qm."),
        QStringLiteral("FILE.qm"));
    parser.addOption(textsOption);
    parser.addOption(translationOption);
    parser.addPositionalArgument(QStringLiteral("OUTPUT_FOLDER"), QStringLiteral("Where the pages are written."));
    // Built once before parsing. The same text goes to standard output for --help and to standard
    // error after a usage error.
    const QString help = toolcommandline::helpText(parser, QStringLiteral("helpgen"));
    // parse rather than process, so a bad command line is reported here with exit code 2 instead
    // of the parser ending the program itself.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Only honoured after a successful parse. When both flags are given, help wins over version.
    if (parsed && parser.isSet(helpOption)) {
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parsed && parser.isSet(versionOption)) {
        std::puts("helpgen " DRASVEL_VERSION);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // Usage errors exit with 2 and append the usage text; the tests expect usage on stderr for
    // exactly these cases.
    if (!parsed || positional.size() != 1) {
        // The reasons are checked in order: parse failure first, then no output folder, then more
        // than one.
        const QString error = !parsed ? toolcommandline::parseError(parser, QCoreApplication::arguments().mid(1))
            : positional.isEmpty()    ? QStringLiteral("no output folder given")
                                      : QStringLiteral("more than one output folder given");
        std::fprintf(stderr, "helpgen: %s\n%s", qPrintable(error), qPrintable(help));
        return 2;
    }
    // Read and written under their absolute names, as every tool takes the names it is given.
    const toolcommandline::FileArgument catalogue = toolcommandline::fileArgument(parser.value(translationOption));
    const toolcommandline::FileArgument textsFolder = toolcommandline::fileArgument(parser.value(textsOption));
    const toolcommandline::FileArgument outputFolder = toolcommandline::fileArgument(positional.first());
    // Installed before any descriptor is built, so the block names come translated.
    QTranslator translator;
    // A catalogue that fails to load stops the run with 1 before anything is written, so the
    // working folder stays untouched.
    if (parser.isSet(translationOption)) {
        if (!translator.load(catalogue.absolute)) {
            std::fprintf(stderr, "helpgen: cannot load %s\n", qPrintable(catalogue.typed));
            return 1;
        }
        // The translator is a local of main, so it stays installed for the whole run.
        QCoreApplication::installTranslator(&translator);
    }
    // Without --texts this stays default-constructed, and the pages carry only what the
    // descriptors say.
    HelpTexts texts;
    if (parser.isSet(textsOption)) {
        texts = HelpTexts(textsFolder.absolute, textsFolder.typed);
        // Checked only when --texts was given, because a default HelpTexts is never valid.
        if (!texts.isValid()) {
            std::fprintf(stderr, "helpgen: %s is not a folder of help texts\n", qPrintable(textsFolder.typed));
            return 1;
        }
    }
    HelpPages pages(outputFolder.absolute, texts, outputFolder.typed);
    // The program step goes in as a list of one.
    const bool written = pages.write(libraryPages(), ChartSupport::current().chartElementTypes(),
                                     {ChartSupport::current().programStepType()});
    // A page that cannot be written gives 1, kept apart from the 2 for usage errors.
    return written ? 0 : 1;
}
