/*
 * Writes a zv::Pattern as one line of text and reads it back. A line has three fields split by
 * '|': the length, the muted rows with commas, and the non-zero steps as row.step.hexword, for
 * example "16|0,3,|2.4.1f". Empty steps are not written, which works because patternFromLine
 * clears the pattern before it fills it. isPatternText is a separate check for a text of several
 * lines, and patternFromLine makes its own checks without relying on it.
 */
#include "processor/state/PatternText.h"
#include "processor/state/Utf8Text.h"
#include <algorithm>
#include <cstring>

namespace zarvo
{

namespace
{
int hexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the token's bytes up to its terminator, never past it.
std::uint32_t parseHexWord(const juce::String& text)
{
    // A ninth digit pushes the first out at the top, so the last eight count.
    std::uint32_t word = 0;
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
        if (const int digit = hexDigit(*c); digit >= 0) // any other character is skipped
            word = (word << 4) | static_cast<std::uint32_t>(digit);
    return word;
}

// String::getIntValue with its overflow taken out: leading spaces, an optional
// minus, then digits; a longer run than any row, step or length needs stops
// growing instead of wrapping round.
int readInt(const juce::String& text) noexcept
{
    // Low enough that value * 10 + 9 still fits an int at the ceiling: 10000009.
    constexpr int ceiling = 1000000;
    const char* c = text.toRawUTF8();
    while (*c == ' ')
        ++c;
    const bool negative = *c == '-';
    if (negative)
        ++c;
    int value = 0;
    for (; *c >= '0' && *c <= '9'; ++c)
        value = std::min(ceiling, value * 10 + (*c - '0'));
    return negative ? -value : value;
}

bool isPrintableAscii(const juce::String& text) noexcept
{
    // Bytes from 0x80 up fail whether char is signed or not: they are negative in one case and
    // above 0x7e in the other.
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
        if (*c < 0x20 || *c > 0x7e)
            return false;
    return true;
}

// strchr also finds the terminating zero, so c must not be 0; isPatternText stops before it.
bool isPatternCharacter(char c) noexcept
{
    return hexDigit(c) >= 0 || std::strchr("|,.- ", c) != nullptr;
}
} // namespace

juce::String patternToLine(const zv::Pattern& p)
{
    juce::String line;
    line << juce::String(p.length.load()) << "|";
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        if (p.rowMute[static_cast<std::size_t>(row)].load() != 0)
            line << juce::String(row) << ",";
    line << "|";
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int step = 0; step < zv::Pattern::maxSteps; ++step)
            if (const auto word =
                    p.steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].load())
                line << juce::String(row) << "." << juce::String(step) << "."
                     << juce::String::toHexString(static_cast<juce::int64>(word)) << " ";
    return line.trimEnd();
}

bool isPatternText(const juce::String& text, int maxLines)
{
    // Starts at 1 for a text without a line break; '\n' alone adds to it, so "\r\n" counts once.
    int lines = 1;
    std::size_t lineBytes = 0;
    for (const char* c = text.toRawUTF8(); *c != 0; ++c)
    {
        if (*c == '\n' || *c == '\r')
        {
            if (*c == '\n' && ++lines > maxLines)
                return false;
            lineBytes = 0;
        }
        else if (!isPatternCharacter(*c) || ++lineBytes > maxPatternLineBytes)
            return false;
    }
    return true;
}

// A line that is refused leaves the pattern cleared, not as it was.
void patternFromLine(zv::Pattern& p, const juce::String& line)
{
    p.clear();
    // JUCE's tokeniser and character walkers run past the end of broken UTF-8;
    // a pattern line is plain ASCII, so anything else is not read at all.
    if (rawByteCount(line) > maxPatternLineBytes || !isPrintableAscii(line))
        return;

    juce::StringArray fields;
    fields.addTokens(line, "|", "");
    if (fields.size() <= 2)
        return;

    p.length.store(juce::jlimit(1, zv::Pattern::maxSteps, readInt(fields[0])));

    juce::StringArray mutes;
    mutes.addTokens(fields[1], ",", "");
    // A row number outside the range is moved to the nearest row here, while a step with such a
    // row is dropped below.
    for (const auto& token : mutes)
        if (token.isNotEmpty())
            p.rowMute[static_cast<std::size_t>(juce::jlimit(0, zv::Pattern::numRows - 1, readInt(token)))]
                .store(1);

    juce::StringArray tokens;
    tokens.addTokens(fields[2], " ", "");
    for (const auto& token : tokens)
    {
        juce::StringArray parts;
        parts.addTokens(token, ".", "");
        if (parts.size() != 3)
            continue;
        const int row = readInt(parts[0]);
        const int step = readInt(parts[1]);
        if (row < 0 || row >= zv::Pattern::numRows || step < 0 || step >= zv::Pattern::maxSteps)
            continue;
        p.steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].store(parseHexWord(parts[2]));
    }
}

} // namespace zarvo
