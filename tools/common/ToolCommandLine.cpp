#include "tools/common/ToolCommandLine.h"

#include "tools/common/ToolMessages.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The argument that brought the unknown option name in: "--name" or "--name=value" (named
// without its value), or a single dash with the name among its letters.
QString typedOption(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1String("--"))) {
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (option.mid(2) == name)
                return option;
        } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && argument.mid(1).contains(name)) {
            return argument;
        }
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
    const QString typed = typedOption(arguments, unknown.constFirst());
    return QString::fromStdString(toolmessages::unknownOption(typed.toStdString()));
}

} // namespace toolcommandline
