#include "platform/AttributeScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

// Past this length a comment, section or instruction is no longer skipped whole: libxml2
// stops reading one at ten million bytes and reads the rest as content.
constexpr qsizetype trustedRegionLength = qsizetype(1) << 20;

bool isPlainAscii(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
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
        if (!isContinuation(at[i]))
            return 0;
    }
    return length;
}

void ignoreMessage(void*, const char*, ...)
{
}

// Whether libxml2 reads the bytes below 128 of a text in this encoding as ASCII, and never
// switches to another character set on an escape sequence. A name libxml2 does not know
// makes it refuse the text itself.
bool readsAsciiAsAscii(const QByteArray& name)
{
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name.constData());
    if (!handler)
        return true;
    QByteArray probe = "\t\n\r";
    for (char c = 0x20; c < 0x7F; ++c)
        probe += c;
    probe += "\x1B$B\x1B(B~{~}+-"; // ISO-2022's and HZ's shifts, UTF-7's escape
    xmlBuffer* in = xmlBufferCreate();
    xmlBuffer* out = xmlBufferCreate();
    xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(probe.constData()), int(probe.size()));
    // A failed conversion is an answer here, not a message for standard error; libxml2's
    // error handler belongs to this thread.
    const xmlGenericErrorFunc handlerBefore = xmlGenericError;
    void* const contextBefore = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    const int written = xmlCharEncInFunc(handler, out, in);
    xmlSetGenericErrorFunc(contextBefore, handlerBefore);
    const bool same = written == probe.size()
        && QByteArrayView(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out)) == probe;
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(handler);
    return same;
}

bool isUtf8Name(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    return lower == "utf-8" || lower == "utf8";
}

} // namespace

AttributeScan::AttributeScan(const QByteArray& text, AttributeBound bound)
    : m_text(text.constData()), m_size(text.size()), m_bound(bound)
{
}

qsizetype AttributeScan::line() const
{
    return qsizetype(std::count(m_text, m_text + m_stopAt, '\n')) + 1;
}

void AttributeScan::removeLeadingAttributes(QByteArrayView element, qsizetype count)
{
    m_trimmedElement = element;
    m_toRemove = count;
}

bool AttributeScan::startsWith(qsizetype at, const char* text) const
{
    const qsizetype length = qsizetype(std::strlen(text));
    return at + length <= m_size && std::memcmp(m_text + at, text, size_t(length)) == 0;
}

bool AttributeScan::isBlank(qsizetype at) const
{
    const unsigned char c = byteAt(at);
    return at < m_size && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

bool AttributeScan::endsToken(qsizetype at) const
{
    return at >= m_size || isBlank(at) || std::strchr("/><=\"'", m_text[at]) != nullptr;
}

// Texts whose bytes below 128 are not ASCII are refused: UTF-16 and UCS-4 (told by their
// first bytes, with or without a mark), EBCDIC, and any such encoding the declaration
// names. A UTF-8 text, declared so or not declared at all, must be UTF-8 throughout:
// libxml2 reports any other byte after its parse anyway.
AttributeScan::Refusal AttributeScan::checkEncoding()
{
    const qsizetype nulls = std::count(m_text, m_text + std::min<qsizetype>(m_size, 4), '\0');
    if (startsWith(0, "\xFE\xFF") || startsWith(0, "\xFF\xFE") || nulls > 0) {
        m_encodingName = nulls >= 3 ? "UCS-4" : "UTF-16";
        return stop(Refusal::Encoding, 0);
    }
    if (startsWith(0, "\x4C\x6F\xA7\x94")) {
        m_encodingName = "EBCDIC";
        return stop(Refusal::Encoding, 0);
    }
    const qsizetype start = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0;
    bool utf8 = true;
    if (startsWith(start, "<?xml") && isBlank(start + 5)) {
        // Every name given as an encoding in the declaration; libxml2 takes the first.
        const QByteArray declaration(m_text + start, skipDeclaration(start) - start);
        for (qsizetype key = declaration.indexOf("encoding"); key >= 0;
             key = declaration.indexOf("encoding", key + 1)) {
            qsizetype at = declaration.indexOf('=', key);
            while (at >= 0 && ++at < declaration.size() && (declaration.at(at) == ' ' || declaration.at(at) == '\t')) {
            }
            if (at < 0 || at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
                continue;
            const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
            const QByteArray name = declaration.mid(at + 1, close < 0 ? -1 : close - at - 1);
            if (isUtf8Name(name))
                continue;
            utf8 = false;
            if (!readsAsciiAsAscii(name)) {
                m_encodingName = name;
                return stop(Refusal::Encoding, 0);
            }
        }
    }
    if (!utf8)
        return Refusal::None;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_text);
    for (qsizetype at = 0; at < m_size;) {
        if (at + 8 <= m_size && !hasByteBeyondAscii(bytes + at)) {
            at += 8;
            continue;
        }
        const qsizetype length = utf8SequenceLength(bytes + at, m_size - at);
        if (length == 0)
            return stop(Refusal::NotUtf8, at);
        at += length;
    }
    return Refusal::None;
}

// libxml2 reads declarations only in a document type's internal subset, which it enters at
// a '[' met while it reads the document type. It reads no further than the first '>'
// outside quoted literals, and stops a literal no later than at its closing quote; so any
// '[' up to there refuses the text, inside a literal too.
AttributeScan::Refusal AttributeScan::checkDocumentTypes()
{
    const QByteArrayView text(m_text, m_size);
    for (qsizetype at = text.indexOf("<!DOCTYPE"); at >= 0; at = text.indexOf("<!DOCTYPE", at)) {
        for (at += 9; at < m_size && m_text[at] != '>'; ++at) {
            const char c = m_text[at];
            if (c == '[')
                return stop(Refusal::InternalSubset, at);
            if (c != '"' && c != '\'')
                continue;
            const qsizetype close = text.indexOf(c, at + 1);
            const qsizetype end = close < 0 ? m_size : close;
            const void* bracket = std::memchr(m_text + at, '[', size_t(end - at));
            if (bracket)
                return stop(Refusal::InternalSubset, static_cast<const char*>(bracket) - m_text);
            at = end;
        }
    }
    return Refusal::None;
}

// The XML declaration: libxml2 ends a faulty one at its first '>', past any '<'; a NUL
// ends its search, and from there every skip stops at a '<'.
qsizetype AttributeScan::skipDeclaration(qsizetype at) const
{
    for (; at < m_size; ++at) {
        if (m_text[at] == '>')
            return at + 1;
        if (m_text[at] == '\0')
            return at;
    }
    return m_size;
}

// A comment, section or instruction from its content to the position after `end`.
qsizetype AttributeScan::skipRegion(qsizetype at, const char* end)
{
    const qsizetype start = at;
    const qsizetype endLength = qsizetype(std::strlen(end));
    for (; at < m_size; ++at) {
        const unsigned char c = byteAt(at);
        if (c == static_cast<unsigned char>(end[0]) && startsWith(at, end))
            return at + endLength;
        if (!isPlainAscii(c) || at - start >= trustedRegionLength)
            m_regionsTrusted = false;
        if (c == '<' && !m_regionsTrusted)
            return at;
    }
    return m_size;
}

// From an opening quote to the position after its closing one; a '<' ends the value early,
// as it does in libxml2, which reads markup from there.
qsizetype AttributeScan::skipQuoted(qsizetype at) const
{
    const char quote = m_text[at];
    for (++at; at < m_size; ++at) {
        if (m_text[at] == quote)
            return at + 1;
        if (m_text[at] == '<')
            return at;
    }
    return m_size;
}

// "<?" starts an instruction when a name follows, as libxml2 reads it; a name that starts
// beyond ASCII may or may not be one, so what follows is no longer skipped past a '<'.
qsizetype AttributeScan::skipInstructionOrText(qsizetype at)
{
    const unsigned char first = byteAt(at + 2);
    const unsigned char lower = first | 0x20;
    if (first >= 0x80)
        m_regionsTrusted = false;
    else if (!((lower >= 'a' && lower <= 'z') || first == '_' || first == ':'))
        return at + 2;
    return skipRegion(at + 2, "?>");
}

bool AttributeScan::countAttribute(QByteArrayView element, qsizetype at, Refusal& refusal)
{
    ++m_total;
    if (!m_countedElement.isEmpty() && element == m_countedElement)
        ++m_elementTotal;
    if (m_total > m_bound.perText) {
        m_stopAt = at;
        refusal = Refusal::CrowdedText;
        return false;
    }
    return true;
}

void AttributeScan::noteAttributeForRemoval(bool removable, qsizetype at)
{
    if (removable && m_toRemove > 0) {
        if (m_spanStart < 0)
            m_spanStart = at;
        --m_toRemove;
    } else if (m_spanStart >= 0) {
        m_spans.emplace_back(m_spanStart, at);
        m_spanStart = -1;
    }
}

// The start tag whose '<' stands at `at`; returns where the scan goes on.
qsizetype AttributeScan::scanTag(qsizetype at, Refusal& refusal)
{
    const qsizetype tag = at++;
    while (!endsToken(at))
        ++at;
    const QByteArrayView element(m_text + tag + 1, at - tag - 1);
    const bool removable = !m_trimmedElement.isEmpty() && element == m_trimmedElement;
    int count = 0;
    qsizetype attributesEnd = at;
    while (at < m_size && m_text[at] != '>' && m_text[at] != '<') {
        const char c = m_text[at];
        if (isBlank(at) || c == '/' || c == '=') {
            ++at;
        } else if (c == '"' || c == '\'') {
            at = attributesEnd = skipQuoted(at);
        } else {
            if (++count > m_bound.perElement) {
                m_stopAt = tag;
                refusal = Refusal::CrowdedElement;
                return at;
            }
            if (!countAttribute(element, at, refusal))
                return at;
            noteAttributeForRemoval(removable, at);
            while (!endsToken(++at)) {
            }
            attributesEnd = at;
        }
    }
    if (m_spanStart >= 0) {
        m_spans.emplace_back(m_spanStart, attributesEnd);
        m_spanStart = -1;
    }
    return at < m_size && m_text[at] == '>' ? at + 1 : at;
}

AttributeScan::Refusal AttributeScan::run()
{
    Refusal refusal = checkEncoding();
    if (refusal == Refusal::None)
        refusal = checkDocumentTypes();
    if (refusal != Refusal::None)
        return refusal;
    qsizetype at = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0;
    if (startsWith(at, "<?xml") && isBlank(at + 5)) {
        at = skipDeclaration(at);
        if (at < m_size && m_text[at] == '\0')
            m_regionsTrusted = false;
    }
    while (at < m_size) {
        const void* next = std::memchr(m_text + at, '<', size_t(m_size - at));
        if (!next)
            break;
        at = static_cast<const char*>(next) - m_text;
        if (startsWith(at, "<!--")) {
            at = skipRegion(at + 4, "-->");
        } else if (startsWith(at, "<![CDATA[")) {
            at = skipRegion(at + 9, "]]>");
        } else if (startsWith(at, "<?")) {
            at = skipInstructionOrText(at);
        } else if (byteAt(at + 1) == '/' || byteAt(at + 1) == '!') {
            // A document type's literals may hold what looks like markup to this scan.
            if (startsWith(at, "<!DOCTYPE"))
                m_regionsTrusted = false;
            at += 2;
        } else {
            at = scanTag(at, refusal);
            if (refusal != Refusal::None)
                return refusal;
        }
    }
    return Refusal::None;
}
