#pragma once

#include "processor/samples/DecodeLimits.h"
#include "processor/samples/Sample.h"
#include "processor/samples/SampleMeasure.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>

namespace zarvo
{

// Turns paths into decoded samples. Lives on the loader thread only, so neither the format
// list nor the slice-source cache needs a lock.
class SampleLoader
{
public:
    // shouldStop, when given, is asked between files and between the blocks of a long file; once
    // it says yes, the decode in progress gives nothing and buildSet stops early.
    explicit SampleLoader(std::function<bool()> shouldStop = {});

    // Decodes up to the first 40 seconds of a file. Empty when it is not a regular file, no
    // registered format can read it, its header is not believable (see framesToDecode), it holds
    // no frames or the decode was stopped.
    std::shared_ptr<zv::Sample> load(const juce::File& file);

    // An ordinary absolute path is decoded with load; a slice path is cut out of its source,
    // which is decoded once and kept for the following slices of the same source.
    std::shared_ptr<zv::Sample> sampleFor(const juce::String& path);

    // Decodes the paths and groups them into velocity layers and round robins; never empty, with
    // no layers when nothing decoded. A list with layer marks (LayerMark.h) keeps its own
    // layers. Defined with the set-building rules in SetBuilder.cpp.
    std::shared_ptr<zv::SampleSet> buildSet(const juce::StringArray& paths);

private:
    std::shared_ptr<zv::SampleSet> buildMarkedSet(const juce::StringArray& paths);
    std::shared_ptr<zv::Sample> sliceSource(const juce::String& sourcePath);
    bool stopRequested() const { return shouldStop && shouldStop(); }
    bool isCompressed(const juce::AudioFormatReader& reader);
    bool readFrames(juce::AudioFormatReader& reader, juce::int64 frames, zv::Sample& sample);

    std::function<bool()> shouldStop;
    juce::AudioFormatManager formatManager;

    // The last slice source asked for and what decoding it gave (possibly nothing).
    juce::String cachedSourcePath;
    std::shared_ptr<zv::Sample> cachedSource;

    JUCE_DECLARE_NON_COPYABLE(SampleLoader)
};

} // namespace zarvo
