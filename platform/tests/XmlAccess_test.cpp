#include "platform/XmlAccess.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include <libxml/parser.h>

namespace {

// One start tag of `count` attributes a0="" a1="" …
QByteArray tagWithAttributes(const QByteArray& name, int count, const char* close = "/>")
{
    QByteArray tag = '<' + name;
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return tag + close;
}

const QByteArray crowded = tagWithAttributes("b", maximumAttributes + 1);

enum class Mark { With, Without };

// The UTF-8 text in UTF-16, in either byte order, with or without a byte-order mark.
QByteArray utf16(const QByteArray& utf8, bool bigEndian, Mark mark = Mark::With)
{
    QByteArray bytes;
    const QString text = (mark == Mark::With ? QStringLiteral("\uFEFF") : QString()) + QString::fromUtf8(utf8);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray() + high + low : QByteArray() + low + high;
    }
    return bytes;
}

// 200 nested elements of 250 namespace declarations each, then 60,000 prefixed names:
// libxml2 looks each name up among every declaration in scope.
QByteArray declaredNamespacesInScope()
{
    QByteArray text = "<r:model xmlns:r=\"u\">";
    for (int depth = 0; depth < 200; ++depth) {
        text += "<e";
        for (int i = 0; i < 250; ++i)
            text += " xmlns:p" + QByteArray::number(i) + "=\"u\"";
        text += '>';
    }
    for (int i = 0; i < 60000; ++i)
        text += "<r:e/>";
    return text;
}

QString crowdedReason(int line)
{
    return QStringLiteral("Line %1: an element with more than 256 attributes, which no file of this program has")
        .arg(line);
}

} // namespace

// Texts whose elements carry no more attributes than allowed are parsed, whatever looks
// like attributes in their comments, sections, instructions, values, text or document type.
TEST(XmlAccess, TextsWithinTheAttributeBoundAreParsed)
{
    const QByteArray many = tagWithAttributes("b", 40000);
    const struct
    {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"a workspace",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model type=\"state\" mode=\"0\">\n"
         "  <node id=\"1\"/>\n</model>\n"},
        {"the most attributes allowed", "<model>" + tagWithAttributes("b", maximumAttributes) + "</model>"},
        {"in a comment", "<model><!-- " + many + " --></model>"},
        {"in a CDATA section", "<model><![CDATA[" + many + "]]></model>"},
        {"in an instruction", "<?keep " + many + "?><model><?keep " + many + "?></model>"},
        {"in a value", "<model info='" + many.mid(1) + "'/>"},
        {"in text", "<model> a=\"\" b=\"\" " + many.mid(1) + "</model>"},
        {"a '>' in a value", "<model info=\"a > b\" x=\"1\"/>"},
        {"in a document type", "<!DOCTYPE model SYSTEM 'x" + many.mid(2, 4000) + "'>\n<model/>"},
        {"a byte order mark and Latin-1",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><model i=\"\xE9\"/>"},
        {"UTF-8 beyond ASCII, undeclared", "<model n=\"M\xC3\xBCller \xF0\x9F\xA4\x96\"/>"},
        {"the most attributes after a Latin-1 value",
         "<?xml version=\"1.0\" encoding=\"latin1\"?>\n<model n=\"M\xFCller\">"
             + tagWithAttributes("b", maximumAttributes) + "</model>"},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><model n=\"\x80 \xE4\"/>"},
        {"ISO_8859-1", "<?xml version='1.0' encoding='ISO_8859-1'?><model n=\"\xC0\"/>"},
        {"EUC-JP", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><model n=\"\xC6\xFC\xCB\xDC\"/>"},
        {"BIG5, whose second bytes may be ASCII letters", "<?xml version='1.0' encoding='BIG5'?><model n='\xA4\x40'/>"},
        {"UTF-16, little-endian with a mark", utf16("<model n=\"M\xC3\xBCller\"/>", false)},
        {"UTF-16, big-endian with a mark", utf16("<model n=\"\xF0\x9F\xA4\x96\"/>", true)},
        {"UTF-16 that starts with a declaration",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><model/>", false, Mark::Without)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(documentTextRefusal(c.text).toStdString(), "");
        xmlParserCtxt* context = xmlNewParserCtxt();
        QString refusal;
        xmlDoc* document = parseDocumentText(context, c.text, refusal);
        EXPECT_NE(document, nullptr);
        EXPECT_EQ(context->lastError.level, XML_ERR_NONE) << context->lastError.message;
        EXPECT_TRUE(refusal.isEmpty());
        xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
}

// An element of too many attributes is refused before libxml2 parses it, also where a
// faulty text ends a comment, section, instruction or document type early and libxml2 goes
// on to read the element; a document type that could give elements attributes unseen in
// their tags, and encodings in which they cannot be counted, too.
TEST(XmlAccess, TextsThatWouldTakeTheSquareOfTheirSizeAreRefusedUnparsed)
{
    const QString internalSubset =
        QStringLiteral("Line %1: a document type with declarations of its own, which no file of this program has");
    const QString encoding =
        QStringLiteral("In the encoding %1, which this program does not read; its files are in UTF-8");
    const QString notUtf8 = QStringLiteral("Line %1: bytes that are not UTF-8, the file's encoding");
    const QString notInEncoding = QStringLiteral("Line %1: the byte 0x%2, which the encoding %3 does not have");
    const QString namespaceDeclaration =
        QStringLiteral("Line %1: a namespace declaration, which no file of this program has");
    const QByteArray latin1Müller = "<?xml version=\"1.0\" encoding=\"%1\"?>\n<model n=\"M\xFCller\"";
    const auto declaredLatin1 = [&](const char* name) {
        return QByteArray(latin1Müller).replace("%1", name) + tagWithAttributes("", 40000).mid(1);
    };
    const QByteArray longComment = "<model><!-- " + QByteArray(10'000'001, 'x') + crowded + " --></model>";
    const struct
    {
        const char* what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"one attribute too many", "<model>\n" + crowded + "</model>", crowdedReason(2)},
        {"40,000 attributes", "<?xml version=\"1.0\"?>\n" + tagWithAttributes("model", 40000), crowdedReason(2)},
        {"an open tag at the end", "<model>" + crowded.chopped(2), crowdedReason(1)},
        {"after a Latin-1 value, declared ISO-8859-1", declaredLatin1("ISO-8859-1"), crowdedReason(2)},
        {"after a Latin-1 value, declared latin1", declaredLatin1("latin1"), crowdedReason(2)},
        {"after a Latin-1 value, declared windows-1252", declaredLatin1("windows-1252"), crowdedReason(2)},
        {"after a comment ended by a control character", "<model><!-- \x01 " + crowded + " --></model>",
         crowdedReason(1)},
        {"after a comment ended by U+FFFF", "<model><!-- \xEF\xBF\xBF " + crowded + " --></model>", crowdedReason(1)},
        {"after a section ended by a control character", "<model><![CDATA[\x02" + crowded + "]]></model>",
         crowdedReason(1)},
        {"after a comment longer than libxml2 reads one", longComment, crowdedReason(1)},
        {"after an instruction without a target", "<model><? " + crowded + " ?></model>", crowdedReason(1)},
        {"after an instruction whose target is not ASCII", "<model><?\xC3\xA4 <!-- ?>" + crowded + " --></model>",
         crowdedReason(1)},
        {"after a faulty declaration", "<?xml version=\"1.0\" x>\n" + crowded + "?>", crowdedReason(2)},
        {"after a declaration holding a '<'", "<?xml version=\"1.0\" <!-- ?>\n" + crowded + " -->", crowdedReason(2)},
        {"after a value ended by '<'", "<model info=\"" + crowded + "\"/>", crowdedReason(1)},
        {"after a document type's literal", "<!DOCTYPE model SYSTEM \"<!--\">\n" + crowded + " -->", crowdedReason(2)},
        {"after a document type", "<!DOCTYPE model>\n<model>" + crowded + "</model>", crowdedReason(2)},
        {"an internal subset", "<!DOCTYPE model [\n" + crowded + "]>", internalSubset.arg(1)},
        {"defaults of an attribute list", "<!DOCTYPE m\n[<!ATTLIST e a CDATA \"x\">]><m><e/></m>",
         internalSubset.arg(2)},
        {"an unfinished element declaration",
         "<!DOCTYPE model [ <!ELEMENT model ANY <!ATTLIST model d0 CDATA \"x\" d1 CDATA \"x\"> ]><model/>",
         internalSubset.arg(1)},
        {"an unfinished notation", "<!DOCTYPE model [ <!NOTATION n SYSTEM \"x\" <!ATTLIST model d0 CDATA \"x\">]>",
         internalSubset.arg(1)},
        {"a subset behind a public literal libxml2 ends early", "<!DOCTYPE model PUBLIC \"a[\" \"b\"><model/>",
         internalSubset.arg(1)},
        {"a raw \xFC, undeclared", "<model n=\"M\xFCller\"/>", notUtf8.arg(1)},
        {"an overlong form, declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<m n=\"\xC0\x80\"/>",
         notUtf8.arg(2)},
        {"a surrogate", "<m>\n\n<n>\xED\xA0\x80</n></m>", notUtf8.arg(3)},
        {"a sequence cut at the end", "<m/>\xE2\x82", notUtf8.arg(1)},
        {"UTF-16 crowded after a value beyond ASCII",
         utf16("<model n=\"M\xC3\xBCller\"\n" + tagWithAttributes("", 40000).mid(1), false), crowdedReason(1)},
        {"a namespace declaration", "<model>\n<e xmlns:p=\"u\"/></model>", namespaceDeclaration.arg(2)},
        {"a default namespace", "<model xmlns='u'/>", namespaceDeclaration.arg(1)},
        {"namespaces in scope of many prefixed names", declaredNamespacesInScope(), namespaceDeclaration.arg(1)},
        {"a byte US-ASCII does not have", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<m n=\"M\xF6ller\"/>",
         notInEncoding.arg(2).arg("F6", "US-ASCII")},
        {"a byte windows-1252 does not have", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><m n=\"\x81\"/>",
         notInEncoding.arg(1).arg("81", "windows-1252")},
        {"a sequence of EUC-JP cut at the end", "<?xml version='1.0' encoding='EUC-JP'?>\n\n<m/>\xC6",
         notInEncoding.arg(3).arg("C6", "EUC-JP")},
        {"a lone surrogate in UTF-16", QByteArray("\xFF\xFE<\0m\0\n\0\x00\xDC/\0>\0", 14),
         notInEncoding.arg(2).arg("00", "UTF-16")},
        {"UTF-16 of an odd length", QByteArray("\xFE\xFF\0<\0m\0/\0>\0", 11), notInEncoding.arg(1).arg("00", "UTF-16")},
        {"UTF-32's mark", QByteArray("\xFF\xFE\0\0<\0\0\0", 8), encoding.arg("UCS-4")},
        {"an encoding libxml2 does not know", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><model/>",
         encoding.arg("x-unknown")},
        {"UTF-16 without a mark", QByteArray("<\0m\0/\0>\0", 8), encoding.arg("UTF-16")},
        {"UCS-4", QByteArray("<\0\0\0m\0\0\0", 8), encoding.arg("UCS-4")},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93", encoding.arg("EBCDIC")},
        {"declared UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><model/>", encoding.arg("UTF-16")},
        {"declared UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><model/>", encoding.arg("UTF-7")},
        {"declared EBCDIC", "<?xml version=\"1.0\" encoding=\"IBM037\"?><model/>", encoding.arg("IBM037")},
        {"declared ISO-2022-JP", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><model/>",
         encoding.arg("ISO-2022-JP")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(documentTextRefusal(c.text).toStdString(), c.reason.toStdString());
        xmlParserCtxt* context = xmlNewParserCtxt();
        QString refusal;
        EXPECT_EQ(parseDocumentText(context, c.text, refusal), nullptr);
        EXPECT_EQ(refusal.toStdString(), c.reason.toStdString());
        xmlFreeParserCtxt(context);
    }
}

// In ISO-2022-KR and ISO-2022-CN, SO and SI switch character sets and stand for nothing
// themselves, so markup split by them is markup to libxml2 but not byte for byte.
TEST(XmlAccess, EncodingsThatShiftOnAControlByteAreRefused)
{
    QByteArray defaults;
    for (int i = 0; i < 1000; ++i)
        defaults += " d" + QByteArray::number(i) + " CDATA \"x\"";
    const QByteArray hiddenSubset = "<!DOC\x0E\x0FTYPE model [<!ATTLIST e" + defaults + ">]>\n<model>"
        + QByteArray("<e/>").repeated(4000) + "</model>";
    const QByteArray hiddenAttributes = "<e \x0E"
                                        "0\"\x0F=\"\""
        + tagWithAttributes("", 30000).mid(1);
    const char* names[] = {"ISO-2022-KR", "CSISO2022KR",     "ISO2022KR",    "ISO-2022-CN",   "CSISO2022CN",
                           "ISO2022CN",   "ISO-2022-CN-EXT", "ISO2022CNEXT", "ISO-2022-JP-2", "UTF-7",
                           "HZ"};
    for (const char* name : names) {
        for (const QByteArray& body : {hiddenSubset, hiddenAttributes}) {
            SCOPED_TRACE(name);
            const QByteArray text = "<?xml version=\"1.0\" encoding=\"" + QByteArray(name) + "\"?>\n" + body;
            EXPECT_EQ(documentTextRefusal(text).toStdString(),
                      "In the encoding " + std::string(name)
                          + ", which this program does not read; its files are in UTF-8");
        }
    }
}

// Whatever stops the parse, libxml2 says nothing on standard error: the reason the user sees
// is the program's own. A text past libxml2's length limit is refused after the parse.
TEST(XmlAccess, LibxmlWritesNothingOnStandardError)
{
    const QByteArray umlauts = QByteArray("\xC3\xA4").repeated(5'500'000);
    const struct
    {
        const char* what;
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"a text libxml2 takes in pieces past its limit", "<m>\n<n>" + umlauts + "</n></m>",
         "Line 2: a text longer than the ten million bytes this program reads in one piece"},
        {"a byte the declared encoding does not have", "<?xml version=\"1.0\" encoding=\"ASCII\"?><m>\xF6</m>",
         "Line 1: the byte 0xF6, which the encoding ASCII does not have"},
        {"a fault of the markup", "<m><n></m>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xmlParserCtxt* context = xmlNewParserCtxt();
        QString refusal;
        testing::internal::CaptureStderr();
        xmlDoc* document = parseDocumentText(context, c.text, refusal);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(refusal.toStdString(), c.reason);
        EXPECT_EQ(document == nullptr, !refusal.isEmpty());
        xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
}

// A reader's own bound: per element and over the whole text.
TEST(XmlAccess, AReaderSetsItsOwnBound)
{
    const AttributeBound settings {4096, 4096};
    const QByteArray history = "<s><a x=\"1\" y=\"2\"/>" + tagWithAttributes("h", 4094) + "</s>";
    EXPECT_NE(documentTextRefusal(history), QString());
    EXPECT_EQ(documentTextRefusal(history, settings), QString());
    EXPECT_EQ(documentTextRefusal(history + tagWithAttributes("b", 1), settings).toStdString(),
              "Line 1: more than the 4096 attributes a file of this kind has in all");
}

// The attributes counted as the refusal counts them, and the first ones of an element left out.
TEST(XmlAccess, LeadingAttributesOfAnElementAreLeftOut)
{
    const QByteArray text = "<s><h i0=\"a>\" i1='b' i2=\"c\"/><k i0=\"x\"/><h i3=\"d\" i4=\"e\"></h></s>";
    const AttributeCensus census = countAttributes(text, "h");
    EXPECT_EQ(census.all, 6);
    EXPECT_EQ(census.ofElement, 5);
    const struct
    {
        qsizetype count;
        const char* expected;
    } cases[] = {
        {0, "<s><h i0=\"a>\" i1='b' i2=\"c\"/><k i0=\"x\"/><h i3=\"d\" i4=\"e\"></h></s>"},
        {2, "<s><h i2=\"c\"/><k i0=\"x\"/><h i3=\"d\" i4=\"e\"></h></s>"},
        {3, "<s><h /><k i0=\"x\"/><h i3=\"d\" i4=\"e\"></h></s>"},
        {4, "<s><h /><k i0=\"x\"/><h i4=\"e\"></h></s>"},
        {9, "<s><h /><k i0=\"x\"/><h ></h></s>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(withoutLeadingAttributes(text, "h", c.count).toStdString(), c.expected);
    }
}

namespace {

// The most attributes of an element, and the namespaces declared, over the nodes and theirs.
struct Crowding
{
    int mostAttributes = 0;
    int namespaceDeclarations = 0;
};

void addCrowding(xmlNode* node, Crowding& crowding)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        int count = 0;
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
            ++count;
        crowding.mostAttributes = std::max(crowding.mostAttributes, count);
        for (xmlNs* declared = node->nsDef; declared; declared = declared->next)
            ++crowding.namespaceDeclarations;
        addCrowding(node->children, crowding);
    }
}

// Every name the system's converter knows, as `iconv -l` lists them ("A, B//" and so on).
QList<QByteArray> converterNames()
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-l")});
    if (!iconv.waitForFinished(60000))
        return {};
    QList<QByteArray> names;
    for (QByteArray name : iconv.readAllStandardOutput().replace(',', ' ').simplified().split(' ')) {
        while (name.endsWith('/'))
            name.chop(1);
        if (!name.isEmpty())
            names += name;
    }
    return names;
}

// A text of markup pieces that the guard and libxml2 could read apart: region starts and
// ends, quotes, declarations, bytes beyond ASCII, control characters, the shifts and escapes
// of stateful encodings, namespaces, crowded tags and a run of attributes outside a tag.
QByteArray mixedText(std::mt19937& random, const QByteArray& start)
{
    static const QByteArray pieces[] = {
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "<?x ",
        "<?",
        "?>",
        "<?\xC3\xA4 ",
        "<!DOCTYPE m SYSTEM \"",
        "<!DOCTYPE m ",
        "\"",
        "'",
        ">",
        "<",
        "</e>",
        "<e ",
        "<e>",
        " a=",
        "=",
        " ",
        "\n",
        "0",
        "\x01",
        "\x0E",
        "\x0F",
        "\x1B$)C",
        "\x1B$B",
        "~{",
        "+",
        "+ADw-", // '<' and '"' in UTF-7
        "+ACI-",
        "\xFC",
        "\xC3\xA4",
        "\xEF\xBF\xBF",
        "\x00",
        "[",
        "-",
        "&lt;",
        " xmlns:p=\"u\"",
        "<p:e/>",
        crowded,
        tagWithAttributes("c", maximumAttributes + 1, ">"),
        tagWithAttributes("", maximumAttributes + 1).mid(1),
        // Crowded tags in disguise: a quote as the second byte of a character after a shift,
        // and a '<' in UTF-7.
        "<e \x1B$)C\x0E"
        "0\"\x0F=\"\""
            + tagWithAttributes("", maximumAttributes).mid(1),
        "<e \x1B$)A\x0E"
        "0\"\x0F=\"\""
            + tagWithAttributes("", maximumAttributes).mid(1),
        "<e \x1B$B0\"\x1B(B=\"\"" + tagWithAttributes("", maximumAttributes).mid(1),
        "<e ~{0\"~}=\"\"" + tagWithAttributes("", maximumAttributes).mid(1),
        "+ADw-e" + tagWithAttributes("", maximumAttributes + 1).mid(1),
    };
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    QByteArray text = start + "<m>";
    for (int i = std::uniform_int_distribution<int>(1, 14)(random); i > 0; --i)
        text += pieces[piece(random)];
    return text;
}

// The declarations the texts start with: a few plain ones, then one for every encoding the
// system's converter knows.
QList<QByteArray> textStarts()
{
    QList<QByteArray> starts = {
        "",
        "<?xml version=\"1.0\"?>",
        "\xEF\xBB\xBF",
        "<?xml version=\"1.0\" ",
    };
    for (const QByteArray& name : converterNames())
        starts += "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
    return starts;
}

} // namespace

// Whatever the guard lets through, libxml2 reads no element of more attributes than allowed
// and no namespace declaration: the guard never reads a text apart from the parser in a way
// that hides a tag, in any encoding, in UTF-16 either.
TEST(XmlAccess, NoTextTheGuardPassesHasACrowdedElementInLibxml2)
{
    const QList<QByteArray> starts = textStarts();
    ASSERT_GT(starts.size(), 1000) << "iconv -l lists the converter's encodings";
    std::mt19937 random(20261212);
    int parsed = 0;
    for (int round = 0; round < 24 * starts.size(); ++round) {
        const QByteArray& start = starts[round % starts.size()];
        QByteArray text = mixedText(random, start);
        if (round % 7 == 0) // each byte as a UTF-16 unit, from U+0000 to U+00FF
            text = QByteArray(round % 2 ? "\xFE\xFF" : "\xFF\xFE")
                + utf16(QString::fromLatin1(text).toUtf8(), round % 2, Mark::Without);
        xmlParserCtxt* context = xmlNewParserCtxt();
        QString refusal;
        xmlDoc* document = parseDocumentText(context, text, refusal);
        if (document) {
            ++parsed;
            Crowding crowding;
            addCrowding(document->children, crowding);
            const std::string shown = QByteArray(text).replace('\0', "\\0").toStdString();
            EXPECT_LE(crowding.mostAttributes, maximumAttributes) << shown;
            EXPECT_EQ(crowding.namespaceDeclarations, 0) << shown;
        }
        xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
    EXPECT_GT(parsed, 3000); // the guard lets many of them through, and they were all looked at
}
