#include "platform/DocumentDecoding.h"

#include "platform/EncodingConversion.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using Refusal = AttributeScan::Refusal;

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

bool isNamed(QByteArrayView name, const char* first, const char* second)
{
    return name.compare(first, Qt::CaseInsensitive) == 0 || name.compare(second, Qt::CaseInsensitive) == 0;
}

// XML's EncName: a letter, then letters, digits, '.', '_' and '-'. libxml2 reads no other
// name, and no converter has a name this long.
bool isEncodingName(QByteArrayView name)
{
    constexpr qsizetype longest = 64;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.isEmpty() || name.size() > longest || !isLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return isLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

// The converter libxml2 reads a text in EBCDIC with until its declaration names another.
QByteArray ebcdicConverterName()
{
    for (const char* name : {"EBCDIC", "ebcdic", "EBCDIC-US", "IBM-037"}) {
        if (EncodingConversion(name).isKnown())
            return name;
    }
    return QByteArray();
}

} // namespace

DocumentDecoding::DocumentDecoding(const QByteArray& text, qsizetype limit) : m_text(text), m_limit(limit)
{
}

AttributeScan::Refusal DocumentDecoding::run()
{
    // UCS-4 and UTF-16 by their first bytes, "<" or a byte-order mark, as libxml2 tells them
    // (UCS-4's marks too, which it misses), and read so whatever the declaration says.
    static const struct
    {
        QByteArrayView start;
        qsizetype from;
        int unitSize;
        bool bigEndian;
    } unitStarts[] = {
        {QByteArrayView("\0\0\xFE\xFF", 4), 4, 4, true}, {QByteArrayView("\xFF\xFE\0\0", 4), 4, 4, false},
        {QByteArrayView("\0\0\0<", 4), 0, 4, true},      {QByteArrayView("<\0\0\0", 4), 0, 4, false},
        {QByteArrayView("\xFE\xFF", 2), 2, 2, true},     {QByteArrayView("\xFF\xFE", 2), 2, 2, false},
        {QByteArrayView("\0<\0?", 4), 0, 2, true},       {QByteArrayView("<\0?\0", 4), 0, 2, false},
    };
    for (const auto& units : unitStarts) {
        if (startsWith(m_text, 0, units.start))
            return decodeUnits(units.from, units.unitSize, units.bigEndian);
    }
    const qsizetype nulls = std::count(m_text.cbegin(), m_text.cbegin() + std::min<qsizetype>(m_text.size(), 4), '\0');
    if (nulls > 0) // UCS-4 in the orders 2143 and 3412, which no converter reads
        return refuseEncoding(nulls >= 3 ? "UCS-4" : "UTF-16");
    if (startsWith(m_text, 0, "\x4C\x6F\xA7\x94"))
        return decodeEbcdic();
    // A UTF-8 byte-order mark wins over the declaration, as UTF-16's does: an editor that
    // saves a Latin-1 file as UTF-8 leaves the old declaration behind.
    const Declaration declared = startsWith(m_text, 0, "\xEF\xBB\xBF") ? Declaration() : declaredEncoding(m_text, 0);
    if (declared.name.isEmpty() || isNamed(declared.name, "UTF-8", "UTF8")) {
        m_utf8 = m_text;
        return checkUtf8();
    }
    // libxml2 reads a text declared UTF-16 in single bytes as UTF-8 and reports the fault.
    if (isNamed(declared.name, "UTF-16", "UTF16"))
        return refuseEncoding(declared.name);
    return convert(declared.end, declared.name);
}

// The name the XML declaration gives as the encoding, or an empty one. libxml2 reads one
// name only; a second one, or one out of place, is a fault it reports itself.
DocumentDecoding::Declaration DocumentDecoding::declaredEncoding(QByteArrayView text, qsizetype start)
{
    if (!text.sliced(std::min(start, text.size())).startsWith("<?xml") || start + 5 >= text.size()
        || !isBlank(text.at(start + 5)))
        return {};
    qsizetype end = start;
    while (end < text.size() && text.at(end) != '>' && text.at(end) != '\0')
        ++end;
    const QByteArrayView declaration = text.sliced(start, end - start);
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
        const qsizetype nameEnd = close < 0 ? declaration.size() : close;
        return {declaration.sliced(at + 1, nameEnd - at - 1).toByteArray(),
                start + std::min(nameEnd + 1, declaration.size())};
    }
    return {};
}

// UTF-16 (two bytes a unit, surrogate pairs) or UCS-4 (four bytes a unit).
AttributeScan::Refusal DocumentDecoding::decodeUnits(qsizetype from, int unitSize, bool bigEndian)
{
    const QByteArray name = unitSize == 2 ? "UTF-16" : "UCS-4";
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_text.constData());
    const qsizetype size = m_text.size();
    const auto unitAt = [&](qsizetype at) {
        char32_t unit = 0;
        for (int i = 0; i < unitSize; ++i)
            unit = unit << 8 | bytes[at + (bigEndian ? i : unitSize - 1 - i)];
        return unit;
    };
    QByteArray utf8;
    utf8.reserve(std::min((size - from) / unitSize * 3, m_limit + 4));
    for (qsizetype at = from; at < size;) {
        if (at + unitSize > size) // a unit cut at the end
            return refuseUnit(Refusal::NotInEncoding, name, bytes[at], utf8);
        char32_t c = unitAt(at);
        qsizetype length = unitSize;
        if (unitSize == 2 && QChar::isHighSurrogate(c) && at + 3 < size && QChar::isLowSurrogate(unitAt(at + 2))) {
            c = QChar::surrogateToUcs4(char16_t(c), char16_t(unitAt(at + 2)));
            length = 4;
        } else if (QChar::isSurrogate(c) || c > 0x10FFFF) {
            return refuseUnit(Refusal::NotACharacter, name, c, utf8);
        }
        appendUtf8(utf8, c);
        if (utf8.size() > m_limit)
            return refuseSize(name);
        at += length;
    }
    // A text that starts with NULs even so would be told apart again by its first bytes.
    if (std::count(utf8.cbegin(), utf8.cbegin() + std::min<qsizetype>(utf8.size(), 4), '\0') > 0)
        return refuseEncoding("UCS-4");
    m_utf8 = utf8;
    return Refusal::None;
}

// libxml2 reads the declaration of a text in EBCDIC through its EBCDIC converter, and the
// text in the encoding the declaration names. The characters of a declaration are the same
// in every EBCDIC code page, so the named one reads it all when it reads the declaration
// alike.
AttributeScan::Refusal DocumentDecoding::decodeEbcdic()
{
    const QByteArray generic = ebcdicConverterName();
    if (generic.isEmpty())
        return refuseEncoding("EBCDIC");
    const qsizetype close = m_text.indexOf('\x6E'); // '>'
    const QByteArrayView head = QByteArrayView(m_text).first(close < 0 ? m_text.size() : close + 1);
    QByteArray declaration;
    EncodingConversion conversion(generic);
    switch (conversion.convert(head, m_limit, declaration)) {
    case EncodingConversion::Result::Done: break;
    case EncodingConversion::Result::TooLarge: return refuseSize(generic);
    case EncodingConversion::Result::Fault:
        return refuseUnit(Refusal::NotInEncoding, generic, static_cast<unsigned char>(head[conversion.faultAt()]),
                          declaration);
    }
    const Declaration declared = declaredEncoding(declaration, 0);
    const QByteArray name = declared.name.isEmpty() ? generic : declared.name;
    const Refusal refusal = convert(0, name);
    if (refusal == Refusal::None && !m_utf8.startsWith(declaration.first(declared.end)))
        return refuseEncoding(name);
    return refusal;
}

// The bytes before `from` as they are, and from there on through libxml2's converter for the
// name, as libxml2 switches to it after reading the name.
AttributeScan::Refusal DocumentDecoding::convert(qsizetype from, const QByteArray& name)
{
    if (!isEncodingName(name))
        return refuseEncoding(name);
    EncodingConversion conversion(name);
    if (!conversion.isKnown())
        return refuseEncoding(name);
    QByteArray utf8 = m_text.first(from);
    utf8.reserve(std::min(m_text.size() + m_text.size() / 2, m_limit + 4));
    const QByteArrayView rest = QByteArrayView(m_text).sliced(from);
    switch (conversion.convert(rest, m_limit, utf8)) {
    case EncodingConversion::Result::Done: break;
    case EncodingConversion::Result::TooLarge: return refuseSize(name);
    case EncodingConversion::Result::Fault:
        return refuseUnit(Refusal::NotInEncoding, name, static_cast<unsigned char>(rest[conversion.faultAt()]), utf8);
    }
    m_utf8 = std::move(utf8);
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
    m_utf8.clear();
    return Refusal::Encoding;
}

AttributeScan::Refusal DocumentDecoding::refuseUnit(Refusal kind, const QByteArray& name, char32_t unit,
                                                    const QByteArray& decodedBefore)
{
    m_encodingName = name;
    m_unit = unit;
    m_line = qsizetype(std::count(decodedBefore.cbegin(), decodedBefore.cend(), '\n')) + 1;
    m_utf8.clear();
    return kind;
}

AttributeScan::Refusal DocumentDecoding::refuseSize(const QByteArray& name)
{
    m_encodingName = name;
    m_utf8.clear();
    return Refusal::DecodedTooLarge;
}
