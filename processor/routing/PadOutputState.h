#pragma once
#include <juce_data_structures/juce_data_structures.h>

namespace zarvo
{

// A pad's output in a state or kit: the attribute "out" on its PAD element,
// 1..16 for a pad bus, left out for the main mix. A missing or unreadable
// attribute means the main mix, so states and kits written before pad
// outputs existed load with every pad on the main mix.
void writePadOutput(juce::ValueTree& padElement, int output);
int readPadOutput(const juce::ValueTree& padElement);

// The choice as the pad menu and pad editor show it: "MAIN" or "OUT n".
juce::String padOutputName(int output);

} // namespace zarvo
