#include "platform/TextExcerpt.h"

#include <gtest/gtest.h>

// A piece of a file's text in a message: short pieces whole, long ones cut to their start,
// never half a character, always on one line.
TEST(TextExcerpt, LongPiecesAreCutToTheirStartOnOneLine)
{
    const QString fortyOne = QString(40, QLatin1Char('A')) + QLatin1Char('B');
    const struct
    {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        {"short", QStringLiteral("ISO-8859-1"), QStringLiteral("ISO-8859-1")},
        {"just within", fortyOne.left(40), fortyOne.left(40)},
        {"one past", fortyOne, fortyOne.left(40) + QChar(0x2026)},
        {"a pair at the cut", QString(39, QLatin1Char('a')) + QStringLiteral("\U0001F916x"),
         QString(39, QLatin1Char('a')) + QChar(0x2026)},
        {"line breaks and controls", QStringLiteral("a\nb\tc\x01"), QStringLiteral("a b c ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textExcerpt(c.text), c.expected);
    }
}

TEST(TextExcerpt, BytesAreDecodedOnlyAsFarAsShown)
{
    const QByteArray name = "Z\xC3\xA4hler " + QByteArray(15'000'000, 'A');
    EXPECT_EQ(utf8Excerpt(name), QStringLiteral("Z\u00E4hler ") + QString(33, QLatin1Char('A')) + QChar(0x2026));
    EXPECT_EQ(utf8Excerpt("Latin-1 \xFC"), QStringLiteral("Latin-1 \uFFFD"));
    EXPECT_EQ(utf8Excerpt(QByteArray(200, '\xFC')), QString(40, QChar(0xFFFD)) + QChar(0x2026));
}
