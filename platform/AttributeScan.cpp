#include "platform/AttributeScan.h"

#include <algorithm>
#include <cstring>

namespace {

// Past this length a comment, section or instruction is no longer skipped whole: libxml2
// stops reading one at ten million bytes and reads the rest as content.
constexpr qsizetype trustedRegionLength = qsizetype(1) << 20;

bool isPlainAscii(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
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

qsizetype AttributeScan::skipBlanks(qsizetype at) const
{
    while (isBlank(at))
        ++at;
    return at;
}

bool AttributeScan::endsToken(qsizetype at) const
{
    return at >= m_size || isBlank(at) || std::strchr("/><=\"'", m_text[at]) != nullptr;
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
            if (c == '[') {
                // An empty subset declares nothing: only blanks up to "]" and the end.
                const qsizetype close = skipBlanks(at + 1);
                if (byteAt(close) != ']' || byteAt(skipBlanks(close + 1)) != '>')
                    return stop(Refusal::InternalSubset, at);
                at = close;
                continue;
            }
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

// "xmlns" or "xmlns:…" as libxml2 reads an attribute's name: the prefix is case-sensitive.
bool AttributeScan::declaresNamespace(qsizetype at) const
{
    return startsWith(at, "xmlns") && (endsToken(at + 5) || byteAt(at + 5) == ':');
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
            if (declaresNamespace(at)) {
                m_stopAt = tag;
                refusal = Refusal::NamespaceDeclaration;
                return at;
            }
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
    Refusal refusal = checkDocumentTypes();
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
