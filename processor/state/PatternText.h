#pragma once
#include "processor/sequencer/Pattern.h"
#include <cstddef>
#include <juce_core/juce_core.h>

namespace zarvo
{

// One pattern as a line of text: "length|muted rows,|row.step.hexword ..."
// ("16||" for an empty pattern of 16 steps).
juce::String patternToLine(const zv::Pattern& pattern);

// Clears the pattern, then reads a line written by patternToLine (hand-edited
// upper-case hex, out-of-range lengths and rows are taken in and clamped;
// characters a line never holds are skipped). A line that is not plain ASCII
// text of at most maxPatternLineBytes leaves the pattern cleared.
void patternFromLine(zv::Pattern& pattern, const juce::String& line);

// The longest line patternToLine can write is about 16 KB (every step of
// every row set); twice that leaves room for hand-edited spacing.
inline constexpr std::size_t maxPatternLineBytes = 32768;

// True for text made only of what pattern lines hold (digits, hex letters,
// '|', ',', '.', '-', spaces and line breaks), at most maxLines lines of at
// most maxPatternLineBytes each: the check a state's or a kit's pattern text
// passes before it is read.
bool isPatternText(const juce::String& text, int maxLines);

} // namespace zarvo
