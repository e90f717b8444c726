#include "app/core/CommandLine.h"

#include "DrasvelVersion.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

namespace {
const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and end."));
const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and end."));

// The options QApplication and its platform plugins take from the command line, known here
// so that they pass while others are refused; not listed in the help.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
          "session", "style", "stylesheet", "qmljsdebugger", "display", "geometry", "title", "icon", "name", "visual"})
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// "/autostrat", "/IP:…": a word that looks like one of the program's own forms but is none.
// A name with a folder in it is a file's.
bool isUnknownForm(const QString& argument)
{
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) < 0
        && !argument.endsWith(QLatin1String(".kdw")) && argument != QLatin1String("/autostart")
        && !argument.startsWith(QLatin1String("/ip:"));
}

// Read before the application object exists, which is why the texts are not translated.
void describe(QCommandLineParser& parser)
{
    // Qt's own single-dash options (-platform NAME, -style NAME) stay whole.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(qtOptions());
    parser.setApplicationDescription(
        QStringLiteral("Builds programs for the robot out of function blocks and runs them."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("FILE.kdw"),
                                 QStringLiteral("A program or sequence chart to open (the last one named)."),
                                 QStringLiteral("[FILE.kdw]"));
    parser.addPositionalArgument(QStringLiteral("/autostart"),
                                 QStringLiteral("With FILE.kdw: start its program once connected to the robot."),
                                 QStringLiteral("[/autostart]"));
    parser.addPositionalArgument(QStringLiteral("/ip:ADDRESS"),
                                 QStringLiteral("With FILE.kdw: connect to the robot at ADDRESS (HOST[:PORT])."),
                                 QStringLiteral("[/ip:ADDRESS]"));
}
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    const auto unknownForm = std::find_if(positional.begin(), positional.end(), isUnknownForm);
    if (unknownForm != positional.end()) {
        line.error = QStringLiteral("Unknown option '%1'.").arg(*unknownForm);
        return line;
    }
    line.help = parser.isSet(helpOption);
    line.version = parser.isSet(versionOption);
    for (const QString& argument : positional) {
        if (argument.endsWith(QLatin1String(".kdw"))) {
            // Kept absolute, so a later change of working folder never moves Save elsewhere.
            const QFileInfo file(argument);
            if (file.exists())
                line.workspaceFile = file.absoluteFilePath();
            else
                line.missingFiles.append(argument);
        } else if (argument == QLatin1String("/autostart")) {
            line.autostart = true;
        } else if (argument.startsWith(QLatin1String("/ip:"))) {
            line.robotAddress = argument.mid(4);
        }
    }
    return line;
}

QString CommandLine::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    // Without an application object Qt cannot name the program.
    return parser.helpText().replace(QLatin1String("<executable_name>"), QLatin1String("drasvel"));
}

QString CommandLine::versionText()
{
    return QStringLiteral("drasvel " DRASVEL_VERSION "\n");
}

QString CommandLine::usageErrorText(const QString& error)
{
    // The help's first line, "Usage: drasvel [options] …".
    return QStringLiteral("drasvel: %1\n%2\n").arg(error, helpText().section(QLatin1Char('\n'), 0, 0));
}

QString CommandLine::missingFileText(const QString& file)
{
    return QStringLiteral("drasvel: %1: no such file; starting without it\n").arg(file);
}
