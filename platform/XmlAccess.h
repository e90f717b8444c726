#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

// Our helpers around libxml2, named apart from its own xml* functions.

// The most attributes an element may have in a text read here. libxml2 compares each
// attribute of an element with every one before it, so an element costs the square of its
// attributes (40,000 of them take seconds); the elements written here have a dozen at most,
// the settings' address history one per address.
constexpr int maximumAttributes = 256;

// Parses XML text from memory as every document here is read: in recovery mode, without
// network access, parser messages kept in the context rather than printed. A text that
// would cost the square of its size is refused unparsed, null returned and `refusal` saying
// why in words for the user: an element with more than maximumAttributes attributes, a
// document type declaring attributes or entities (which hand elements attributes unseen in
// their tags), or an encoding other than UTF-8, ASCII or ISO 8859, in which they cannot be
// counted. The count is exact on a well-formed text and never lower on another one, whose
// parse draws a message anyway.
xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, QString& refusal);
// Why parseDocumentText refuses the text, in words for the user; empty when it parses it.
QString documentTextRefusal(const QByteArray& text);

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
