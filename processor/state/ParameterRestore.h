#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{

// Makes tree the parameter tree's state and leaves every parameter exactly at
// the value the tree stores for it (its default when the tree has none).
// replaceState alone skips a parameter whose plain value looks unchanged, so
// an on/off or choice parameter a host had set between two steps (0.66 of an
// on/off is "on") kept that in-between value through a restore.
void restoreParameters(juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree);

} // namespace zarvo
