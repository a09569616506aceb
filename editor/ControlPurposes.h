#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{
// What a switch or selector of the editor does, in Italian, for its tooltip:
// "Pad 3: passa dal bus lo-fi" for a pad's own parameter. Empty for an ID the
// editor has no switch or selector for.
juce::String controlPurpose(const juce::String& paramId);
} // namespace zarvo
