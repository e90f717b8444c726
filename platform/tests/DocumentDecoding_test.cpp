#include "platform/DocumentDecoding.h"
#include "platform/XmlAccess.h"

#include "platform/tests/xml_texts.h"

#include <QString>

#include <gtest/gtest.h>

#include <libxml/parser.h>

namespace {

QByteArray declaration(const char* name)
{
    return "<?xml version=\"1.0\" encoding=\"" + QByteArray(name) + "\"?>";
}

// A declaration of the encoding, then the UTF-8 body in it, as a program of ours would be
// saved in it: the declaration in ASCII, what follows it through the converter.
QByteArray declaredIn(const char* name, const QByteArray& body)
{
    return declaration(name) + inEncoding(body, name);
}

// The attribute `n` of the root element and the text of its `info` child, as parsed.
struct Names
{
    std::string attribute;
    std::string info;
    std::string refusal;
};

Names namesRead(const QByteArray& text)
{
    xmlParserCtxt* context = xmlNewParserCtxt();
    QString refusal;
    xmlDoc* document = parseDocumentText(context, text, refusal);
    xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    const Names names {attributeText(root, "n").toStdString(),
                       elementText(childElement(root, QStringLiteral("info"))).toStdString(), refusal.toStdString()};
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    return names;
}

// CESU-8: each UTF-16 unit, surrogates too, as UTF-8 writes a character below U+10000.
QByteArray cesu8(const QByteArray& utf8)
{
    QByteArray bytes;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (unit < 0x800) {
            bytes += char(0xC0 | unit >> 6);
            bytes += char(0x80 | (unit & 0x3F));
        } else {
            bytes += char(0xE0 | unit >> 12);
            bytes += char(0x80 | (unit >> 6 & 0x3F));
            bytes += char(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

QByteArray programNamed(const char* name)
{
    return "\n<model n=\"" + QByteArray(name) + "\">\n<info>" + name + "</info>\n</model>";
}

} // namespace

// Whatever encoding libxml2 has a converter for is read, its names whole: stateful ones whose
// shifts are control bytes, ones that hold a letter back for a combining mark that may
// follow, ones libxml2 finds only through ICU, EBCDIC and UCS-4 by their first bytes. A UTF-8
// byte-order mark wins over the declaration of another encoding.
TEST(DocumentDecoding, EveryEncodingLibxml2ReadsIsRead)
{
    const char* const vietnamese = "B\xE1\xBB\x99 \xC4\x91\xE1\xBA\xBFm";
    const char* const hebrew = "\xD7\x9E\xD7\x95\xD7\xA0\xD7\x94";
    const char* const thai = "\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\xA7\xE0\xB8\x99\xE0\xB8\xB1\xE0\xB8\x9A";
    const char* const japanese = "\xE3\x82\xAB\xE3\x82\xA6\xE3\x83\xB3\xE3\x82\xBF";
    const char* const korean = "\xEA\xB3\x84\xEC\x88\x98\xEA\xB8\xB0";
    const char* const chinese = "\xE8\xAE\xA1\xE6\x95\xB0\xE5\x99\xA8";
    const char* const traditionalChinese = "\xE8\xA8\x88\xE6\x95\xB8\xE5\x99\xA8";
    const char* const german = "Z\xC3\xA4hler";
    const struct
    {
        const char* encoding;
        const char* name;
    } declared[] = {
        {"CP1258", vietnamese},    {"windows-1258", vietnamese},
        {"VISCII", vietnamese},    {"TCVN", vietnamese},
        {"CP856", hebrew},         {"CP1161", thai},
        {"CP9066", thai},          {"Shift_JIS", japanese},
        {"SJIS", japanese},        {"MS_Kanji", japanese},
        {"CP932", japanese},       {"ISO-2022-JP", japanese},
        {"ISO-2022-KR", korean},   {"ISO-2022-CN", chinese},
        {"JOHAB", korean},         {"UTF-7", german},
        {"ISO-8859-1", german},    {"latin1", german},
        {"windows-1252", german},  {"EUC-JP", japanese},
        {"GB18030", chinese},      {"BIG5", traditionalChinese},
        {"TSCII", "\xE0\xAE\x8E"},
    };
    for (const auto& c : declared) {
        SCOPED_TRACE(c.encoding);
        const QByteArray body = inEncoding(programNamed(c.name), c.encoding);
        ASSERT_FALSE(body.isEmpty());
        const QByteArray text = declaration(c.encoding) + body;
        const Names names = namesRead(text);
        EXPECT_EQ(names.refusal, "");
        EXPECT_EQ(names.attribute, c.name);
        EXPECT_EQ(names.info, c.name);
    }
    const QByteArray robots = QByteArray("\xF0\x9F\xA4\x96").repeated(20000);
    // Through ICU, which the system's converter does not know: 'Z' and ä in the Mac's
    // encoding, and a stateful one that shifts with "~{".
    const struct
    {
        const char* what;
        QByteArray text;
        const char* name;
    } whole[] = {
        // The last letter comes out only when the conversion is flushed at the end.
        {"CP1258 ending in a letter",
         declaredIn("CP1258", "\n<model n=\"" + QByteArray(vietnamese) + "\">\n<info>" + vietnamese), vietnamese},
        {"x-mac-roman", declaration("x-mac-roman") + programNamed("Z\x8Ahler"), german},
        {"HZ-GB-2312", declaration("HZ-GB-2312") + programNamed("~{F\"~}"), "\xE8\x84\xBE"},
        // Pairs of surrogates past the blocks ICU's UTF-16 comes in.
        {"CESU-8", declaration("cesu-8") + programNamed(cesu8(robots).constData()), robots.constData()},
        {"EBCDIC", inEncoding(declaration("IBM037") + programNamed(german), "IBM037"), german},
        {"German EBCDIC", inEncoding(declaration("IBM273") + programNamed(german), "IBM273"), german},
        {"EBCDIC undeclared", inEncoding("<?xml version=\"1.0\"?>" + programNamed("Z"), "IBM037"), "Z"},
        {"UCS-4", inEncoding("<?xml version=\"1.0\"?>" + programNamed(german), "UCS-4BE"), german},
        {"UCS-4, little-endian", inEncoding(programNamed(german).mid(1), "UCS-4LE"), german},
        {"UCS-4 with a mark", QByteArray("\0\0\xFE\xFF", 4) + inEncoding(programNamed(korean), "UCS-4BE"), korean},
        {"UCS-4 with a mark, little-endian",
         QByteArray("\xFF\xFE\0\0", 4) + inEncoding(programNamed(korean), "UCS-4LE"), korean},
        {"a UTF-8 mark over windows-1252", "\xEF\xBB\xBF" + declaration("windows-1252") + programNamed(german), german},
        {"a UTF-8 mark over ISO-8859-1", "\xEF\xBB\xBF" + declaration("ISO-8859-1") + programNamed(german), german},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.what);
        const Names names = namesRead(c.text);
        EXPECT_EQ(names.refusal, "");
        EXPECT_EQ(names.attribute, c.name);
        EXPECT_EQ(names.info, c.name);
    }
}

// What cannot be decoded is refused, with the line, the byte or unit, and the encoding.
TEST(DocumentDecoding, TextsThatCannotBeDecodedAreRefused)
{
    const QString encoding =
        QStringLiteral("In the encoding %1, which this program does not read; its files are in UTF-8");
    const QString notUtf8 = QStringLiteral("Line %1: bytes that are not UTF-8, the file's encoding");
    const QString notInEncoding = QStringLiteral("Line %1: the byte 0x%2, which the encoding %3 does not have");
    const QString notACharacter = QStringLiteral("Line %1: the unit 0x%2, which is no character in %3");
    const struct
    {
        const char* what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"a raw \xFC, undeclared", "<model n=\"M\xFCller\"/>", notUtf8.arg(1)},
        {"an overlong form, declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<m n=\"\xC0\x80\"/>",
         notUtf8.arg(2)},
        {"a surrogate", "<m>\n\n<n>\xED\xA0\x80</n></m>", notUtf8.arg(3)},
        {"a sequence cut at the end", "<m/>\xE2\x82", notUtf8.arg(1)},
        {"Latin-1 behind a UTF-8 mark", "\xEF\xBB\xBF" + declaration("ISO-8859-1") + "\n<m n=\"M\xFCller\"/>",
         notUtf8.arg(2)},
        {"a byte US-ASCII does not have", declaration("US-ASCII") + "\n<m n=\"M\xF6ller\"/>",
         notInEncoding.arg(2).arg("F6", "US-ASCII")},
        {"a byte windows-1252 does not have", declaration("windows-1252") + "<m n=\"\x81\"/>",
         notInEncoding.arg(1).arg("81", "windows-1252")},
        {"a sequence of EUC-JP cut at the end", declaration("EUC-JP") + "\n\n<m/>\xC6",
         notInEncoding.arg(3).arg("C6", "EUC-JP")},
        {"a byte CESU-8 does not have (through ICU)",
         declaration("cesu-8")
             + "\n<m>ab\xFF"
               "cd</m>",
         notInEncoding.arg(2).arg("FF", "cesu-8")},
        {"a sequence of CESU-8 cut at the end (through ICU)", declaration("cesu-8") + "\n<m>\n\xE2\x82",
         notInEncoding.arg(3).arg("E2", "cesu-8")},
        {"a byte ISO-2022-JP does not have", declaration("ISO-2022-JP") + "\n<m>\xA4</m>",
         notInEncoding.arg(2).arg("A4", "ISO-2022-JP")},
        {"a lone surrogate in UTF-16", QByteArray("\xFF\xFE<\0m\0\n\0\x00\xDC/\0>\0", 14),
         notACharacter.arg(2).arg("DC00", "UTF-16")},
        {"UTF-16 of an odd length", QByteArray("\xFE\xFF\0<\0m\0/\0>\0", 11), notInEncoding.arg(1).arg("00", "UTF-16")},
        {"a UCS-4 unit past U+10FFFF", QByteArray("<\0\0\0m\0\0\0\n\0\0\0\0\0\x11\0", 16),
         notACharacter.arg(2).arg("00110000", "UCS-4")},
        {"UCS-4 in the order 2143", QByteArray("\0\0<\0\0\0m\0", 8), encoding.arg("UCS-4")},
        {"UTF-16 without a mark", QByteArray("<\0m\0/\0>\0", 8), encoding.arg("UTF-16")},
        {"an encoding libxml2 does not know", declaration("x-unknown") + "<model/>", encoding.arg("x-unknown")},
        {"a name that is no encoding name", declaration("latin1//IGNORE") + "<m n=\"\xFC\x81\"/>",
         encoding.arg("latin1//IGNORE")},
        {"declared UTF-16", declaration("UTF-16") + "<model/>", encoding.arg("UTF-16")},
        {"EBCDIC declaring an encoding that reads it otherwise",
         inEncoding(declaration("ISO-8859-1") + "<model/>", "IBM037"), encoding.arg("ISO-8859-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.reason);
    }
}

// A refusal names the encoding by the start of what the file declares, however long that is.
TEST(DocumentDecoding, AnEncodingNameOfAnyLengthIsQuotedByItsStart)
{
    const QByteArray shown = QByteArray(40, 'A');
    const struct
    {
        const char* what;
        QByteArray name;
    } cases[] = {
        {"an encoding name", QByteArray(15'000'000, 'A')},
        {"no encoding name", QByteArray(1'000'000, 'A') + "\n\xFC" + QByteArray(1'000'000, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = declaration(c.name.constData()) + "\n<model/>";
        TextRefusal refusal;
        xmlParserCtxt* context = xmlNewParserCtxt();
        EXPECT_EQ(parseDocumentText(context, text, refusal, documentAttributeBound), nullptr);
        xmlFreeParserCtxt(context);
        EXPECT_EQ(refusal.inWords(),
                  QStringLiteral("In the encoding %1\u2026, which this program does not read; "
                                 "its files are in UTF-8")
                      .arg(QString::fromLatin1(shown)));
        EXPECT_EQ(refusal.briefly(), QStringLiteral("an unknown encoding"));
    }
}

// The UTF-8 a text decodes to may be no larger than a file that opens: a byte of TSCII
// becomes up to twelve bytes, one of windows-1252 three. The conversion stops at the bound.
TEST(DocumentDecoding, ADecodedTextLargerThanAFileMayBeIsRefused)
{
    const QByteArray head = declaration("ISO-8859-1") + "<m>";
    const qsizetype fill = (decodedSizeLimit - head.size() - 4) / 2; // each ä two bytes in UTF-8
    const QByteArray within = head + QByteArray(fill, '\xE4') + "</m>";
    const qsizetype room = decodedSizeLimit - (head.size() + 2 * fill + 4);
    const QString reason = QStringLiteral("Larger than 16 MiB once decoded from %1 to UTF-8");
    const struct
    {
        const char* what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"TSCII", declaration("TSCII") + "<m>" + QByteArray(16 << 20, '\x82'), reason.arg("TSCII")},
        {"windows-1252", declaration("windows-1252") + "<m>" + QByteArray(16 << 20, '\x80'),
         reason.arg("windows-1252")},
        {"14 MiB of Latin-1", head + QByteArray(14 << 20, '\xE4') + "</m>", reason.arg("ISO-8859-1")},
        {"Latin-1 as large as a file may be", within + QByteArray(room, ' '), QString()},
        {"Latin-1 a byte larger", within + QByteArray(room + 1, ' '), reason.arg("ISO-8859-1")},
        {"UTF-16", "\xFF\xFE" + QByteArray("\0N", 2).repeated(6 << 20), reason.arg("UTF-16")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(documentTextRefusal(c.text).toStdString(), c.reason.toStdString());
    }
}

// Shifts and escapes hide no markup: in every encoding a text is refused for what it holds
// once decoded, on the line it holds it.
TEST(DocumentDecoding, MarkupIsReadAsDecodedInEveryEncoding)
{
    const QByteArray korean = "\xEA\xB3\x84";
    QByteArray defaults;
    for (int i = 0; i < 1000; ++i)
        defaults += " d" + QByteArray::number(i) + " CDATA \"x\"";
    const QByteArray bodies[] = {
        "\n<model n=\"" + korean + "\">\n<e " + korean + "=\"\"" + tagWithAttributes("", 30000).mid(1) + "</model>",
        "\n<!DOCTYPE model [<!ATTLIST e" + defaults + ">]>\n<model n=\"" + korean + "\"><e/></model>",
        "\n<model n=\"" + korean + "\">\n\n<e xmlns:" + korean + "=\"u\"/></model>",
    };
    for (const char* name : {"ISO-2022-KR", "ISO-2022-JP-2", "UTF-7", "JOHAB", "EUC-KR"}) {
        for (const QByteArray& body : bodies) {
            SCOPED_TRACE(name);
            const QString inUtf8 = documentTextRefusal(declaration("UTF-8") + body);
            ASSERT_FALSE(inUtf8.isEmpty());
            EXPECT_EQ(documentTextRefusal(declaredIn(name, body)).toStdString(), inUtf8.toStdString());
        }
    }
}
