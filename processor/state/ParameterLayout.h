#pragma once
#include "processor/state/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The parameter tree's layout: the pad template expanded for each of the 16
// pads, then the global parameters.
namespace zarvo
{
juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

// ID of a pad parameter for a 0-based pad index: pid(2, "choke") is "p3_choke".
juce::String pid(int padIndex, const char* suffix);

// Texts of the 17 tempo divisions shared by the rate and length choices.
juce::StringArray divNames();
} // namespace zarvo
