#include "programs/documents/WorkspaceFile.h"

#include "platform/FileOpening.h"
#include "platform/LogCategories.h"
#include "platform/TextExcerpt.h"
#include "platform/XmlAccess.h"
#include "programs/dialogs/TypedNumber.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <libxml/parser.h>

namespace {

QString tooLargeToOpenReason(qsizetype size)
{
    // Rounded up, so that a file a byte too large never shows as the limit itself.
    const double tenths = std::ceil(double(size) * 10.0 / double(1 << 20));
    //: %1: the size the file would have, in MiB %2: the largest size a file may have to be opened
    return QCoreApplication::translate("QObject",
                                       "The file would be %1 MiB, larger than the %2 MiB a file may have to be opened "
                                       "again; fewer blocks or shorter texts make it smaller")
        .arg(interfaceLocale().toString(tenths / 10.0, 'f', 1))
        .arg(FileOpening::documentSizeLimit >> 20);
}

QByteArray dumped(xmlDoc* document, bool indented)
{
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &buffer, &size, "UTF-8", indented ? 1 : 0);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), buffer ? size : 0);
    xmlFree(buffer);
    return bytes;
}

} // namespace

WorkspaceFile::~WorkspaceFile()
{
    clear();
}

void WorkspaceFile::clear()
{
    if (m_document)
        xmlFreeDoc(m_document);
    m_document = nullptr;
    m_errorMessage.clear();
}

bool WorkspaceFile::read(const QString& fileName, const QString& shownName)
{
    clear();
    const QString& shown = shownName.isEmpty() ? fileName : shownName;
    QByteArray bytes;
    QString reason;
    if (!FileOpening::readRegularFile(fileName, FileOpening::documentSizeLimit, bytes, reason)) {
        m_errorMessage = readFailureMessage(shown, reason);
        return false;
    }
    if (parse(bytes, reason, documentAttributeBound))
        return true;
    if (!reason.isEmpty())
        m_errorMessage = readFailureMessage(shown, reason);
    return false;
}

bool WorkspaceFile::parse(const QByteArray& bytes)
{
    return parse(bytes, documentAttributeBound);
}

bool WorkspaceFile::parse(const QByteArray& bytes, AttributeBound bound)
{
    QString refusal;
    if (parse(bytes, refusal, bound))
        return true;
    if (!refusal.isEmpty())
        m_errorMessage = refusal;
    return false;
}

bool WorkspaceFile::parse(const QByteArray& bytes, QString& refusal, AttributeBound bound)
{
    clear();
    refusal.clear();
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        m_errorMessage = QCoreApplication::translate("QObject", "Could not load file!");
        return false;
    }
    m_document = parseDocumentText(context, bytes, refusal, bound);
    const xmlError& lastError = context->lastError;
    if (!m_document) {
        m_errorMessage = QCoreApplication::translate("QObject", "Could not load file!");
    } else if (lastError.level != XML_ERR_NONE) {
        m_errorMessage = parserMessage(context);
        xmlFreeDoc(m_document);
        m_document = nullptr;
    } else if (!xmlDocGetRootElement(m_document)) {
        m_errorMessage = QCoreApplication::translate("QObject", "Could not load file!");
        xmlFreeDoc(m_document);
        m_document = nullptr;
    }
    xmlFreeParserCtxt(context);
    return m_document != nullptr;
}

xmlNode* WorkspaceFile::root() const
{
    return m_document ? xmlDocGetRootElement(m_document) : nullptr;
}

QString WorkspaceFile::type() const
{
    return attributeText(root(), QStringLiteral("type"));
}

QByteArray WorkspaceFile::serialize(xmlDoc* document)
{
    QByteArray bytes = dumped(document, true);
    // Indentation takes a sixth of a program's text and more: without it, a program of
    // that many more blocks is still written in a size that opens again.
    if (bytes.size() > FileOpening::documentSizeLimit) {
        bytes = QByteArray(); // not held beside the second text
        bytes = dumped(document, false);
    }
    return bytes;
}

bool WorkspaceFile::write(xmlDoc* document, const QString& fileName, QString& reason, AttributeBound bound)
{
    return writeText(serialize(document), fileName, reason, bound);
}

bool WorkspaceFile::writeText(const QByteArray& bytes, const QString& fileName, QString& reason, AttributeBound bound)
{
    reason.clear();
    if (bytes.isEmpty()) {
        reason = qt_error_string(ENOMEM);
        return false;
    }
    // What a save writes must open again: a save adds attributes and indentation to what was
    // read, and an element may hold more attributes than a read takes.
    if (bytes.size() > FileOpening::documentSizeLimit) {
        reason = tooLargeToOpenReason(bytes.size());
        qCDebug(lcFiles) << "not written:" << fileName << "would take" << bytes.size() << "bytes";
        return false;
    }
    // Read back as a read reads it: libxml2 also refuses a text past ten million bytes when it
    // takes it in pieces (at a character beyond ASCII or an escape), which only a read tells.
    WorkspaceFile readBack;
    if (!readBack.parse(bytes, bound)) {
        reason = readBack.errorMessage();
        qCDebug(lcFiles) << "not written:" << fileName << "would not open again:" << reason;
        return false;
    }
    readBack.clear(); // not held while the file is written
    // The new file would be renamed over a device, a FIFO or a folder; as root even over
    // a device such as /dev/zero that a link leads to.
    if (!FileOpening::mayReplace(fileName, reason))
        return false;
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (disk full, file size limit) shows here: a
    // buffered flush can drop it silently and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        qCDebug(lcFiles) << "cannot write" << fileName << ":" << reason;
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 chunk = file.write(bytes.constData() + written, bytes.size() - written);
        if (chunk <= 0) {
            reason = file.errorString();
            qCDebug(lcFiles) << "writing" << fileName << "failed:" << reason;
            file.cancelWriting();
            return false;
        }
        written += chunk;
    }
    // Looked at again: the name may have changed while the file was written.
    if (!FileOpening::mayReplace(fileName, reason)) {
        file.cancelWriting();
        return false;
    }
    if (file.commit())
        return true;
    reason = file.errorString();
    return false;
}

QString WorkspaceFile::notLoadedMessage(const QString& fileName)
{
    //: %1:filename
    return QCoreApplication::translate("QObject", "The file %1 could not be loaded.").arg(fileName);
}

QString WorkspaceFile::parserMessage(xmlParserCtxt* context)
{
    const char* message = context->lastError.message;
    // No name holds a blank: every word longer than an excerpt is one quoted from the text.
    QStringList words = QString::fromUtf8(message ? message : "").trimmed().split(QLatin1Char(' '));
    for (QString& word : words)
        word = textExcerpt(word);
    return words.join(QLatin1Char(' '));
}

QString WorkspaceFile::readFailureMessage(const QString& fileName, const QString& reason)
{
    return QCoreApplication::translate("QObject", "Could not read file!")
        + QStringLiteral("\n%1: %2").arg(fileName, reason);
}
