#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace sampletest
{

using Channels = std::vector<std::vector<float>>;

// A fresh folder in the system's temporary directory, removed with everything in it when the
// test ends.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE(TempFolder)
};

// Writes the channels (all of one length) through the format's own writer. False when the
// format refuses the settings.
bool writeAudioFile(juce::AudioFormat& format, const juce::File& file, const Channels& channels,
                    double sampleRate, int bitsPerSample, int qualityIndex = 0);

// 32-bit float WAV: every value comes back exactly.
bool writeFloatWav(const juce::File& file, const Channels& channels, double sampleRate);

// A WAV file read back whole; an empty buffer when it cannot be read.
juce::AudioBuffer<float> readWav(const juce::File& file);

// One channel whose frames are value(i).
template <typename Function>
std::vector<float> channelOf(int frames, Function value)
{
    std::vector<float> channel(static_cast<size_t>(frames));

    for (int i = 0; i < frames; ++i)
        channel[static_cast<size_t>(i)] = value(i);

    return channel;
}

} // namespace sampletest
