#include "platform/XmlAccess.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstring>
#include <libxml/parser.h>

namespace {

const xmlChar* xmlChars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool isStorable(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Why a text is refused before libxml2 parses it.
enum class Refusal { None, Crowded, Declarations, Encoding };

// One pass over the bytes of a text in an ASCII-compatible encoding that counts the
// attributes of each start tag, skipping comments, CDATA sections, processing instructions,
// the document type and quoted values. Each of these ends where libxml2 ends it on a
// well-formed text; on another one it ends no later than libxml2 resumes reading markup
// (at a character XML cannot hold, at a '<' in a value), so no tag libxml2 reads is skipped.
class AttributeScan
{
public:
    explicit AttributeScan(const QByteArray& text) : m_text(text.constData()), m_size(text.size()) { }

    Refusal run();
    // The line the refusal is about, counted from 1.
    qsizetype line() const { return qsizetype(std::count(m_text, m_text + m_stopAt, '\n')) + 1; }

private:
    bool startsWith(qsizetype at, const char* text) const
    {
        const qsizetype length = qsizetype(std::strlen(text));
        return at + length <= m_size && std::memcmp(m_text + at, text, size_t(length)) == 0;
    }
    unsigned char byteAt(qsizetype at) const { return at < m_size ? static_cast<unsigned char>(m_text[at]) : 0; }
    bool isBlank(qsizetype at) const
    {
        const unsigned char c = byteAt(at);
        return at < m_size && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    }
    bool isAnyOf(qsizetype at, const char* set) const { return m_text[at] != '\0' && std::strchr(set, m_text[at]); }
    bool endsRegion(qsizetype at) const;
    qsizetype skipPast(qsizetype at, const char* end) const;
    qsizetype skipQuoted(qsizetype at, bool* closed = nullptr) const;
    // A processing instruction with a target: libxml2 reads on after a "<?" without one.
    bool startsInstruction(qsizetype at) const
    {
        const unsigned char first = byteAt(at + 2);
        const unsigned char lower = first | 0x20;
        return startsWith(at, "<?") && ((lower >= 'a' && lower <= 'z') || first == '_' || first == ':');
    }
    bool declaresAcceptedEncoding(qsizetype end) const;
    qsizetype skipDeclaration(qsizetype at, Refusal& refusal);
    qsizetype skipDocumentType(qsizetype at, Refusal& refusal);
    qsizetype countAttributes(qsizetype at, Refusal& refusal);
    Refusal stop(Refusal refusal, qsizetype at)
    {
        m_stopAt = at;
        return refusal;
    }

    const char* m_text;
    qsizetype m_size;
    qsizetype m_stopAt = 0;
};

// Where libxml2 stops a comment, a section, an instruction or a literal: at a byte that
// cannot be part of a character XML holds (a control character, U+FFFE, U+FFFF, a surrogate,
// an overlong or out-of-range sequence). More is taken here than libxml2 takes, never less.
bool AttributeScan::endsRegion(qsizetype at) const
{
    const unsigned char c = byteAt(at);
    const unsigned char next = byteAt(at + 1);
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\r';
    if (c == 0xC0 || c == 0xC1 || c >= 0xF5)
        return true;
    return (c == 0xED && next >= 0xA0) || (c == 0xEF && next == 0xBF && byteAt(at + 2) >= 0xBE)
        || (c == 0xE0 && next < 0xA0) || (c == 0xF0 && next < 0x90) || (c == 0xF4 && next >= 0x90);
}

// The position after `end`, or where the region ends early.
qsizetype AttributeScan::skipPast(qsizetype at, const char* end) const
{
    for (; at < m_size; ++at) {
        if (endsRegion(at))
            return at;
        if (startsWith(at, end))
            return at + qsizetype(std::strlen(end));
    }
    return m_size;
}

// From an opening quote to the position after its closing one; a '<' ends the value early,
// as it does in libxml2, which reads markup from there.
qsizetype AttributeScan::skipQuoted(qsizetype at, bool* closed) const
{
    const char quote = m_text[at];
    for (++at; at < m_size; ++at) {
        if (m_text[at] == quote) {
            if (closed)
                *closed = true;
            return at + 1;
        }
        if (m_text[at] == '<' || endsRegion(at))
            return at;
    }
    return m_size;
}

// The XML declaration (up to `end`) names no encoding, or one whose bytes below 128 are ASCII.
bool AttributeScan::declaresAcceptedEncoding(qsizetype end) const
{
    const QByteArray declaration = QByteArray(m_text, end).toLower();
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return true;
    qsizetype at = declaration.indexOf('=', key);
    if (at < 0)
        return false;
    for (++at; at < end && (declaration.at(at) == ' ' || declaration.at(at) == '\t'); ++at) {
    }
    if (at >= end || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return false;
    const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
    if (close < 0)
        return false;
    const QByteArray name = declaration.mid(at + 1, close - at - 1);
    return name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii" || name.startsWith("iso-8859-");
}

// The XML declaration at the start: libxml2 ends a faulty one at its first '>', and no
// well-formed one holds a '>' before its end.
qsizetype AttributeScan::skipDeclaration(qsizetype at, Refusal& refusal)
{
    qsizetype end = at;
    while (end < m_size && m_text[end] != '>' && !endsRegion(end))
        ++end;
    if (!declaresAcceptedEncoding(end))
        refusal = Refusal::Encoding;
    return end;
}

// The document type before the first element. Its internal subset may hold element and
// notation declarations, comments and instructions; an attribute-list or entity declaration
// is refused. Anything else ends the skip where it stands, to be read as markup.
qsizetype AttributeScan::skipDocumentType(qsizetype at, Refusal& refusal)
{
    bool inSubset = false;
    bool inDeclaration = false;
    while (at < m_size) {
        const char c = m_text[at];
        if (endsRegion(at))
            return at;
        if (c == '"' || c == '\'') {
            bool closed = false;
            at = skipQuoted(at, &closed);
            if (!closed)
                return at;
        } else if (c == '>') {
            ++at;
            if (!inSubset)
                return at;
            inDeclaration = false;
        } else if (c == '<') {
            if (!inSubset || inDeclaration)
                return at;
            if (startsWith(at, "<!ATTLIST") || startsWith(at, "<!ENTITY")) {
                refusal = Refusal::Declarations;
                return at;
            }
            if (startsWith(at, "<!--")) {
                at = skipPast(at + 4, "-->");
            } else if (startsInstruction(at)) {
                at = skipPast(at + 2, "?>");
            } else if (startsWith(at, "<!ELEMENT") || startsWith(at, "<!NOTATION")) {
                inDeclaration = true;
                ++at;
            } else {
                return at;
            }
        } else if (c == '[' && !inSubset) {
            inSubset = true;
            ++at;
        } else if (c == ']' && inSubset && !inDeclaration) {
            inSubset = false;
            ++at;
        } else {
            ++at;
        }
    }
    return at;
}

// The start tag whose '<' stands at `at`; returns where the scan goes on.
qsizetype AttributeScan::countAttributes(qsizetype at, Refusal& refusal)
{
    const qsizetype tag = at;
    int count = 0;
    ++at;
    while (at < m_size && !isBlank(at) && !isAnyOf(at, "/><"))
        ++at; // the element's name
    while (at < m_size) {
        const char c = m_text[at];
        if (c == '>')
            return at + 1;
        if (c == '<')
            return at;
        if (isBlank(at) || c == '/' || c == '=') {
            ++at;
        } else if (c == '"' || c == '\'') {
            at = skipQuoted(at);
        } else {
            if (++count > maximumAttributes) {
                m_stopAt = tag;
                refusal = Refusal::Crowded;
                return at;
            }
            do
                ++at;
            while (at < m_size && !isBlank(at) && !isAnyOf(at, "/><=\"'"));
        }
    }
    return at;
}

Refusal AttributeScan::run()
{
    qsizetype at = 0;
    // Texts whose bytes below 128 are not ASCII: UTF-16, UCS-4 (with or without a mark),
    // EBCDIC.
    const bool foreignBytes = startsWith(0, "\xFE\xFF") || startsWith(0, "\xFF\xFE")
        || startsWith(0, "\x4C\x6F\xA7\x94")
        || std::memchr(m_text, 0, size_t(std::min<qsizetype>(m_size, 4))) != nullptr;
    if (foreignBytes)
        return stop(Refusal::Encoding, 0);
    if (startsWith(0, "\xEF\xBB\xBF"))
        at = 3;
    Refusal refusal = Refusal::None;
    if (startsWith(at, "<?xml") && isBlank(at + 5)) {
        at = skipDeclaration(at, refusal);
        if (refusal != Refusal::None)
            return stop(refusal, at);
    }
    bool inProlog = true;
    while (at < m_size) {
        const char* next = static_cast<const char*>(std::memchr(m_text + at, '<', size_t(m_size - at)));
        if (!next)
            break;
        at = next - m_text;
        if (startsWith(at, "<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (startsWith(at, "<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (startsInstruction(at)) {
            at = skipPast(at + 2, "?>");
        } else if (inProlog && startsWith(at, "<!DOCTYPE")) {
            at = skipDocumentType(at + 9, refusal);
            if (refusal != Refusal::None)
                return stop(refusal, at);
            inProlog = false;
        } else if (byteAt(at + 1) == '/' || byteAt(at + 1) == '!') {
            at += 2;
        } else {
            inProlog = false;
            at = countAttributes(at, refusal);
            if (refusal != Refusal::None)
                return refusal;
        }
    }
    return Refusal::None;
}

QString refusalText(Refusal refusal, qsizetype line)
{
    switch (refusal) {
    case Refusal::None: break;
    case Refusal::Crowded:
        //: %1: a line of the file %2: the most attributes an element may have
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: an element with more than %2 attributes, "
                                           "which no file of this program has")
            .arg(line)
            .arg(maximumAttributes);
    case Refusal::Declarations:
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: a document type that declares attributes or entities, "
                                           "which no file of this program has")
            .arg(line);
    case Refusal::Encoding:
        return QCoreApplication::translate("XmlAccess", "Not in UTF-8, the encoding of every file of this program");
    }
    return QString();
}

} // namespace

QString documentTextRefusal(const QByteArray& text)
{
    AttributeScan scan(text);
    const Refusal found = scan.run();
    return refusalText(found, found == Refusal::None ? 0 : scan.line());
}

xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, QString& refusal)
{
    refusal = documentTextRefusal(text);
    if (!refusal.isEmpty() || text.size() > INT_MAX)
        return nullptr;
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    return xmlCtxtReadMemory(context, text.constData(), int(text.size()), "", nullptr, options);
}

QString storableText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i); // a pair is always a storable supplementary character
            continue;
        }
        if (!c.isSurrogate() && isStorable(c.unicode()))
            result += c;
    }
    return result;
}

xmlNode* addTextElement(xmlNode* parent, const char* name, const QString& text)
{
    return xmlNewTextChild(parent, nullptr, xmlChars(name), xmlChars(storableText(text).toUtf8().constData()));
}

QString attributeText(xmlNode* node, const char* name)
{
    if (!node)
        return QString();
    xmlAttr* attribute = xmlHasProp(node, xmlChars(name));
    if (!attribute)
        return QString();
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    if (!value)
        return QString(QLatin1String(""));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

QString attributeText(xmlNode* node, const QString& name)
{
    return attributeText(node, name.toUtf8().constData());
}

unsigned unsignedAttribute(xmlNode* node, const char* name)
{
    bool ok = false;
    const unsigned value = attributeText(node, name).trimmed().toUInt(&ok);
    return ok ? value : 0;
}

int intAttribute(xmlNode* node, const char* name)
{
    bool ok = false;
    const int value = attributeText(node, name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void writeAttribute(xmlNode* node, const char* name, const QString& value)
{
    xmlSetProp(node, xmlChars(name), xmlChars(storableText(value).toUtf8().constData()));
}

void writeAttribute(xmlNode* node, const char* name, long long value)
{
    xmlSetProp(node, xmlChars(name), xmlChars(QByteArray::number(value).constData()));
}

xmlNode* childElement(xmlNode* node, const QString& name)
{
    if (!node)
        return nullptr;
    const QByteArray key = name.toUtf8();
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, xmlChars(key.constData())))
            return child;
    }
    return nullptr;
}

QString elementText(xmlNode* element)
{
    xmlChar* content = element ? xmlNodeGetContent(element) : nullptr;
    if (!content)
        return QString(QLatin1String(""));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

xmlNode* addElement(xmlNode* parent, const char* name)
{
    return xmlNewChild(parent, nullptr, xmlChars(name), nullptr);
}
