/*
 * Turns the raw argument list into a CommandLine value before the application object exists, and
 * builds the help, version and warning texts. `parse` looks at each argument in turn. It first
 * takes `.kdw` files, `/autostart` and `/ip:` forms, then sorts dash options into help, version,
 * Qt options that take a value (whose separate value is skipped), Qt flag options, and unknown
 * arguments. `helpText` builds a QCommandLineParser only for its formatting; `parse` does not use
 * a parser.
 */
#include "app/core/CommandLine.h"

#include "DrasvelVersion.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {
// These option objects are shared by `describe` and `parse`, so the names shown in the help are
// the ones recognised.
const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and end."));
const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and end."));

// The options QApplication and its platform plugins take from the command line, with one
// dash or two: those that take the next argument (or "=VALUE") as their value, and the others.
constexpr std::array qtValueOptions = {"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "session",
                                       "style",
                                       "stylesheet",
                                       "qmljsdebugger",
                                       "display",
                                       "geometry",
                                       "title",
                                       "icon",
                                       "name",
                                       "visual"};
constexpr std::array qtFlagOptions = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

template <std::size_t n>
bool isOneOf(QStringView name, const std::array<const char*, n>& names)
{
    // The match is exact and case-sensitive against each Latin-1 name.
    return std::any_of(names.begin(), names.end(), [name](const char* known) { return name == QLatin1String(known); });
}

// Read before the application object exists, which is why the texts are not translated.
void describe(QCommandLineParser& parser)
{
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
    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The suffix test is case-sensitive, so `A.KDW` falls through to the option checks and
        // ends among the unknown arguments. With several existing files, the last one wins; a
        // missing one never clears an earlier hit.
        if (argument.endsWith(QLatin1String(".kdw"))) {
            // Kept absolute, so a later change of working folder never moves Save elsewhere.
            const QFileInfo file(argument);
            if (file.exists())
                line.workspaceFile = file.absoluteFilePath();
            else
                line.missingFiles.append(argument);
            continue;
        }
        if (argument == QLatin1String("/autostart")) {
            line.autostart = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("/ip:"))) {
            // `mid(4)` drops the `/ip:` prefix; `/ip:` alone gives an empty address.
            line.robotAddress = argument.mid(4);
            continue;
        }
        // An option, "-name" or "--name", its value perhaps after "=".
        QStringView name(argument);
        if (name.startsWith(QLatin1String("--")))
            name = name.mid(2);
        else if (name.startsWith(QLatin1Char('-')))
            name = name.mid(1);
        else
            name = {};
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool withoutValue = equals < 0;
        // Example: `--style=fusion` gives the name `style=fusion`, equals at 5, and bareName
        // `style`.
        const QStringView bareName = withoutValue ? name : name.first(equals);
        // The help and version options count only without `=`: `--help=x` matches no branch until
        // the last and is listed as unknown.
        if (withoutValue && helpOption.names().contains(bareName))
            line.help = true;
        else if (withoutValue && versionOption.names().contains(bareName))
            line.version = true;
        else if (isOneOf(bareName, qtValueOptions) && (!withoutValue || i + 1 < arguments.size()))
            i += withoutValue ? 1 : 0; // Qt takes the next argument as the value
        else if (!withoutValue || !isOneOf(bareName, qtFlagOptions))
            line.unknownArguments.append(argument);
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
    // DRASVEL_VERSION must be a string literal, since it is joined to the text at compile time.
    return QStringLiteral("drasvel " DRASVEL_VERSION "\n");
}

QString CommandLine::unknownArgumentText(const QString& argument)
{
    return QStringLiteral("drasvel: %1: unknown argument, ignored\n").arg(argument);
}

QString CommandLine::missingFileText(const QString& file)
{
    return QStringLiteral("drasvel: %1: no such file; starting without it\n").arg(file);
}
