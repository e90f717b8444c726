#include "platform/XmlAccess.h"

#include "platform/tests/xml_texts.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include <libxml/parser.h>

namespace {

const QByteArray crowded = tagWithAttributes("b", maximumAttributes + 1);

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
        {"an empty internal subset", "<!DOCTYPE model []><model/>"},
        {"an internal subset of blanks", "<!DOCTYPE model SYSTEM \"m.dtd\" [ \n\t]\n><model/>"},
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
        {"declarations after an empty subset", "<!DOCTYPE model [ ] <!ATTLIST model d CDATA \"x\">><model/>",
         internalSubset.arg(1)},
        {"defaults of an attribute list", "<!DOCTYPE m\n[<!ATTLIST e a CDATA \"x\">]><m><e/></m>",
         internalSubset.arg(2)},
        {"an unfinished element declaration",
         "<!DOCTYPE model [ <!ELEMENT model ANY <!ATTLIST model d0 CDATA \"x\" d1 CDATA \"x\"> ]><model/>",
         internalSubset.arg(1)},
        {"an unfinished notation", "<!DOCTYPE model [ <!NOTATION n SYSTEM \"x\" <!ATTLIST model d0 CDATA \"x\">]>",
         internalSubset.arg(1)},
        {"a subset behind a public literal libxml2 ends early", "<!DOCTYPE model PUBLIC \"a[\" \"b\"><model/>",
         internalSubset.arg(1)},
        {"UTF-16 crowded after a value beyond ASCII",
         utf16("<model n=\"M\xC3\xBCller\"\n" + tagWithAttributes("", 40000).mid(1), false), crowdedReason(1)},
        {"a namespace declaration", "<model>\n<e xmlns:p=\"u\"/></model>", namespaceDeclaration.arg(2)},
        {"a default namespace", "<model xmlns='u'/>", namespaceDeclaration.arg(1)},
        {"namespaces in scope of many prefixed names", declaredNamespacesInScope(), namespaceDeclaration.arg(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.reason);
    }
}

// Whatever stops the parse, libxml2 says nothing on standard error: the reason the user sees
// is the program's own. A text past libxml2's length limit is refused after the parse, also
// when libxml2 recovered from other faults before.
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
        {"a text past the limit after a fault libxml2 recovers from",
         "<m>&x;\n<n a='1' a='2'>\n" + umlauts + "</n></m>",
         "Line 3: a text longer than the ten million bytes this program reads in one piece"},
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
    // Ended by a line, as files are: libxml2 never flushes its converter, and some hold a
    // last letter back for a combining mark that may follow.
    return text + '\n';
}

// Each byte as a unit of UTF-16 or UCS-4 (U+0000 to U+00FF), or through an EBCDIC code page.
enum class Widening { None, Utf16, Ucs4, Ebcdic };

QByteArray widened(const QByteArray& text, Widening widening, bool bigEndian)
{
    const QString latin1 = QString::fromLatin1(text);
    switch (widening) {
    case Widening::None: break;
    case Widening::Utf16:
        return QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + utf16(latin1.toUtf8(), bigEndian, Mark::Without);
    case Widening::Ucs4: return inEncoding(latin1.toUtf8(), bigEndian ? "UCS-4BE" : "UCS-4LE");
    case Widening::Ebcdic: return inEncoding(latin1.toUtf8(), "IBM037");
    }
    return text;
}

void ignoreMessage(void*, const char*, ...)
{
}

// The document's nodes written out, the document type, comments and instructions included.
std::string treeText(xmlDoc* document)
{
    xmlBuffer* buffer = xmlBufferCreate();
    for (xmlNode* node = document ? document->children : nullptr; node; node = node->next)
        xmlNodeDump(buffer, document, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// What libxml2 builds from the bytes when it decodes them itself, as it reads a file without
// an encoding forced.
std::string libxmlOwnReading(const QByteArray& text)
{
    xmlGenericErrorFunc handler = xmlGenericError;
    void* handlerContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlParserCtxt* context = xmlNewParserCtxt();
    xmlDoc* document = xmlCtxtReadMemory(context, text.constData(), int(text.size()), "", nullptr,
                                         XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const std::string tree = treeText(document);
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    xmlSetGenericErrorFunc(handlerContext, handler);
    return tree;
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
// that hides a tag, in any encoding, in UTF-16, UCS-4 and EBCDIC either. And the text parsed
// is the text as libxml2 decodes it itself, but where libxml2 reads it wrongly: it reads a
// declaration of another encoding over a UTF-8 mark, it switches to such an encoding in the
// middle of UTF-16 and EBCDIC, and it reads little-endian UCS-4 with a big-endian converter.
TEST(XmlAccess, NoTextTheGuardPassesHasACrowdedElementInLibxml2)
{
    const QList<QByteArray> starts = textStarts();
    ASSERT_GT(starts.size(), 1000) << "iconv -l lists the converter's encodings";
    std::mt19937 random(20261212);
    int parsed = 0;
    int compared = 0;
    for (int round = 0; round < 24 * starts.size(); ++round) {
        const QByteArray& start = starts[round % starts.size()];
        const Widening widening = round % 7 == 0 ? Widening::Utf16
            : round % 11 == 0                    ? Widening::Ucs4
            : round % 13 == 0                    ? Widening::Ebcdic
                                                 : Widening::None;
        const QByteArray text = widened(mixedText(random, start), widening, round % 2);
        xmlParserCtxt* context = xmlNewParserCtxt();
        QString refusal;
        xmlDoc* document = parseDocumentText(context, text, refusal);
        const std::string shown = QByteArray(text).replace('\0', "\\0").toStdString();
        if (document) {
            ++parsed;
            Crowding crowding;
            addCrowding(document->children, crowding);
            EXPECT_LE(crowding.mostAttributes, maximumAttributes) << shown;
            EXPECT_EQ(crowding.namespaceDeclarations, 0) << shown;
        }
        const bool readAlike = widening == Widening::None ? !start.startsWith("\xEF\xBB\xBF")
                                                          : widening == Widening::Utf16 && !start.contains("encoding");
        if (document && readAlike) {
            ++compared;
            EXPECT_EQ(treeText(document), libxmlOwnReading(text)) << shown;
        }
        xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
    EXPECT_GT(parsed, 3000); // the guard lets many of them through, and they were all looked at
    EXPECT_GT(compared, 3000);
}
