#pragma once
#include <juce_core/juce_core.h>
#include <vector>

namespace zarvo
{

// One piece of an SFZ file after comments, #define and #include: a header
// ("<region>" gives "region") or an opcode with its value.
struct SfzToken
{
    bool isHeader = false;
    juce::String name;  // header or opcode name, lower case
    juce::String value; // opcode value, trimmed
};

struct SfzText
{
    std::vector<SfzToken> tokens;
    juce::String problem;      // why the file could not be read at all (Italian)
    juce::StringArray skipped; // includes refused: missing, cyclic, outside the folder
};

// Most of an SFZ file set read: the bytes of one file and of all together,
// include depth and count, and tokens.
inline constexpr juce::int64 maxSfzFileBytes = 4 * 1024 * 1024;
inline constexpr juce::int64 maxSfzTotalBytes = 16 * 1024 * 1024;
inline constexpr int maxSfzIncludeDepth = 16;
inline constexpr int maxSfzIncludes = 256;
inline constexpr int maxSfzTokens = 400000;

// Reads an SFZ file into tokens. #include paths are relative to the folder of
// the first file and may not leave it; an include that would read a file
// already open (a cycle) is skipped. #define names are replaced where "$NAME"
// appears after them, longest names first.
SfzText readSfzTokens(const juce::File& file);

// The same from text, with includes resolved against folder.
SfzText tokenizeSfz(const juce::String& text, const juce::File& folder);

} // namespace zarvo
