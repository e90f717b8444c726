#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The command line of the tools that parse it with Qt (kdwrun, helpgen).
namespace toolcommandline {

// The parser's help with its usage line naming the tool, where Qt names the program as it was
// started, often by its whole path.
QString helpText(const QCommandLineParser& parser, const QString& name);

// Why the parse of the arguments (without the program name) failed; an unknown option is
// named as typed, in the words every tool uses, where Qt drops its dashes.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments);

// A file named on the command line: as typed, which is how messages name it, and made
// absolute by toolfiles::absoluteName, which is how the tool reads or writes it.
struct FileArgument
{
    QString typed;
    QString absolute;
};

// The file argument for that name, taken right after the parse; empty names no file.
FileArgument fileArgument(const QString& typed);

} // namespace toolcommandline
