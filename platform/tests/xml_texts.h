#pragma once

#include "platform/XmlAccess.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <iconv.h>

// Pieces of the texts the read tests feed to the guard and the parse.

// One start tag of `count` attributes a0="" a1="" …
inline QByteArray tagWithAttributes(const QByteArray& name, int count, const char* close = "/>")
{
    QByteArray tag = '<' + name;
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return tag + close;
}

enum class Mark { With, Without };

// The UTF-8 text in UTF-16, in either byte order, with or without a byte-order mark.
inline QByteArray utf16(const QByteArray& utf8, bool bigEndian, Mark mark = Mark::With)
{
    QByteArray bytes;
    const QString text = (mark == Mark::With ? QStringLiteral("\uFEFF") : QString()) + QString::fromUtf8(utf8);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray() + high + low : QByteArray() + low + high;
    }
    return bytes;
}

// The text is refused for that reason before the parse and by it, and no document is built.
inline void expectRefused(const QByteArray& text, const QString& reason)
{
    EXPECT_EQ(documentTextRefusal(text).toStdString(), reason.toStdString());
    xmlParserCtxt* context = xmlNewParserCtxt();
    QString refusal;
    EXPECT_EQ(parseDocumentText(context, text, refusal), nullptr);
    EXPECT_EQ(refusal.toStdString(), reason.toStdString());
    xmlFreeParserCtxt(context);
}

// The UTF-8 bytes in the encoding, as the system's converter writes them; empty when it cannot.
inline QByteArray inEncoding(const QByteArray& utf8, const char* name)
{
    iconv_t converter = iconv_open(name, "UTF-8");
    if (converter == iconv_t(-1))
        return QByteArray();
    QByteArray bytes(utf8.size() * 8 + 16, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    const bool done = iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1)
        && iconv(converter, nullptr, nullptr, &out, &outLeft) != size_t(-1);
    iconv_close(converter);
    return done ? bytes.first(bytes.size() - qsizetype(outLeft)) : QByteArray();
}
