#pragma once

// Words the developer tools share, so that all of them say these things alike; plain C++, as
// kelmaris-sim has no Qt.

#include <string>
#include <string_view>

namespace toolmessages {

// An option the tool does not know, named as it was typed ("--bogus", "-x").
inline std::string unknownOption(std::string_view typed)
{
    return "unknown option " + std::string(typed);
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
