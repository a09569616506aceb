#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace zv
{

// One decoded sound: two float channels at the file's own rate. Built once on the
// loader thread, then only read.
struct Sample
{
    std::vector<float> left;  // full scale +-1.0
    std::vector<float> right; // same length as left; a copy of it for mono files
    double sampleRate = 44100.0;
    float peak = 0.0f;          // largest absolute value over both channels
    float loudnessDb = -120.0f; // mean power of the first 80 ms, in dB
    juce::String name;          // file name without extension, or "Fetta N" for a slice
    juce::String path;          // full file path, or the whole slice path

    int numFrames() const noexcept { return static_cast<int>(left.size()); }
    bool isEmpty() const noexcept { return left.empty(); }
};

// One velocity layer: its round robins in request order.
struct Layer
{
    std::vector<std::shared_ptr<Sample>> samples;
    float loudnessDb = -100.0f; // mean loudness of the samples once computed
    juce::String key;           // family key shared by all samples of the layer
};

// Everything one pad layer, the preview or the break plays. Immutable once handed over;
// no layers means nothing could be read.
struct SampleSet
{
    std::vector<Layer> layers; // quietest first
    juce::StringArray paths;   // every path that decoded, in request order
    juce::String name;

    bool isEmpty() const noexcept { return layers.empty(); }
};

} // namespace zv
