/*
 * Owns one Huffman table's library spec and wide lookup. Create allocates both, Init builds them
 * from the 16 counts and the symbols, and Destroy frees them and marks the buffers as needed
 * again.
 */
#include "imaging/jpeg/CJPEGDecoderHuffmanTable.h"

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
    m_lookup = static_cast<HuffmanWideLookup*>(zfmsMalloc_8u_gn(static_cast<std::int32_t>(sizeof(HuffmanWideLookup))));
    // If either allocation fails both are freed, so the table never keeps one without the other
    // and still reports that it needs buffers.
    if (m_spec == nullptr || m_lookup == nullptr) {
        zfmsFree_gn(m_spec);
        zfmsFree_gn(m_lookup);
        m_spec = nullptr;
        m_lookup = nullptr;
        return -4;
    }
    m_bufferNeeded = 0;
    return 0;
}

int CJPEGDecoderHuffmanTable::Init(int identifier, int tableClass, const std::uint8_t* counts,
                                   const std::uint8_t* symbols, int symbolCount)
{
    m_identifier = identifier & 15;
    m_class = tableClass & 15;
    // Symbols are zero-padded to 256 bytes, so the comparison below covers the whole array
    // whatever symbolCount is.
    std::uint8_t padded[sizeof m_symbols] = {};
    std::memcpy(padded, symbols, static_cast<std::size_t>(symbolCount));
    // A camera sends the same tables with every frame: a definition equal to the one the table
    // was built from keeps what was built.
    if (m_initialised && std::memcmp(m_counts, counts, sizeof m_counts) == 0
        && std::memcmp(m_symbols, padded, sizeof m_symbols) == 0)
        return 0;
    std::memcpy(m_counts, counts, sizeof m_counts);
    std::memcpy(m_symbols, padded, sizeof m_symbols);
    // A failed rebuild leaves no usable table behind.
    m_initialised = 0;
    // The wide lookup is derived from the freshly built spec, so the spec must be built first.
    if (zfmiDecodeHuffmanSpecInit_JPEG_8u_gn(m_counts, m_symbols, m_spec) != StatusOk
        || initHuffmanWideLookup_gn(m_spec, m_lookup) != StatusOk)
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
    zfmsFree_gn(m_lookup);
    m_spec = nullptr;
    m_lookup = nullptr;
    m_bufferNeeded = 1;
    m_initialised = 0;
}
