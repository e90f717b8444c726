#include "platform/EncodingConversion.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

// Output taken from a converter at a time: the bound is checked after each block.
constexpr size_t outputBlock = 1 << 16;

void ignoreMessage(void*, const char*, ...)
{
}

// libxml2 words a converter it finds only one way, or a failed conversion, on standard error
// even with its messages off; here both are answers, not messages. The handler belongs to
// this thread.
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
    return convertByLibxml(bytes, limit, utf8);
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

// ICU through libxml2, which flushes its converter at every call: each call is given all the
// bytes left, so that no call ends inside a character.
EncodingConversion::Result EncodingConversion::convertByLibxml(QByteArrayView bytes, qsizetype limit, QByteArray& utf8)
{
    const QuietConversion quiet;
    xmlBuffer* in = xmlBufferCreate();
    xmlBuffer* out = xmlBufferCreate();
    xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(bytes.data()), int(bytes.size()));
    Result result = Result::Done;
    while (xmlBufferLength(in) > 0) {
        const int waiting = xmlBufferLength(in);
        // Room for all a call makes, up to past the bound: a call that runs out of room at
        // the end looks like one refusing a piece cut short.
        xmlBufferGrow(out, int(std::min<qsizetype>({8 * qsizetype(waiting), limit, qsizetype(1) << 30}) + 64));
        const int status = xmlCharEncInFunc(m_handler, out, in);
        utf8.append(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out));
        xmlBufferEmpty(out);
        const qsizetype at = bytes.size() - xmlBufferLength(in);
        if (utf8.size() > limit) {
            result = Result::TooLarge;
            break;
        }
        // -2: a byte it does not have; no progress, or all taken but refused: a piece cut short.
        if (status == -2 || xmlBufferLength(in) == waiting || (status < 0 && xmlBufferLength(in) == 0)) {
            result = fault(std::min(at, bytes.size() - 1));
            break;
        }
    }
    xmlBufferFree(in);
    xmlBufferFree(out);
    return result;
}
