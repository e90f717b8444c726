#include "app/core/CommandLine.h"

#include "DrasvelVersion.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {
const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and end."));
const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and end."));

// Read before the application object exists, which is why the texts are not translated.
void describe(QCommandLineParser& parser)
{
    // Qt's own single-dash options (-platform NAME, -style NAME) stay whole.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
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
    // Options it does not know are Qt's (or mistakes): neither ends the start.
    parser.parse(arguments);
    line.help = parser.isSet(helpOption);
    line.version = parser.isSet(versionOption);
    const QStringList positional = parser.positionalArguments();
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

QString CommandLine::missingFileText(const QString& file)
{
    return QStringLiteral("drasvel: %1: no such file; starting without it\n").arg(file);
}
