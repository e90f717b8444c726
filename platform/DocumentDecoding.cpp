#include "platform/DocumentDecoding.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

using Refusal = AttributeScan::Refusal;

// Input handed to the converter at a time, so that its buffers stay small beside the text.
constexpr int conversionChunk = 1 << 16;

bool startsWith(const QByteArray& text, qsizetype at, QByteArrayView prefix)
{
    return QByteArrayView(text).sliced(std::min(at, text.size())).startsWith(prefix);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool hasByteBeyondAscii(const unsigned char* eightBytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, eightBytes, sizeof word);
    return (word & 0x8080808080808080u) != 0;
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not UTF-8
// (overlong forms, surrogates and code points above U+10FFFF included).
qsizetype utf8SequenceLength(const unsigned char* at, qsizetype left)
{
    const unsigned char c = at[0];
    if (c < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left < length || at[1] < low || at[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

void appendUtf8(QByteArray& text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | c >> 6);
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | c >> 12);
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | c >> 18);
        text += char(0x80 | (c >> 12 & 0x3F));
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

bool isNamed(const QByteArray& name, const char* first, const char* second)
{
    return name.compare(first, Qt::CaseInsensitive) == 0 || name.compare(second, Qt::CaseInsensitive) == 0;
}

void ignoreMessage(void*, const char*, ...)
{
}

// libxml2 words a failed conversion on standard error even with its messages off; here it
// is an answer, not a message. libxml2's error handler belongs to this thread.
class QuietConversion
{
public:
    QuietConversion() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~QuietConversion() { xmlSetGenericErrorFunc(m_context, m_handler); }
    QuietConversion(const QuietConversion&) = delete;
    QuietConversion& operator=(const QuietConversion&) = delete;

private:
    xmlGenericErrorFunc m_handler;
    void* m_context;
};

// Whether the converter gives back exactly these bytes.
bool convertsToItself(xmlCharEncodingHandler* handler, const QByteArray& probe)
{
    xmlBuffer* in = xmlBufferCreate();
    xmlBuffer* out = xmlBufferCreate();
    xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(probe.constData()), int(probe.size()));
    xmlCharEncInFunc(handler, out, in);
    const bool same = xmlBufferLength(in) == 0
        && QByteArrayView(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out)) == probe;
    xmlBufferFree(in);
    xmlBufferFree(out);
    return same;
}

// Whether each byte below 128 stands for its ASCII character in every state of the
// encoding: every such byte in a row, control bytes included, and the shifts and escapes of
// ISO-2022 (SO, SI, designations), HZ ("~{") and UTF-7 ("+") must come back as they are.
bool readsAsciiAsAscii(const QByteArray& name)
{
    const QuietConversion quiet;
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.constData());
    if (!handler)
        return false;
    QByteArray everyByte;
    for (int c = 1; c < 0x80; ++c)
        everyByte += char(c);
    const bool ascii =
        convertsToItself(handler, everyByte) && convertsToItself(handler, "\x1B$)C\x0E\x0F\x1B$B\x1B(B~{~}+-");
    xmlCharEncCloseFunc(handler);
    return ascii;
}

// The name the XML declaration gives as the encoding, or an empty one. libxml2 reads one
// name only; a second one, or one out of place, is a fault it reports itself.
QByteArray declaredEncoding(const QByteArray& text, qsizetype start)
{
    if (!startsWith(text, start, "<?xml") || start + 5 >= text.size() || !isBlank(text.at(start + 5)))
        return QByteArray();
    qsizetype end = start;
    while (end < text.size() && text.at(end) != '>' && text.at(end) != '\0')
        ++end;
    const QByteArrayView declaration = QByteArrayView(text).sliced(start, end - start);
    for (qsizetype key = declaration.indexOf("encoding"); key >= 0; key = declaration.indexOf("encoding", key + 1)) {
        qsizetype at = key + 8;
        while (at < declaration.size() && isBlank(declaration.at(at)))
            ++at;
        if (at >= declaration.size() || declaration.at(at) != '=')
            continue;
        ++at;
        while (at < declaration.size() && isBlank(declaration.at(at)))
            ++at;
        if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
            continue;
        const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
        return declaration.sliced(at + 1, (close < 0 ? declaration.size() : close) - at - 1).toByteArray();
    }
    return QByteArray();
}

} // namespace

DocumentDecoding::DocumentDecoding(const QByteArray& text) : m_text(text)
{
}

AttributeScan::Refusal DocumentDecoding::run()
{
    // libxml2 tells UTF-16 by a byte-order mark or by "<?" in it, and reads it so whatever
    // the declaration says; "FF FE 00 00" is UTF-32's mark.
    if (startsWith(m_text, 0, "\xFE\xFF"))
        return decodeUtf16(2, true);
    if (startsWith(m_text, 0, "\xFF\xFE") && !startsWith(m_text, 2, QByteArrayView("\0\0", 2)))
        return decodeUtf16(2, false);
    if (startsWith(m_text, 0, QByteArrayView("\0<\0?", 4)))
        return decodeUtf16(0, true);
    if (startsWith(m_text, 0, QByteArrayView("<\0?\0", 4)))
        return decodeUtf16(0, false);
    const qsizetype nulls = std::count(m_text.cbegin(), m_text.cbegin() + std::min<qsizetype>(m_text.size(), 4), '\0');
    if (nulls > 0)
        return refuseEncoding(nulls >= 3 || startsWith(m_text, 0, "\xFF\xFE") ? "UCS-4" : "UTF-16");
    if (startsWith(m_text, 0, "\x4C\x6F\xA7\x94"))
        return refuseEncoding("EBCDIC");
    const qsizetype start = startsWith(m_text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray name = declaredEncoding(m_text, start);
    if (name.isEmpty() || isNamed(name, "UTF-8", "UTF8")) {
        m_utf8 = m_text;
        return checkUtf8();
    }
    // libxml2 reads a text declared UTF-16 in single bytes as UTF-8 and reports the fault.
    if (isNamed(name, "UTF-16", "UTF16") || !readsAsciiAsAscii(name))
        return refuseEncoding(name);
    return convert(start, name);
}

AttributeScan::Refusal DocumentDecoding::decodeUtf16(qsizetype from, bool bigEndian)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_text.constData());
    const qsizetype size = m_text.size();
    const auto unitAt = [&](qsizetype at) {
        return char16_t(bigEndian ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at]);
    };
    QByteArray utf8;
    utf8.reserve((size - from) / 2 * 3);
    for (qsizetype at = from; at < size;) {
        if (at + 1 >= size)
            return refuseByte("UTF-16", bytes[at], utf8);
        char32_t c = unitAt(at);
        qsizetype length = 2;
        if (QChar::isHighSurrogate(c) && at + 3 < size && QChar::isLowSurrogate(unitAt(at + 2))) {
            c = QChar::surrogateToUcs4(char16_t(c), unitAt(at + 2));
            length = 4;
        } else if (QChar::isSurrogate(c)) {
            return refuseByte("UTF-16", bytes[at], utf8);
        }
        appendUtf8(utf8, c);
        at += length;
    }
    // A text that starts with NULs even so would be told apart again by its first bytes.
    if (std::count(utf8.cbegin(), utf8.cbegin() + std::min<qsizetype>(utf8.size(), 4), '\0') > 0)
        return refuseEncoding("UCS-4");
    m_utf8 = utf8;
    return Refusal::None;
}

// Through libxml2's converter for the name, as libxml2 would read the text after its
// declaration; the declaration itself is ASCII and reads the same.
AttributeScan::Refusal DocumentDecoding::convert(qsizetype from, const QByteArray& name)
{
    const QuietConversion quiet;
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.constData());
    if (!handler)
        return refuseEncoding(name);
    xmlBuffer* in = xmlBufferCreate();
    xmlBuffer* out = xmlBufferCreate();
    QByteArray utf8;
    utf8.reserve(m_text.size() - from);
    Refusal refusal = Refusal::None;
    for (qsizetype next = from;;) {
        const int chunk = int(std::min<qsizetype>(conversionChunk, m_text.size() - next));
        xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(m_text.constData() + next), chunk);
        next += chunk;
        const int waiting = xmlBufferLength(in);
        if (waiting == 0)
            break;
        // Room for the most a byte can become, so that only a fault stops the converter.
        xmlBufferGrow(out, 3 * waiting + 16);
        const int result = xmlCharEncInFunc(handler, out, in);
        utf8.append(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out));
        xmlBufferEmpty(out);
        const bool stuck = xmlBufferLength(in) == waiting && (result == -2 || next == m_text.size());
        if (stuck) {
            refusal = refuseByte(name, xmlBufferContent(in)[0], utf8);
            break;
        }
    }
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(handler);
    if (refusal != Refusal::None)
        return refusal;
    m_utf8 = utf8;
    return checkUtf8();
}

// A UTF-8 text, declared so or not declared at all, must be UTF-8 throughout: libxml2
// reports any other byte after its parse anyway.
AttributeScan::Refusal DocumentDecoding::checkUtf8()
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_utf8.constData());
    const qsizetype size = m_utf8.size();
    for (qsizetype at = 0; at < size;) {
        if (at + 8 <= size && !hasByteBeyondAscii(bytes + at)) {
            at += 8;
            continue;
        }
        const qsizetype length = utf8SequenceLength(bytes + at, size - at);
        if (length == 0) {
            m_line = qsizetype(std::count(m_utf8.cbegin(), m_utf8.cbegin() + at, '\n')) + 1;
            m_utf8.clear();
            return Refusal::NotUtf8;
        }
        at += length;
    }
    return Refusal::None;
}

AttributeScan::Refusal DocumentDecoding::refuseEncoding(const QByteArray& name)
{
    m_encodingName = name;
    return Refusal::Encoding;
}

AttributeScan::Refusal DocumentDecoding::refuseByte(const QByteArray& name, unsigned char byte,
                                                    const QByteArray& decodedBefore)
{
    m_encodingName = name;
    m_byte = byte;
    m_line = qsizetype(std::count(decodedBefore.cbegin(), decodedBefore.cend(), '\n')) + 1;
    return Refusal::NotInEncoding;
}
