/*
 * Builds sample sets in memory, so tests can have known audio without reading files. sineSet
 * generates a sample through makeSample and wraps it with makeSet.
 */
#include "support/TestSets.h"
#include <cmath>

namespace testing_support
{

std::shared_ptr<zv::Sample> makeSample(int frames, double rate, const std::function<float(int)>& left,
                                       const std::function<float(int)>& right)
{
    auto s = std::make_shared<zv::Sample>();
    s->sampleRate = rate;
    // The length is in frames per channel; rate is only recorded and does not change how many are
    // made.
    s->left.resize(static_cast<std::size_t>(frames));
    s->right.resize(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        s->left[static_cast<std::size_t>(i)] = left(i);
        // Without a right function, left is called twice per frame, so it should depend on the
        // index alone.
        s->right[static_cast<std::size_t>(i)] = right ? right(i) : left(i);
    }
    s->name = "test";
    s->path = "/tmp/test.wav";
    return s;
}

// The set shares the sample rather than copying it, but takes loudness and path now, so set those
// first. The sample must not be null.
std::shared_ptr<const zv::SampleSet> makeSet(std::shared_ptr<zv::Sample> sample, const juce::String& name)
{
    auto set = std::make_shared<zv::SampleSet>();
    zv::Layer layer;
    layer.samples.push_back(sample);
    layer.loudnessDb = sample->loudnessDb;
    set->layers.push_back(std::move(layer));
    set->paths.add(sample->path);
    set->name = name;
    return set;
}

std::shared_ptr<const zv::SampleSet> sineSet(double hz, float level, double seconds, double rate)
{
    const auto frames = static_cast<int>(seconds * rate);
    // At 1000 Hz and 48000 frames per second a cycle takes 48 frames, so frame 12 reaches level.
    return makeSet(makeSample(frames, rate, [=](int i) {
        return level * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    }));
}

} // namespace testing_support
