#include "platform/XmlAccess.h"

#include "platform/DocumentDecoding.h"
#include "platform/TextExcerpt.h"

#include <QByteArray>
#include <QCoreApplication>

#include <climits>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <limits>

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

} // namespace

namespace {

using Refusal = AttributeScan::Refusal;

// An encoding's name in a few words for the status bar: as long as the longest names of the
// encodings read; a longer one is named by no more than that it is unknown.
constexpr qsizetype briefNameLength = 15;

// Decodes the text to UTF-8 and scans that; `utf8` is the text the parse is to read.
TextRefusal guarded(const QByteArray& text, AttributeBound bound, QByteArray& utf8)
{
    TextRefusal refusal;
    refusal.bound = bound;
    DocumentDecoding decoding(text);
    refusal.kind = decoding.run();
    if (refusal.kind != Refusal::None) {
        refusal.line = decoding.line();
        refusal.encoding = decoding.encodingName();
        refusal.unit = decoding.unit();
        return refusal;
    }
    utf8 = decoding.utf8();
    AttributeScan scan(utf8, bound);
    refusal.kind = scan.run();
    refusal.line = scan.line();
    return refusal;
}

void ignoreMessage(void*, const char*, ...)
{
}

// libxml2's messages during one parse on this thread: kept off standard error, where some
// would go despite XML_PARSE_NOERROR (a text past libxml2's limits, with a line of the
// file), and the length limit noted. The context still keeps the last one.
class ParseMessages
{
public:
    explicit ParseMessages(xmlParserCtxt* context)
        : m_context(context)
        , m_structuredBefore(context->sax->serror)
        , m_genericBefore(xmlGenericError)
        , m_genericContextBefore(xmlGenericErrorContext)
    {
        s_current = this;
        context->sax->serror = note;
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~ParseMessages()
    {
        xmlSetGenericErrorFunc(m_genericContextBefore, m_genericBefore);
        m_context->sax->serror = m_structuredBefore;
        s_current = nullptr;
    }
    ParseMessages(const ParseMessages&) = delete;
    ParseMessages& operator=(const ParseMessages&) = delete;

    // Whether libxml2 stopped at its length limit for a text, value, comment or section.
    bool stoppedAtLengthLimit() const { return m_lengthLimit; }
    qsizetype line() const { return m_line; }

private:
    // Every message is looked at: the length limit may stop a parse that recovered from
    // other faults before.
    static void note(void*, xmlError* error)
    {
        ParseMessages* self = s_current;
        if (!self || self->m_lengthLimit || !error)
            return;
        const QByteArrayView message(error->message ? error->message : "");
        self->m_lengthLimit = message.contains("huge text node") || message.contains("AttValue length too long")
            || message.contains("too big found");
        self->m_line = error->line;
    }

    static thread_local ParseMessages* s_current;
    xmlParserCtxt* m_context;
    xmlStructuredErrorFunc m_structuredBefore;
    xmlGenericErrorFunc m_genericBefore;
    void* m_genericContextBefore;
    bool m_lengthLimit = false;
    qsizetype m_line = 0;
};

thread_local ParseMessages* ParseMessages::s_current = nullptr;

} // namespace

QString TextRefusal::inWords() const
{
    using Refusal = AttributeScan::Refusal;
    switch (kind) {
    case Refusal::None: break;
    case Refusal::CrowdedElement:
        //: %1: a line of the file %2: the most attributes an element may have
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: an element with more than %2 attributes, "
                                           "which no file of this program has")
            .arg(line)
            .arg(bound.perElement);
    case Refusal::CrowdedText:
        //: %1: a line of the file %2: the most attributes a file of its kind has
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: more than the %2 attributes a file of this kind has in all")
            .arg(line)
            .arg(bound.perText);
    case Refusal::InternalSubset:
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: a document type with declarations of its own, "
                                           "which no file of this program has")
            .arg(line);
    case Refusal::NamespaceDeclaration:
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: a namespace declaration, which no file of this program has")
            .arg(line);
    case Refusal::Encoding:
        //: %1: the name of an encoding, as UTF-16
        return QCoreApplication::translate("XmlAccess",
                                           "In the encoding %1, which this program does not read; "
                                           "its files are in UTF-8")
            .arg(utf8Excerpt(encoding));
    case Refusal::NotInEncoding:
        //: %1: a line of the file %2: a byte in hexadecimal, as F6 %3: the name of an encoding, as US-ASCII
        return QCoreApplication::translate("XmlAccess", "Line %1: the byte 0x%2, which the encoding %3 does not have")
            .arg(line)
            .arg(QString::number(unit, 16).toUpper().rightJustified(2, QLatin1Char('0')))
            .arg(utf8Excerpt(encoding));
    case Refusal::NotACharacter:
        //: %1: a line of the file %2: a 16-bit or 32-bit unit in hexadecimal, as DC00 %3: UTF-16 or UCS-4
        return QCoreApplication::translate("XmlAccess", "Line %1: the unit 0x%2, which is no character in %3")
            .arg(line)
            .arg(QString::number(unit, 16).toUpper().rightJustified(encoding == "UTF-16" ? 4 : 8, QLatin1Char('0')))
            .arg(QString::fromLatin1(encoding));
    case Refusal::NotUtf8:
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess", "Line %1: bytes that are not UTF-8, the file's encoding")
            .arg(line);
    case Refusal::DecodedTooLarge:
        //: %1: the most a file may take, in MiB %2: the name of an encoding, as ISO-8859-1
        return QCoreApplication::translate("XmlAccess", "Larger than %1 MiB once decoded from %2 to UTF-8")
            .arg(decodedSizeLimit >> 20)
            .arg(utf8Excerpt(encoding));
    case Refusal::TooLong:
        // libxml2's own limit for a text, value, comment or section (XML_MAX_TEXT_LENGTH); the
        // option that lifts it lifts the limit of nesting depth as well.
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess",
                                           "Line %1: a text longer than the ten million bytes "
                                           "this program reads in one piece")
            .arg(line);
    }
    return QString();
}

QString TextRefusal::briefly() const
{
    using Refusal = AttributeScan::Refusal;
    switch (kind) {
    case Refusal::None: break;
    case Refusal::CrowdedElement:
    case Refusal::CrowdedText: return QCoreApplication::translate("XmlAccess", "too many attributes");
    case Refusal::InternalSubset: return QCoreApplication::translate("XmlAccess", "an internal subset");
    case Refusal::NamespaceDeclaration: return QCoreApplication::translate("XmlAccess", "a namespace");
    case Refusal::Encoding:
        //: %1: the name of an encoding, as UTF-16
        if (encoding.size() > briefNameLength)
            return QCoreApplication::translate("XmlAccess", "an unknown encoding");
        return QCoreApplication::translate("XmlAccess", "encoding %1").arg(utf8Excerpt(encoding, briefNameLength));
    case Refusal::NotInEncoding:
    case Refusal::NotACharacter:
        //: %1: the name of an encoding, as US-ASCII
        return QCoreApplication::translate("XmlAccess", "not %1").arg(utf8Excerpt(encoding, briefNameLength));
    case Refusal::DecodedTooLarge:
        //: %1: the most a file may take, in MiB
        return QCoreApplication::translate("XmlAccess", "larger than %1 MiB in UTF-8").arg(decodedSizeLimit >> 20);
    case Refusal::NotUtf8: return QCoreApplication::translate("XmlAccess", "not UTF-8");
    case Refusal::TooLong: return QCoreApplication::translate("XmlAccess", "a text too long");
    }
    return QString();
}

QString documentTextRefusal(const QByteArray& text, AttributeBound bound)
{
    QByteArray utf8;
    return guarded(text, bound, utf8).inWords();
}

xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, TextRefusal& refusal, AttributeBound bound)
{
    QByteArray utf8;
    refusal = guarded(text, bound, utf8);
    if (!refusal.isEmpty() || utf8.size() > INT_MAX) // libxml2 takes the size as an int
        return nullptr;
    // The text is UTF-8 now, whatever its declaration says.
    const int options =
        XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    const ParseMessages messages(context);
    xmlDoc* document = xmlCtxtReadMemory(context, utf8.constData(), int(utf8.size()), "", nullptr, options);
    if (messages.stoppedAtLengthLimit()) {
        xmlFreeDoc(document);
        refusal.kind = Refusal::TooLong;
        refusal.line = messages.line();
        return nullptr;
    }
    return document;
}

xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, QString& refusal, AttributeBound bound)
{
    TextRefusal found;
    xmlDoc* document = parseDocumentText(context, text, found, bound);
    refusal = found.inWords();
    return document;
}

AttributeCensus countAttributes(const QByteArray& text, QByteArrayView element)
{
    AttributeScan scan(text, {std::numeric_limits<int>::max(), unboundedAttributes});
    scan.countElement(element);
    scan.run();
    return {scan.attributeCount(), scan.elementAttributeCount()};
}

QByteArray withoutLeadingAttributes(const QByteArray& text, QByteArrayView element, qsizetype count)
{
    AttributeScan scan(text, {std::numeric_limits<int>::max(), unboundedAttributes});
    scan.removeLeadingAttributes(element, count);
    scan.run();
    QByteArray result;
    result.reserve(text.size());
    qsizetype kept = 0;
    for (const auto& [from, to] : scan.removedSpans()) {
        result.append(text.constData() + kept, from - kept);
        kept = to;
    }
    return result.append(text.constData() + kept, text.size() - kept);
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
