#include "platform/XmlAccess.h"

#include <QByteArray>
#include <QCoreApplication>

#include <climits>
#include <libxml/parser.h>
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

TextRefusal scanned(const QByteArray& text, AttributeBound bound)
{
    AttributeScan scan(text, bound);
    TextRefusal refusal;
    refusal.kind = scan.run();
    refusal.line = scan.line();
    refusal.encoding = scan.encodingName();
    refusal.bound = bound;
    return refusal;
}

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
    case Refusal::Encoding:
        //: %1: the name of an encoding, as UTF-16
        return QCoreApplication::translate("XmlAccess",
                                           "In the encoding %1, which this program does not read; "
                                           "its files are in UTF-8")
            .arg(QString::fromLatin1(encoding));
    case Refusal::NotUtf8:
        //: %1: a line of the file
        return QCoreApplication::translate("XmlAccess", "Line %1: bytes that are not UTF-8, the file's encoding")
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
    case Refusal::Encoding:
        //: %1: the name of an encoding, as UTF-16
        return QCoreApplication::translate("XmlAccess", "encoding %1").arg(QString::fromLatin1(encoding));
    case Refusal::NotUtf8: return QCoreApplication::translate("XmlAccess", "not UTF-8");
    }
    return QString();
}

QString documentTextRefusal(const QByteArray& text, AttributeBound bound)
{
    return scanned(text, bound).inWords();
}

xmlDoc* parseDocumentText(xmlParserCtxt* context, const QByteArray& text, TextRefusal& refusal, AttributeBound bound)
{
    refusal = scanned(text, bound);
    if (!refusal.isEmpty() || text.size() > INT_MAX) // libxml2 takes the size as an int
        return nullptr;
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    return xmlCtxtReadMemory(context, text.constData(), int(text.size()), "", nullptr, options);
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
