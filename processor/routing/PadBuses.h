#pragma once
#include "processor/engine/PadOutputs.h"
#include <cstdint>
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{

inline constexpr int firstPadBus = 1; // bus index of "Pad 1"

// The output buses: the main stereo pair first, then "Pad 1" ... "Pad 16",
// stereo and off until a host switches them on. (The processor's
// BusesProperties is protected, so its type is deduced here.)
template <typename BusesProperties>
BusesProperties withPadBuses(BusesProperties buses)
{
    for (int pad = 0; pad < zv::numPads; ++pad)
        buses = buses.withOutput("Pad " + juce::String(pad + 1), juce::AudioChannelSet::stereo(), false);
    return buses;
}

// Main stereo or mono; each pad bus off or stereo, and all of them off beside a mono main.
bool isPadLayoutSupported(const juce::AudioProcessor::BusesLayout& layout);

// The pad buses (bit b for "Pad b+1") that are on and have both their
// channels in a block of numChannels channels. Reads only the bus layout, so
// it may run on the audio thread.
std::uint32_t activePadBuses(const juce::AudioProcessor& processor, int numChannels) noexcept;

// Copies each active pad bus in use into its channels of the block (non-finite
// samples leave as silence); the others stay as they are.
void writePadBuses(const juce::AudioProcessor& processor, const zv::PadOutputs& outputs, std::uint32_t active,
                   juce::AudioBuffer<float>& block, int numSamples) noexcept;

// Switches every pad bus on or off (message thread, while not processing);
// false when the layout could not be applied.
bool enablePadBuses(juce::AudioProcessor& processor, bool on);

} // namespace zarvo
