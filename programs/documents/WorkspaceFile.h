#pragma once

#include "platform/AttributeScan.h"
#include "platform/XmlForward.h"

#include <QString>

// A parsed workspace file (one "model" element) and the writing of documents.
// Reading is from memory in recovery mode; a file that is unreadable, unparsable, draws
// any parser message or would take the square of its size to parse is refused with the
// message the shell shows for it. Only a regular file of a sane size is read: a FIFO, a
// device or a folder is refused unopened.
class WorkspaceFile
{
public:
    WorkspaceFile() = default;
    ~WorkspaceFile();
    WorkspaceFile(const WorkspaceFile&) = delete;
    WorkspaceFile& operator=(const WorkspaceFile&) = delete;

    // Messages name the file as shownName when one is given (a tool names it as typed while it
    // reads it under its absolute name; a name read from another file is shown by its start),
    // else as fileName.
    bool read(const QString& fileName, const QString& shownName = QString());
    bool parse(const QByteArray& bytes);
    // With the attributes a reader of another kind of file takes.
    bool parse(const QByteArray& bytes, AttributeBound bound);
    xmlNode* root() const;
    // The root's "type": "state" or "statechart" for a workspace document.
    QString type() const;
    QString errorMessage() const { return m_errorMessage; }

    // Writes the document in UTF-8 through a new file renamed over the old one: indented,
    // or without indentation when only that fits the size read() accepts
    // (FileOpening::documentSizeLimit). Only a regular file is replaced, links followed,
    // and only with a text that read() accepts again, with the attributes its reader
    // takes (`bound`): the text is parsed as a read parses it before it is written. On
    // failure the old file is untouched, false is returned and `reason` says why, in words
    // for the user (without the file's name), a read's reason where the text would not
    // open again.
    static bool write(xmlDoc* document, const QString& fileName, QString& reason,
                      AttributeBound bound = documentAttributeBound);
    // The same for the text serialize() gave, so that the document need not be held beside
    // the tree its read-back builds.
    static bool writeText(const QByteArray& bytes, const QString& fileName, QString& reason,
                          AttributeBound bound = documentAttributeBound);
    // The document in the exact bytes write() would store.
    static QByteArray serialize(xmlDoc* document);
    // What the shell shows when a file cannot be turned into a document.
    static QString notLoadedMessage(const QString& fileName);
    // What the shell shows when a file cannot be read at all: the file's name and why.
    static QString readFailureMessage(const QString& fileName, const QString& reason);
    // libxml2's last message on a parse, with each name it quotes from the text cut to its
    // start: it quotes element, attribute and entity names of up to 50,000 characters.
    static QString parserMessage(xmlParserCtxt* context);

private:
    void clear();
    // On a text refused unparsed, `refusal` says why (see parseDocumentText).
    bool parse(const QByteArray& bytes, QString& refusal, AttributeBound bound);

    xmlDoc* m_document = nullptr;
    QString m_errorMessage;
};
