#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <libxml/encoding.h>

// Bytes in a named encoding decoded to UTF-8 through the converter libxml2 takes for that
// name: its own, the system's iconv or ICU, each called directly. Unlike libxml2's own calls
// it flushes what a converter holds back at the end (CP1258 keeps a letter back for a
// combining mark that may follow), finds a piece cut short at the end, and stops as soon as
// the UTF-8 passes a bound.
class EncodingConversion
{
public:
    enum class Result { Done, Fault, TooLarge };

    explicit EncodingConversion(const QByteArray& name);
    ~EncodingConversion();
    EncodingConversion(const EncodingConversion&) = delete;
    EncodingConversion& operator=(const EncodingConversion&) = delete;

    // Whether libxml2 has a converter that reads this encoding.
    bool isKnown() const;
    // Appends the bytes in UTF-8 to `utf8`; TooLarge once `utf8` holds more than `limit` bytes.
    Result convert(QByteArrayView bytes, qsizetype limit, QByteArray& utf8);
    // Where a Fault stands in `bytes`: the first byte the converter could not read.
    qsizetype faultAt() const { return m_faultAt; }

private:
    Result convertByIconv(QByteArrayView bytes, qsizetype limit, QByteArray& utf8);
    Result convertByFunction(QByteArrayView bytes, qsizetype limit, QByteArray& utf8);
    Result convertByIcu(QByteArrayView bytes, qsizetype limit, QByteArray& utf8);
    Result fault(qsizetype at)
    {
        m_faultAt = at;
        return Result::Fault;
    }

    xmlCharEncodingHandler* m_handler = nullptr;
    qsizetype m_faultAt = 0;
};
