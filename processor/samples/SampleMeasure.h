#pragma once

#include "processor/samples/Sample.h"

namespace zarvo
{

// Window over which a sample's attack loudness is measured.
constexpr double loudnessWindowSeconds = 0.08;

// Whole frames in the given time at the given rate (the integer part of rate x seconds);
// 0 when the product is not positive, and capped far beyond any real file.
juce::int64 wholeFrames(double sampleRate, double seconds) noexcept;

// Fills in peak and loudnessDb from the sample's frames and rate. A silent or empty
// sample measures peak 0 and -120 dB.
void measureSample(zv::Sample& sample);

} // namespace zarvo
