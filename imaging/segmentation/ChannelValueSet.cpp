#include "imaging/segmentation/ChannelValueSet.h"

#include <cstdio>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void ChannelValueSet::clear()
{
    for (std::uint32_t& word : words)
        word = 0;
}

void ChannelValueSet::set(std::uint8_t v, bool on)
{
    const std::uint32_t bit = 1u << (v & 31);
    if (on)
        words[v >> 5] |= bit;
    else
        words[v >> 5] &= ~bit;
}

void ChannelValueSet::unite(const ChannelValueSet& other)
{
    for (int i = 0; i < 8; ++i)
        words[i] |= other.words[i];
}

std::string ChannelValueSet::toHex() const
{
    std::string text;
    char group[9];
    for (std::uint32_t word : words) {
        std::snprintf(group, sizeof group, "%08x", word);
        text += group;
    }
    return text;
}

bool ChannelValueSet::fromHex(const std::string& text)
{
    if (text.size() != 64)
        return false;
    for (int i = 0; i < 8; ++i) {
        // Reading stops at the first character that is no hex digit; none at all reads as 0.
        // Digit by digit, so that no "0x" prefix, sign or leading blank is taken.
        std::uint32_t word = 0;
        for (std::size_t at = static_cast<std::size_t>(i) * 8, end = at + 8; at < end; ++at) {
            const int digit = hexDigit(text[at]);
            if (digit < 0)
                break;
            word = (word << 4) | static_cast<std::uint32_t>(digit);
        }
        words[i] = word;
    }
    return true;
}
