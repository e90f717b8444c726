#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens the files that users name (workspace files, settings, the files blocks use), so
// that no name can hang the program: the open never waits (a FIFO without a partner), and
// only the kinds of file meant are accepted (never a folder or a device, which could block
// a read, never end or never end a line). Saves, which rename a new file over the name,
// replace only regular files.
namespace FileOpening {

enum class Kinds { RegularOnly, RegularOrFifo };

// Workspace documents and settings larger than this are refused before anything is read.
// A parsed document takes about twenty times its size in memory, and its load time grows
// with it; a program of 10,000 blocks is 3 to 5 MiB.
constexpr qint64 documentSizeLimit = qint64(16) << 20;

// Pictures that blocks show are read on the GUI thread: larger files are refused before
// anything is read, far beyond any picture a block's window shows.
constexpr qint64 pictureSizeLimit = qint64(32) << 20;

// Reads of a FIFO opened here never wait either: without data they return nothing.
bool openForReading(QFile& file, const QString& name, Kinds kinds);
// Creates or empties a regular file; a FIFO opens only while a reader holds it.
bool openForWriting(QFile& file, const QString& name, Kinds kinds);
// Whether a save may put a new file in the place of `name`: nothing is there yet, or a
// regular file, links followed. Otherwise `reason` says why, as the readers say it.
bool mayReplace(const QString& name, QString& reason);
// The whole content of a regular file of at most `limit` bytes; empty for any other name.
QByteArray regularFileContent(const QString& name, qint64 limit);
// The whole content of the regular file `name` when it has at most `limit` bytes. On
// failure `content` is empty and `reason` says why, in words for the user (without the
// file's name): the system's message, not a regular file, or too large.
bool readRegularFile(const QString& name, qint64 limit, QByteArray& content, QString& reason);
// A reason given above while no catalogue was installed (the settings, which name the
// language, are read before it is), in the language installed now: this file's own reasons
// and the system's that Qt translates (a file without permission, for one); the system's
// other messages stay as the system gave them.
QString reasonInInterfaceLanguage(const QString& untranslatedReason);

} // namespace FileOpening
