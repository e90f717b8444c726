#pragma once

#include "platform/AttributeScan.h"

#include <QByteArray>

// A document's text in UTF-8, decoded before the read guard and the parse: UTF-16 by its
// first bytes (with a byte-order mark, or "<?" as libxml2 tells it), any other encoding by
// the name in the XML declaration, through libxml2's own converter for that name. The parse
// then reads these bytes with the declaration ignored, so that the guard and libxml2 read
// one and the same text whatever encoding the file is in.
//
// Refused, with where and why: a text libxml2 would read as UCS-4 or EBCDIC, one that starts
// with a NUL, an encoding libxml2 does not know, one in which a byte below 128 does not stand
// for its ASCII character in every state (UTF-7, HZ, ISO-2022-*, EBCDIC, Shift_JIS, …), a
// byte or sequence the encoding does not have, and a UTF-8 text that is not UTF-8.
class DocumentDecoding
{
public:
    explicit DocumentDecoding(const QByteArray& text);

    AttributeScan::Refusal run();
    // The text in UTF-8 once run() has returned None: the text itself when it was UTF-8.
    const QByteArray& utf8() const { return m_utf8; }
    // Where a refusal stands, as a line counted from 1.
    qsizetype line() const { return m_line; }
    // The encoding a refused text is in or declares.
    QByteArray encodingName() const { return m_encodingName; }
    // The first byte that the encoding does not have (Refusal::NotInEncoding).
    unsigned char byte() const { return m_byte; }

private:
    AttributeScan::Refusal decodeUtf16(qsizetype from, bool bigEndian);
    AttributeScan::Refusal convert(qsizetype from, const QByteArray& name);
    AttributeScan::Refusal checkUtf8();
    AttributeScan::Refusal refuseEncoding(const QByteArray& name);
    AttributeScan::Refusal refuseByte(const QByteArray& name, unsigned char byte, const QByteArray& decodedBefore);

    QByteArray m_text;
    QByteArray m_utf8;
    qsizetype m_line = 1;
    QByteArray m_encodingName;
    unsigned char m_byte = 0;
};
