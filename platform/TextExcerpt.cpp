#include "platform/TextExcerpt.h"

#include <algorithm>

QString textExcerpt(const QString& text, qsizetype length)
{
    const bool cut = text.size() > length;
    qsizetype kept = cut ? length : text.size();
    if (cut && kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept; // never half a character
    QString excerpt = text.left(kept);
    for (QChar& c : excerpt) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    if (cut)
        excerpt += QChar(0x2026);
    return excerpt;
}

QString utf8Excerpt(QByteArrayView utf8, qsizetype length)
{
    // A character takes at most four bytes, and each byte that is not UTF-8 one character:
    // this start holds more than `length` characters whenever the piece does.
    const qsizetype start = std::min(utf8.size(), 4 * length + 4);
    return textExcerpt(QString::fromUtf8(utf8.first(start)), length);
}
