#pragma once
#include "processor/PluginProcessor.h"
#include "samples/AudioFixtures.h"
#include "support/LoaderWait.h"

namespace padfiles
{
// A short mono WAV of a steady level in the folder, returned for loading.
juce::File writeTone(const sampletest::TempFolder& folder, const juce::String& name, int frames = 480,
                     float level = 0.5f);
using testing_support::waitForLoads;
} // namespace padfiles
