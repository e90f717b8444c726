#pragma once

#include <QByteArrayView>
#include <QString>

// Messages, notices and status lines quote a piece of a file's own text (a name, a value, a
// line) only this far: a file may hold a piece of any length, and laying out millions of
// characters in a message box freezes the window.
constexpr qsizetype excerptLength = 40;

// The piece whole when it has at most `length` characters, else its first characters and
// "…"; line breaks and other control characters as spaces, so that it stays on one line.
QString textExcerpt(const QString& text, qsizetype length = excerptLength);
// A file name read from a file, as far as the longest path the system opens (PATH_MAX): a
// real one shows whole, one of any length only as far as that.
constexpr qsizetype pathExcerptLength = 4096;
inline QString pathExcerpt(const QString& path)
{
    return textExcerpt(path, pathExcerptLength);
}
// The same of bytes in UTF-8 (bytes that are not UTF-8 shown as U+FFFD), decoding only the
// start of a long piece.
QString utf8Excerpt(QByteArrayView utf8, qsizetype length = excerptLength);
