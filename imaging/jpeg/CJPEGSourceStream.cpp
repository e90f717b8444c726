/*
 * Reads bytes and most-significant-first 16-bit words from the attached buffer, advancing the
 * position, and returns -3 once the data runs out.
 */
#include "imaging/jpeg/CJPEGSourceStream.h"

namespace {
constexpr int dataEnded = -3;
}

int CJPEGSourceStream::ReadByte(std::int32_t& value)
{
    if (data == nullptr || position >= length)
        return dataEnded;
    value = data[position++];
    return 0;
}

int CJPEGSourceStream::ReadWord(std::int32_t& value)
{
    std::int32_t high = 0;
    std::int32_t low = 0;
    if (ReadByte(high) != 0 || ReadByte(low) != 0)
        return dataEnded;
    // 0xFF then 0xD8 give 0xFFD8.
    value = (high << 8) | low;
    return 0;
}
