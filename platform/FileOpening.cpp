#include "platform/FileOpening.h"

#include "platform/LogCategories.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOpening {

namespace {

// The reasons' own texts, kept untranslated as well, so that one put in words before a
// catalogue was installed can be put in the user's language afterwards.
const char* const notRegularText = QT_TRANSLATE_NOOP("FileOpening", "Not a regular file");
const char* const notRegularNorFifoText = QT_TRANSLATE_NOOP("FileOpening", "Neither a regular file nor a FIFO");
//: %1: the largest size accepted, in MiB
const char* const tooLargeText = QT_TRANSLATE_NOOP("FileOpening", "Larger than %1 MiB");

bool accepted(mode_t mode, Kinds kinds)
{
    return S_ISREG(mode) || (kinds == Kinds::RegularOrFifo && S_ISFIFO(mode));
}

QString notAcceptedReason(Kinds kinds)
{
    return QCoreApplication::translate("FileOpening",
                                       kinds == Kinds::RegularOnly ? notRegularText : notRegularNorFifoText);
}

// Looked at before the open, so that no device is opened at all, and again on the
// open descriptor, in case the name changed meanwhile. On success `status` describes
// the opened file; on failure `reason` says why.
bool openChecked(QFile& file, const QString& name, int flags, QIODevice::OpenMode mode, Kinds kinds,
                 struct stat& status, QString& reason)
{
    file.close();
    if (name.isEmpty()) {
        reason = qt_error_string(ENOENT);
        return false;
    }
    const QByteArray path = QFile::encodeName(name);
    if (::stat(path.constData(), &status) == 0 && !accepted(status.st_mode, kinds)) {
        qCDebug(lcFiles) << name << "is not a kind of file opened here";
        reason = notAcceptedReason(kinds);
        return false;
    }
    const int descriptor = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        reason = qt_error_string(errno);
        return false;
    }
    if (::fstat(descriptor, &status) != 0 || !accepted(status.st_mode, kinds)) {
        reason = notAcceptedReason(kinds);
        ::close(descriptor);
        return false;
    }
    file.setFileName(name);
    if (file.open(descriptor, mode, QFileDevice::AutoCloseHandle))
        return true;
    reason = file.errorString();
    ::close(descriptor);
    return false;
}

QString tooLargeReason(qint64 limit)
{
    return QCoreApplication::translate("FileOpening", tooLargeText).arg(limit >> 20);
}

} // namespace

bool openForReading(QFile& file, const QString& name, Kinds kinds)
{
    struct stat status
    { };
    QString reason;
    return openChecked(file, name, O_RDONLY, QIODevice::ReadOnly, kinds, status, reason);
}

bool openForWriting(QFile& file, const QString& name, Kinds kinds)
{
    struct stat status
    { };
    QString reason;
    return openChecked(file, name, O_WRONLY | O_CREAT | O_TRUNC, QIODevice::WriteOnly, kinds, status, reason);
}

bool mayReplace(const QString& name, QString& reason)
{
    if (name.isEmpty()) {
        reason = qt_error_string(ENOENT);
        return false;
    }
    // A name that cannot be looked at is left to the save, which then says why it failed.
    struct stat status
    { };
    if (::stat(QFile::encodeName(name).constData(), &status) != 0 || accepted(status.st_mode, Kinds::RegularOnly))
        return true;
    qCDebug(lcFiles) << name << "is not a regular file: not replaced";
    reason = notAcceptedReason(Kinds::RegularOnly);
    return false;
}

QByteArray regularFileContent(const QString& name, qint64 limit)
{
    QByteArray content;
    QString reason;
    if (!readRegularFile(name, limit, content, reason))
        qCDebug(lcFiles) << "not read:" << name << ":" << reason;
    return content;
}

bool readRegularFile(const QString& name, qint64 limit, QByteArray& content, QString& reason)
{
    content.clear();
    QFile file;
    struct stat status
    { };
    if (!openChecked(file, name, O_RDONLY, QIODevice::ReadOnly | QIODevice::Unbuffered, Kinds::RegularOnly, status,
                     reason))
        return false;
    if (status.st_size > limit) {
        reason = tooLargeReason(limit);
        return false;
    }
    // In pieces, so that a file growing while it is read (or a system file that gives
    // more than its stated size) still stops at the limit.
    content.reserve(qsizetype(status.st_size));
    char piece[1 << 16];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got == 0)
            return true;
        if (got < 0) {
            reason = file.errorString();
            break;
        }
        if (content.size() + got > limit) {
            reason = tooLargeReason(limit);
            break;
        }
        content.append(piece, qsizetype(got));
    }
    content.clear();
    return false;
}

QString reasonInInterfaceLanguage(const QString& untranslatedReason)
{
    for (const char* text : {notRegularText, notRegularNorFifoText}) {
        if (untranslatedReason == QLatin1String(text))
            return QCoreApplication::translate("FileOpening", text);
    }
    // The system's reasons that Qt puts in words itself (qt_error_string), in Qt's catalogue.
    for (const char* text :
         {"Permission denied", "Too many open files", "No such file or directory", "No space left on device"}) {
        if (untranslatedReason == QLatin1String(text))
            return QCoreApplication::translate("QIODevice", text);
    }
    const QString tooLarge = QString::fromLatin1(tooLargeText);
    const qsizetype number = tooLarge.indexOf(QLatin1String("%1"));
    const QStringView before = QStringView(tooLarge).first(number);
    const QStringView after = QStringView(tooLarge).mid(number + 2);
    if (untranslatedReason.startsWith(before) && untranslatedReason.endsWith(after)) {
        bool isNumber = false;
        const qint64 mebibytes = QStringView(untranslatedReason)
                                     .mid(before.size(), untranslatedReason.size() - before.size() - after.size())
                                     .toLongLong(&isNumber);
        if (isNumber)
            return tooLargeReason(mebibytes << 20);
    }
    return untranslatedReason;
}

} // namespace FileOpening
