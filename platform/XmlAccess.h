#pragma once

#include "platform/AttributeScan.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

// Our helpers around libxml2, named apart from its own xml* functions.

// Parses XML text from memory as every document here is read: in recovery mode, without
// network access, parser messages kept in the context rather than printed. The text is
// decoded to UTF-8 first (see DocumentDecoding), and libxml2 reads what was decoded. A text
// that would cost the square of its size is refused unparsed, null returned and `refusal`
// saying why in words for the user: attributes past the bound, a document type with an
// internal subset (whose declarations hand elements attributes unseen in their tags), a
// namespace declaration; and a text that cannot be decoded (see DocumentDecoding) or is
// larger in UTF-8 than a file may be. Every start tag libxml2 reads is counted (see AttributeScan);
// the count is exact on a well-formed text whose comments, sections and instructions are
// plain ASCII. A text that libxml2 stops at its length limit is refused after the parse.
xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, QString& refusal,
                          AttributeBound bound = documentAttributeBound);
// Why parseDocumentText refuses the text, in words for the user; empty when it parses it.
QString documentTextRefusal(const QByteArray& text, AttributeBound bound = documentAttributeBound);
// A refusal kept to be put in words later, in the language installed then (the settings
// are read before the user's catalogue is installed).
struct TextRefusal
{
    AttributeScan::Refusal kind = AttributeScan::Refusal::None;
    qsizetype line = 0;
    QByteArray encoding; // as the text names it; put in words only as far as its start
    char32_t unit = 0; // the first byte, or UTF-16 or UCS-4 unit, that `encoding` does not have
    AttributeBound bound = documentAttributeBound;

    bool isEmpty() const { return kind == AttributeScan::Refusal::None; }
    QString inWords() const;
    // A few words for a narrow place such as the status bar, without the line.
    QString briefly() const;
};
xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, TextRefusal& refusal, AttributeBound bound);
// The attributes of the text, counted as the refusal counts them: all, and those of the
// elements named `element`.
struct AttributeCensus
{
    qsizetype all = 0;
    qsizetype ofElement = 0;
};
AttributeCensus countAttributes(const QByteArray& text, QByteArrayView element);
// The text without the first `count` attributes of the elements named `element`, in text
// order; the elements stay, with the rest of their attributes.
QByteArray withoutLeadingAttributes(const QByteArray& text, QByteArrayView element, qsizetype count);

// The value of the node's attribute of that name, decoded from UTF-8; an empty string
// when the node (or the attribute) is missing.
QString attributeText(xmlNode* node, const char* name);
QString attributeText(xmlNode* node, const QString& name);
// An attribute as a decimal number, blanks around it allowed; 0 when missing or not a number.
unsigned unsignedAttribute(xmlNode* node, const char* name);
int intAttribute(xmlNode* node, const char* name);
// Sets the attribute (replacing one of that name), encoded as UTF-8, without the
// characters XML cannot hold.
void writeAttribute(xmlNode* node, const char* name, const QString& value);
void writeAttribute(xmlNode* node, const char* name, long long value);
// Appends a child element holding the text (escaped on output, without the characters
// XML cannot hold).
xmlNode* addTextElement(xmlNode* parent, const char* name, const QString& text);
// The text without the characters XML 1.0 cannot hold (most control characters, lone
// surrogates, U+FFFE and U+FFFF): a file holding them could not be read again.
QString storableText(const QString& text);
// The first child of the node that is an element of that name; null when none.
xmlNode* childElement(xmlNode* node, const QString& name);
// All text inside the element, decoded from UTF-8; empty for an empty element.
QString elementText(xmlNode* element);
// Appends an empty child element.
xmlNode* addElement(xmlNode* parent, const char* name);
