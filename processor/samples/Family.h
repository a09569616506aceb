#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// The name a velocity layer's round robins share: trailing digits and the
// separators before them removed ("Snare_02" → "Snare", "Kick-A-01" → "Kick-A").
juce::String familyKey(const juce::String& name);

// The velocity layers and round robins of a Drumforge-named file
// ("Kick-Deep-A-01.wav" finds "Kick-Deep-B-03.wav"); never empty.
juce::Array<juce::File> siblingsOf(const juce::File& file);

} // namespace zarvo
