#include "tools/common/ToolCommandLine.h"

#include "tools/common/ToolFiles.h"
#include "tools/common/ToolMessages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

namespace {

// Whether the parser took the option of that name, as it was typed, with a value: then the
// argument after "--name" or "-n" is that value, whatever it looks like.
bool tookValue(const QCommandLineParser& parser, const QString& name)
{
    return parser.optionNames().contains(name) && !parser.unknownOptionNames().contains(name)
        && !parser.values(name).isEmpty();
}

// The argument that brought the unknown option name in: "--name" or "--name=value" (named
// without its value), or a single dash with the name among its letters; never an option's value.
QString typedOption(const QCommandLineParser& parser, const QStringList& arguments, const QString& name)
{
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        if (argument == QLatin1String("--"))
            break;
        QString option;
        if (argument.startsWith(QLatin1String("--"))) {
            option = argument.section(QLatin1Char('='), 0, 0).mid(2);
            if (option == name)
                return QStringLiteral("--") + name;
        } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (argument.mid(1).contains(name))
                return argument;
            option = argument.mid(1);
        }
        if (!option.isEmpty() && !argument.contains(QLatin1Char('=')) && tookValue(parser, option))
            ++at; // its value
    }
    return QStringLiteral("--") + name;
}

} // namespace

namespace toolcommandline {

QString helpText(const QCommandLineParser& parser, const QString& name)
{
    const QString usage = QStringLiteral("Usage: ");
    return parser.helpText().replace(usage + QCoreApplication::arguments().value(0), usage + name);
}

QString parseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    const QString typed = typedOption(parser, arguments, unknown.constFirst());
    return QString::fromStdString(toolmessages::unknownOption(typed.toStdString()));
}

FileArgument fileArgument(const QString& typed)
{
    const std::string absolute = toolfiles::absoluteName(QFile::encodeName(typed).toStdString());
    return {typed, QFile::decodeName(absolute.c_str())};
}

} // namespace toolcommandline
