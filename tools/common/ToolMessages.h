#pragma once

// Words the developer tools share, so that all of them say these things alike; plain C++, as
// kelmaris-sim has no Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolmessages {

// An option the tool does not know, named as it was typed ("--bogus", "-x").
inline std::string unknownOption(std::string_view typed)
{
    return "unknown option " + std::string(typed);
}

// Why the bytes are no JPEG at all, before the camera decoder looks at them; null when they
// start with the start-of-image marker. The decoder looks for markers anywhere, so that a text
// would otherwise be called a frame that ended too soon.
inline const char* jpegStartProblem(const std::uint8_t* data, std::size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return nullptr;
    return "not a JPEG file (it does not start with the start-of-image marker FF D8)";
}

// The camera decoder's statuses in words.
inline const char* jpegStatus(int status)
{
    switch (status) {
    case -1: return "unsupported kind of JPEG";
    case -2: return "a decoding step failed or a table is missing";
    case -3: return "the data ended before the frame was complete";
    case -4: return "out of memory";
    case -5: return "a segment length or value out of range";
    case -6: return "Huffman code counts out of range";
    case -7: return "quantisation table number out of range";
    case -8: return "scan component count out of range";
    case -9: return "frame size, component count or sampling out of range";
    case -10: return "scan names a component the frame does not have";
    case -11: return "grey frame not sampled 1x1";
    default: return "unknown failure";
    }
}

} // namespace toolmessages
