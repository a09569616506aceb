#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo::padports
{
// The standalone's outputs on a JACK server with room for them: the main pair,
// then one pair per pad, in the order of the processor's output buses.
inline constexpr int mainChannels = 2;
inline constexpr int allChannels = 34;

// The short name of output port `channel` (from 0): "out_1", "out_2", then
// "pad_1_L", "pad_1_R" ... "pad_16_R" when the pads leave on their own, else
// "out_<channel + 1>" as JUCE's JACK device registers it.
juce::String portName(int channel, bool padNames);

// The pad outputs are live when the device is JACK and its first 34 outputs
// are all active (a JACK port is active while it is connected).
bool padOutputsLive(const juce::String& deviceType, const juce::BigInteger& activeOutputs);

// The outputs the standalone asks of the device: all 34 on a JACK device that
// offers them, the main pair again on any other (a saved 34-output set-up met
// by another device or a smaller server); nothing when the set-up already fits.
std::optional<juce::BigInteger> outputsToOpen(const juce::String& deviceType, int deviceOutputs,
                                              const juce::BigInteger& openOutputs);

// The renames that take the output ports of this app's JACK client from one
// naming to the other (padNames: "out_3" -> "pad_1_L" ...; else back), as
// pairs of full old port name and new short name. The client is the one named
// `clientBase` (or "<clientBase>-NN", as JACK names a second instance) whose
// ports 3..34 all still carry the old names; none when no client or more than
// one fits, so another instance's ports are never touched.
std::vector<std::pair<juce::String, juce::String>> renamesFor(const juce::StringArray& outputPorts,
                                                              const juce::String& clientBase, bool padNames);
} // namespace zarvo::padports
