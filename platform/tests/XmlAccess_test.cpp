#include "platform/XmlAccess.h"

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
        {"UTF-16", QByteArray("\xFF\xFE<\0m\0/\0>\0", 10), encoding.arg("UTF-16")},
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

void ignoreMessage(void*, const char*, ...)
{
}

int mostAttributesOfAnElement(xmlNode* node)
{
    int most = 0;
    for (; node; node = node->next) {
        int count = 0;
        for (xmlAttr* attribute = node->type == XML_ELEMENT_NODE ? node->properties : nullptr; attribute;
             attribute = attribute->next)
            ++count;
        most = std::max({most, count, mostAttributesOfAnElement(node->children)});
    }
    return most;
}

// A text of markup pieces that the guard and libxml2 could read apart: region starts and
// ends, quotes, declarations, bytes beyond ASCII, control characters, and crowded tags.
QByteArray mixedText(std::mt19937& random)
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
        "\x01",
        "\xFC",
        "\xC3\xA4",
        "\xEF\xBF\xBF",
        "\x00",
        "[",
        "-",
        "&lt;",
        crowded,
        tagWithAttributes("c", maximumAttributes + 1, ">"),
    };
    static const QByteArray starts[] = {
        "",
        "<?xml version=\"1.0\"?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
        "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>",
        "\xEF\xBB\xBF",
        "<?xml version=\"1.0\" ",
    };
    std::uniform_int_distribution<size_t> start(0, std::size(starts) - 1);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    QByteArray text = starts[start(random)] + "<m>";
    for (int i = std::uniform_int_distribution<int>(1, 14)(random); i > 0; --i)
        text += pieces[piece(random)];
    return text;
}

} // namespace

// Whatever the guard lets through, libxml2 reads no element of more attributes than allowed:
// the guard never reads a text apart from the parser in a way that hides a tag.
TEST(XmlAccess, NoTextTheGuardPassesHasACrowdedElementInLibxml2)
{
    // libxml2 reports a failed conversion on standard error even with its messages off.
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    std::mt19937 random(20261212);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        const QByteArray text = mixedText(random);
        if (!documentTextRefusal(text).isEmpty())
            continue;
        ++parsed;
        xmlParserCtxt* context = xmlNewParserCtxt();
        const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
        xmlDoc* document = xmlCtxtReadMemory(context, text.constData(), int(text.size()), "", nullptr, options);
        const int most = document ? mostAttributesOfAnElement(document->children) : 0;
        EXPECT_LE(most, maximumAttributes) << QByteArray(text).replace('\0', "\\0").toStdString();
        xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
    xmlSetGenericErrorFunc(nullptr, nullptr);
    EXPECT_GT(parsed, 1000); // the guard lets most of them through, and they were all looked at
}
