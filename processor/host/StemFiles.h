#pragma once
#include "processor/engine/EngineTypes.h"
#include "processor/host/WavStreamWriter.h"
#include <array>
#include <cstdint>
#include <memory>

class ZarvoProcessor;

namespace zarvo
{

// The stems of one render, written as it goes into one folder: "main.wav"
// with the main mix and "NN Name.wav" for each pad bus that sounded, all the
// length of the render and sample-aligned. Reads the pad buses from a
// processor whose pad buses are all on (34 channels).
class StemFiles
{
public:
    StemFiles(const juce::File& folder, double sampleRate, int bitsPerSample);

    // Why the folder cannot take stems, empty when it can; creates it when
    // its parent exists. An existing file of that name is refused.
    static juce::String whyCannotUse(const juce::File& folder);
    // "01 Kick Dusty.wav" for pad 0 named "Kick Dusty"; "Pad N" when unnamed.
    static juce::String stemFileName(int pad, const juce::String& padName);

    // Opens main.wav and a file for every pad in padsWanted (bit p for pad p),
    // named from the processor's pads; false, with error(), when one cannot be opened.
    bool open(const ZarvoProcessor& processor, std::uint32_t padsWanted);
    // Appends a block of the processor's 34 channels.
    bool write(const ZarvoProcessor& processor, const juce::AudioBuffer<float>& block, int numSamples);
    // Completes main.wav and the files of the pads that sounded; the others are
    // dropped. Returns the names written, main.wav first; empty with error() on failure.
    juce::StringArray finish();

    const juce::String& error() const noexcept { return failure; }
    std::int64_t nonFiniteSamples() const noexcept;

private:
    juce::File folder;
    double rate;
    int bits;
    std::unique_ptr<WavStreamWriter> mainFile;
    std::array<std::unique_ptr<WavStreamWriter>, zv::numPads> padFiles;
    std::array<juce::String, zv::numPads> names;
    std::uint32_t sounded = 0;
    juce::String failure;
};

} // namespace zarvo
