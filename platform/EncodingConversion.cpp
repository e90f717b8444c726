#include "platform/EncodingConversion.h"

#include <QChar>
#include <QStringView>

#include <cerrno>
#include <iconv.h>
#include <iterator>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <unicode/ucnv.h>

namespace {

// Output taken from a converter at a time: the bound is checked after each block.
constexpr size_t outputBlock = 1 << 16;

void ignoreMessage(void*, const char*, ...)
{
}

// libxml2 words a converter it finds only one way on standard error even with its messages
// off; here it is an answer, not a message. The handler belongs to this thread.
class QuietConversion
{
public:
    QuietConversion() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~QuietConversion() { xmlSetGenericErrorFunc(m_context, m_handler); }
    QuietConversion(const QuietConversion&) = delete;
    QuietConversion& operator=(const QuietConversion&) = delete;

private:
    xmlGenericErrorFunc m_handler;
    void* m_context;
};

} // namespace

EncodingConversion::EncodingConversion(const QByteArray& name)
{
    const QuietConversion quiet;
    m_handler = xmlFindCharEncodingHandler(name.constData());
}

EncodingConversion::~EncodingConversion()
{
    if (m_handler)
        xmlCharEncCloseFunc(m_handler);
}

bool EncodingConversion::isKnown() const
{
    return m_handler && (m_handler->input || m_handler->iconv_in || m_handler->uconv_in);
}

EncodingConversion::Result EncodingConversion::convert(QByteArrayView bytes, qsizetype limit, QByteArray& utf8)
{
    if (!isKnown())
        return fault(0);
    if (m_handler->iconv_in)
        return convertByIconv(bytes, limit, utf8);
    if (m_handler->input)
        return convertByFunction(bytes, limit, utf8);
    return convertByIcu(bytes, limit, utf8);
}

// The system's converter, called directly: libxml2 never flushes it.
EncodingConversion::Result EncodingConversion::convertByIconv(QByteArrayView bytes, qsizetype limit, QByteArray& utf8)
{
    iconv_t converter = m_handler->iconv_in;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char block[outputBlock];
    char* in = const_cast<char*>(bytes.data()); // iconv's signature; it reads the input only
    size_t inLeft = size_t(bytes.size());
    // Every byte first; then, with no input, what the converter holds back.
    for (bool flushing = false;;) {
        char* out = block;
        size_t outLeft = sizeof block;
        const size_t result = flushing ? iconv(converter, nullptr, nullptr, &out, &outLeft)
                                       : iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        utf8.append(block, out - block);
        if (utf8.size() > limit)
            return Result::TooLarge;
        if (result == size_t(-1) && error == E2BIG)
            continue;
        if (result == size_t(-1)) // a byte it does not have, or a sequence cut at the end
            return fault(bytes.size() - qsizetype(inLeft));
        if (flushing)
            return Result::Done;
        flushing = true;
    }
}

// libxml2's own converters (Latin-1, ASCII, UTF-16) hold nothing back between calls.
EncodingConversion::Result EncodingConversion::convertByFunction(QByteArrayView bytes, qsizetype limit,
                                                                 QByteArray& utf8)
{
    unsigned char block[outputBlock];
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype done = 0; done < bytes.size();) {
        int outLength = int(sizeof block);
        int inLength = int(bytes.size() - done);
        m_handler->input(block, &outLength, in + done, &inLength);
        utf8.append(reinterpret_cast<const char*>(block), outLength);
        if (utf8.size() > limit)
            return Result::TooLarge;
        if (inLength <= 0) // stuck at a byte it does not have, or at a piece cut at the end
            return fault(done);
        done += inLength;
    }
    return Result::Done;
}

// ICU, called directly: libxml2 flushes it at every call and takes a piece cut short at the
// end for the end of a chunk, losing all it converted in that call.
EncodingConversion::Result EncodingConversion::convertByIcu(QByteArrayView bytes, qsizetype limit, QByteArray& utf8)
{
    UConverter* converter = m_handler->uconv_in->uconv;
    ucnv_resetToUnicode(converter);
    char16_t block[outputBlock / sizeof(char16_t)];
    const char* source = bytes.data();
    qsizetype carried = 0; // a high surrogate whose low one comes with the next block
    for (;;) {
        UChar* target = reinterpret_cast<UChar*>(block) + carried;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, reinterpret_cast<UChar*>(block) + std::size(block), &source,
                       bytes.data() + bytes.size(), nullptr, true, &error);
        qsizetype produced = reinterpret_cast<char16_t*>(target) - block;
        carried = error == U_BUFFER_OVERFLOW_ERROR && produced > 0 && QChar::isHighSurrogate(block[produced - 1]);
        utf8 += QStringView(block, produced - carried).toUtf8();
        if (carried)
            block[0] = block[produced - 1];
        if (utf8.size() > limit)
            return Result::TooLarge;
        if (error == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_SUCCESS(error))
            return Result::Done;
        // The bytes it could not read are behind it already.
        char invalid[32];
        int8_t invalidLength = sizeof invalid;
        UErrorCode asked = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter, invalid, &invalidLength, &asked);
        return fault(source - bytes.data() - (U_SUCCESS(asked) ? invalidLength : 0));
    }
}
