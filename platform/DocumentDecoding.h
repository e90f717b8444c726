#pragma once

#include "platform/AttributeScan.h"
#include "platform/FileOpening.h"

#include <QByteArray>
#include <QByteArrayView>

// The most a document's text may take once decoded to UTF-8: as much as a file may hold, so
// that what opens can be saved in a size that opens again.
constexpr qsizetype decodedSizeLimit = FileOpening::documentSizeLimit;

// A document's text in UTF-8, decoded before the read guard and the parse as libxml2 reads
// it: UTF-16 and UCS-4 by their first bytes (with a byte-order mark, or "<?" as libxml2
// tells it), EBCDIC by "<?xm" in it, a UTF-8 byte-order mark over any declaration, and any
// other text in the encoding its XML declaration names, through libxml2's own converter for
// that name, from the end of the name on. The parse then reads these bytes with the
// declaration ignored, so that the guard and libxml2 read one and the same text.
//
// Refused, with where and why: an encoding no converter of libxml2 reads (or a name that is
// none), a text declared UTF-16 in single bytes, UCS-4 in an unusual byte order, a byte or
// sequence the encoding does not have, a UTF-16 or UCS-4 unit that is no character, bytes
// that are not UTF-8 in a UTF-8 text, and a text larger than the limit in UTF-8.
class DocumentDecoding
{
public:
    explicit DocumentDecoding(const QByteArray& text, qsizetype limit = decodedSizeLimit);

    AttributeScan::Refusal run();
    // The text in UTF-8 once run() has returned None: the text itself when it was UTF-8.
    const QByteArray& utf8() const { return m_utf8; }
    // Where a refusal stands, as a line counted from 1.
    qsizetype line() const { return m_line; }
    // The encoding a refused text is in or declares, as it stands in the text.
    QByteArray encodingName() const { return m_encodingName; }
    // The first byte (NotInEncoding), or UTF-16 or UCS-4 unit (NotACharacter), that the
    // encoding does not have.
    char32_t unit() const { return m_unit; }

private:
    struct Declaration
    {
        QByteArray name;
        qsizetype end = 0; // after the name's closing quote
    };
    static Declaration declaredEncoding(QByteArrayView text, qsizetype start);

    AttributeScan::Refusal decodeUnits(qsizetype from, int unitSize, bool bigEndian);
    AttributeScan::Refusal decodeEbcdic();
    AttributeScan::Refusal convert(qsizetype from, const QByteArray& name);
    AttributeScan::Refusal checkUtf8();
    AttributeScan::Refusal refuseEncoding(const QByteArray& name);
    AttributeScan::Refusal refuseUnit(AttributeScan::Refusal kind, const QByteArray& name, char32_t unit,
                                      const QByteArray& decodedBefore);
    AttributeScan::Refusal refuseSize(const QByteArray& name);

    QByteArray m_text;
    qsizetype m_limit;
    QByteArray m_utf8;
    qsizetype m_line = 1;
    QByteArray m_encodingName;
    char32_t m_unit = 0;
};
