#include "platform/XmlAccess.h"

#include <QString>

#include <gtest/gtest.h>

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
        {"in a document type",
         "<!DOCTYPE model SYSTEM 'x" + many.mid(2, 4000) + "' [\n<!ELEMENT model ANY>\n<!-- " + many + " -->\n<?keep "
             + many + "?>\n]>\n<model/>"},
        {"a byte order mark and Latin-1",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><model i=\"\xE9\"/>"},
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
    const QString declarations = QStringLiteral(
        "Line %1: a document type that declares attributes or entities, which no file of this program has");
    const QString encoding = QStringLiteral("Not in UTF-8, the encoding of every file of this program");
    const struct
    {
        const char* what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"one attribute too many", "<model>\n" + crowded + "</model>", crowdedReason(2)},
        {"40,000 attributes", "<?xml version=\"1.0\"?>\n" + tagWithAttributes("model", 40000), crowdedReason(2)},
        {"an open tag at the end", "<model>" + crowded.chopped(2), crowdedReason(1)},
        {"after a comment ended by a control character", "<model><!-- \x01 " + crowded + " --></model>",
         crowdedReason(1)},
        {"after a comment ended by U+FFFF", "<model><!-- \xEF\xBF\xBF " + crowded + " --></model>", crowdedReason(1)},
        {"after a section ended by a control character", "<model><![CDATA[\x02" + crowded + "]]></model>",
         crowdedReason(1)},
        {"after an instruction without a target", "<model><? " + crowded + " ?></model>", crowdedReason(1)},
        {"after a faulty declaration", "<?xml version=\"1.0\" x>\n" + crowded + "?>", crowdedReason(2)},
        {"after a value ended by '<'", "<model info=\"" + crowded + "\"/>", crowdedReason(1)},
        {"in a faulty document type", "<!DOCTYPE model [\n" + crowded + "]>", crowdedReason(2)},
        {"in a faulty element declaration", "<!DOCTYPE model [<!ELEMENT a (b|" + crowded + ")>]>", crowdedReason(1)},
        {"after a document type", "<!DOCTYPE model>\n<model>" + crowded + "</model>", crowdedReason(2)},
        {"defaults of an attribute list", "<!DOCTYPE m [\n<!ATTLIST e a CDATA \"x\">]><m><e/></m>",
         declarations.arg(2)},
        {"an entity", "<!DOCTYPE m [<!-- ok -->\n\n<!ENTITY e \"<b a='1'/>\">]><m>&e;</m>", declarations.arg(3)},
        {"UTF-16", QByteArray("\xFF\xFE<\0m\0/\0>\0", 10), encoding},
        {"UTF-16 without a mark", QByteArray("<\0m\0/\0>\0", 8), encoding},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93", encoding},
        {"UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><model/>", encoding},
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
