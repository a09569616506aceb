#include "processor/state/PatternText.h"

namespace zarvo
{

namespace
{
std::uint32_t parseHexWord(const juce::String& text)
{
    std::uint32_t word = 0;
    for (auto c : text)
    {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = static_cast<int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<int>(c - 'a') + 10;
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<int>(c - 'A') + 10;
        if (digit >= 0) // any other character is skipped
            word = (word << 4) | static_cast<std::uint32_t>(digit);
    }
    return word;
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
            if (const auto word = p.steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].load())
                line << juce::String(row) << "." << juce::String(step) << "."
                     << juce::String::toHexString(static_cast<juce::int64>(word)) << " ";
    return line.trimEnd();
}

void patternFromLine(zv::Pattern& p, const juce::String& line)
{
    p.clear();
    juce::StringArray fields;
    fields.addTokens(line, "|", "");
    if (fields.size() <= 2)
        return;

    p.length.store(juce::jlimit(1, zv::Pattern::maxSteps, fields[0].getIntValue()));

    juce::StringArray mutes;
    mutes.addTokens(fields[1], ",", "");
    for (const auto& token : mutes)
        if (token.isNotEmpty())
            p.rowMute[static_cast<std::size_t>(juce::jlimit(0, zv::Pattern::numRows - 1, token.getIntValue()))].store(1);

    juce::StringArray tokens;
    tokens.addTokens(fields[2], " ", "");
    for (const auto& token : tokens)
    {
        juce::StringArray parts;
        parts.addTokens(token, ".", "");
        if (parts.size() != 3)
            continue;
        const int row = parts[0].getIntValue();
        const int step = parts[1].getIntValue();
        if (row < 0 || row >= zv::Pattern::numRows || step < 0 || step >= zv::Pattern::maxSteps)
            continue;
        p.steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].store(parseHexWord(parts[2]));
    }
}

} // namespace zarvo
