#pragma once

#include "processor/library/synth/Dsp.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zarvo::synth
{

// Bits per sample of the built-in sounds.
constexpr int wavBits = 16;

// Writes a mono WAV at the library's rate, replacing the file. False when the file cannot be
// written.
bool writeWav(const juce::File& file, const Audio& audio, int bitsPerSample = wavBits);

} // namespace zarvo::synth
