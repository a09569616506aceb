#include "processor/state/Utf8Text.h"
#include <cstring>

namespace zarvo
{

namespace
{
constexpr bool isContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0u) == 0x80u;
}

// How many bytes follow a lead byte, and the bounds its second byte must keep
// so that the form is the shortest one, no surrogate and at most U+10FFFF
// (the table of well-formed sequences in the Unicode standard, chapter 3).
struct Lead
{
    int following;
    unsigned char secondMin, secondMax;
};

constexpr Lead leadFor(unsigned char byte) noexcept
{
    if (byte >= 0xC2u && byte <= 0xDFu)
        return {1, 0x80u, 0xBFu};
    if (byte == 0xE0u)
        return {2, 0xA0u, 0xBFu};
    if (byte == 0xEDu)
        return {2, 0x80u, 0x9Fu};
    if (byte >= 0xE1u && byte <= 0xEFu)
        return {2, 0x80u, 0xBFu};
    if (byte == 0xF0u)
        return {3, 0x90u, 0xBFu};
    if (byte >= 0xF1u && byte <= 0xF3u)
        return {3, 0x80u, 0xBFu};
    if (byte == 0xF4u)
        return {3, 0x80u, 0x8Fu};
    return {-1, 0, 0};
}
} // namespace

bool isWellFormedUtf8(const char* data, std::size_t size) noexcept
{
    if (data == nullptr)
        return size == 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size)
    {
        const auto byte = bytes[i];
        if (byte == 0)
            return false;
        if (byte < 0x80u)
        {
            ++i;
            continue;
        }
        const auto lead = leadFor(byte);
        if (lead.following < 0 || size - i <= static_cast<std::size_t>(lead.following))
            return false;
        const auto second = bytes[i + 1];
        if (second < lead.secondMin || second > lead.secondMax)
            return false;
        for (int k = 2; k <= lead.following; ++k)
            if (!isContinuation(bytes[i + static_cast<std::size_t>(k)]))
                return false;
        i += static_cast<std::size_t>(lead.following) + 1;
    }
    return true;
}

std::size_t rawByteCount(const juce::String& text) noexcept
{
    return std::strlen(text.toRawUTF8());
}

bool isWellFormedText(const juce::String& text) noexcept
{
    return isWellFormedUtf8(text.toRawUTF8(), rawByteCount(text));
}

} // namespace zarvo
