#pragma once
#include "processor/sequencer/Pattern.h"
#include <juce_core/juce_core.h>

namespace zarvo
{

// One pattern as a line of text: "length|muted rows,|row.step.hexword ..."
// ("16||" for an empty pattern of 16 steps).
juce::String patternToLine(const zv::Pattern& pattern);

// Clears the pattern, then reads a line written by patternToLine (hand-edited
// upper-case hex, out-of-range lengths and rows are taken in and clamped).
void patternFromLine(zv::Pattern& pattern, const juce::String& line);

} // namespace zarvo
