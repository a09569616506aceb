#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// A pad file line that closes one velocity layer of an imported instrument:
// "layer://" followed by the instrument's name. A list that holds one keeps its
// layers as listed (quietest first) instead of grouping files by family name,
// and names the set after the last mark.
inline constexpr const char* layerMarkPrefix = "layer://";

bool isLayerMark(const juce::String& path);
juce::String makeLayerMark(const juce::String& name);
// The name a mark carries; empty for a line that is no mark.
juce::String layerMarkName(const juce::String& path);

} // namespace zarvo
