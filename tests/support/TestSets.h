#pragma once
#include "processor/samples/Sample.h"
#include <functional>
#include <memory>

namespace testing_support
{

// A sample of the given length whose frames come from a function of the frame index.
std::shared_ptr<zv::Sample> makeSample(int frames, double rate, const std::function<float(int)>& left,
                                       const std::function<float(int)>& right = {});
// A one-layer, one-sample set.
std::shared_ptr<const zv::SampleSet> makeSet(std::shared_ptr<zv::Sample> sample, const juce::String& name = "test");
// A steady sine of the given frequency and level, on both channels.
std::shared_ptr<const zv::SampleSet> sineSet(double hz, float level, double seconds, double rate = 48000.0);

} // namespace testing_support
