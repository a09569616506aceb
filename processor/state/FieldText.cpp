/*
 * Decides whether a text field has an accepted form by walking its raw bytes up to the terminating
 * zero and stopping at the first one that breaks a rule. The checks share two ASCII character
 * tests and leave the text unchanged.
 */
#include "processor/state/FieldText.h"
#include "processor/state/Utf8Text.h"
#include <cmath>

namespace zarvo
{

namespace
{
// Nine digits reach 999999999, below the 2147483647 of a 32-bit int; ten could overflow it.
constexpr int maxIntegerDigits = 9;
constexpr std::size_t maxNumberBytes = 32;
constexpr std::size_t maxIdentifierBytes = 64;

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isWordCharacter(char c) noexcept
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
} // namespace

bool isIntegerText(const juce::String& text) noexcept
{
    const char* c = text.toRawUTF8();
    if (*c == '-')
        ++c;
    int digits = 0;
    for (; *c != 0; ++c)
        if (!isDigit(*c) || ++digits > maxIntegerDigits)
            return false;
    return digits > 0;
}

bool isFiniteNumberText(const juce::String& text)
{
    const char* raw = text.toRawUTF8();
    std::size_t bytes = 0;
    bool anyDigit = false;
    for (const char* c = raw; *c != 0; ++c, ++bytes)
    {
        if (bytes >= maxNumberBytes)
            return false;
        if (isDigit(*c))
            anyDigit = true;
        else if (*c != '-' && *c != '+' && *c != '.' && *c != 'e' && *c != 'E')
            return false;
    }
    // The digit is required because "-" or "e" alone passes the character filter, and an exponent
    // can still push the value to infinity.
    return anyDigit && std::isfinite(text.getDoubleValue());
}

bool isIdentifierText(const juce::String& text) noexcept
{
    std::size_t bytes = 0;
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
        if (!isWordCharacter(*c) || ++bytes > maxIdentifierBytes)
            return false;
    return bytes > 0;
}

bool isSingleLineText(const juce::String& text, std::size_t maxBytes) noexcept
{
    if (rawByteCount(text) > maxBytes || !isWellFormedText(text))
        return false;
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and be rejected as control characters.
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f)
            return false;
    return true;
}

bool isMidimapText(const juce::String& text) noexcept
{
    std::size_t bytes = 0;
    int digitRun = 0;
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
    {
        if (++bytes > maxMidimapBytes || !(isWordCharacter(*c) || *c == ':' || *c == ';'))
            return false;
        // Any other character restarts the run, so "123456789:1" passes while ten digits in a row
        // fail.
        digitRun = isDigit(*c) ? digitRun + 1 : 0;
        if (digitRun > maxIntegerDigits)
            return false;
    }
    return true;
}

} // namespace zarvo
