/*
 * Holds one JPEG Huffman table for the decoder. Create must run first to allocate the library's
 * spec buffer, whose size the library reports. Init then copies the code counts and symbols and
 * builds the spec from them. Destroy frees the buffer and clears all fields, and the destructor
 * calls it. The int results are 0 for success, -2 for a library failure and -4 for a failed
 * allocation.
 */
#include "vision/imaging/jpeg/CJPEGDecoderHuffmanTable.h"

#include "zefrim/generic.h"

#include <cstring>

CJPEGDecoderHuffmanTable::~CJPEGDecoderHuffmanTable()
{
    Destroy();
}

int CJPEGDecoderHuffmanTable::Create()
{
    std::int32_t size = 0;
    if (zfmiDecodeHuffmanSpecGetBufSize_JPEG_8u_gn(&size) != StatusOk)
        return -2;
    m_spec = static_cast<DecodeHuffmanSpec*>(zfmsMalloc_8u_gn(size));
    if (m_spec == nullptr)
        return -4;
    m_bufferNeeded = 0;
    return 0;
}

int CJPEGDecoderHuffmanTable::Init(int identifier, int tableClass, const std::uint8_t* counts,
                                   const std::uint8_t* symbols, int symbolCount)
{
    // Only the low four bits are kept, so 0x13 becomes 3.
    m_identifier = identifier & 15;
    m_class = tableClass & 15;
    std::memcpy(m_counts, counts, sizeof m_counts);
    // Zeroing first leaves symbols past symbolCount at zero; symbolCount must fit in m_symbols.
    std::memset(m_symbols, 0, sizeof m_symbols);
    std::memcpy(m_symbols, symbols, static_cast<std::size_t>(symbolCount));
    // A failed rebuild leaves no usable table behind.
    m_initialised = 0;
    if (zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(m_counts, m_symbols, m_spec) != StatusOk)
        return -2;
    m_initialised = 1;
    return 0;
}

void CJPEGDecoderHuffmanTable::Destroy()
{
    m_identifier = 0;
    m_class = 0;
    std::memset(m_counts, 0, sizeof m_counts);
    std::memset(m_symbols, 0, sizeof m_symbols);
    zfmsFree_gn(m_spec);
    m_spec = nullptr;
    // m_bufferNeeded is 1 once the spec is gone, and 0 again after Create.
    m_bufferNeeded = 1;
    m_initialised = 0;
}
