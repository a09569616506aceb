#pragma once
#include <juce_core/juce_core.h>

// Display texts of parameter values, as the host and the editor show them.
// Whole numbers round to nearest with ties to even; decimals are fixed-point.
namespace zarvo::text
{
using ValueToText = juce::String (*)(float);

juce::String percent(float v);      // 0.25 -> "25%"
juce::String milliseconds(float v); // 12 -> "12 ms", 1500 -> "1.50 s"
juce::String decayTime(float v);    // 0.5 -> "500 ms", 1 -> "1.00 s", 10 -> "TUTTO"
juce::String frequency(float v);    // 440 -> "440 Hz", 20000 -> "20.0 kHz"
juce::String decibels(float v);     // 1.5 -> "+1.5 dB", -60 -> "-inf"
juce::String semitones(float v);    // 7 -> "+7.0 st"
juce::String pan(float v);          // 0 -> "C", -0.25 -> "L25", 1 -> "R100"
juce::String seconds(float v);      // 0.8 -> "0.80 s"
juce::String rate(float v);         // 24 -> "24.0 /s"
juce::String tempo(float v);        // 92 -> "92.0 BPM"
juce::String stretch(float v);      // 1 -> "1.00x", 0 -> "FERMO"
} // namespace zarvo::text
