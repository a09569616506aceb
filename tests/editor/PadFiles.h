#pragma once
#include "processor/PluginProcessor.h"
#include "samples/AudioFixtures.h"

namespace padfiles
{
// A short mono WAV of a steady level in the folder, returned for loading.
juce::File writeTone(const sampletest::TempFolder& folder, const juce::String& name, int frames = 480,
                     float level = 0.5f);
// Runs the message loop until no pad layer, break or preview is waiting for the loader; false on timeout.
bool waitForLoads(ZarvoProcessor& p, int timeoutMs = 30000);
} // namespace padfiles
