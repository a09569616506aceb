#pragma once
#include "processor/engine/Engine.h"
#include <array>
#include <cstdint>
#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

class ZarvoProcessor;

namespace zarvo
{
// Everything an undoable action can change, read on the message thread: every
// parameter's value, the step words, lengths and row mutes of the
// eight patterns, the file lists of every pad layer, the break, the kit name
// and the program. Reading it takes atomic loads only; the audio thread is
// never held up.
struct Snapshot
{
    static constexpr int wordsPerPattern = zv::Pattern::numRows * zv::Pattern::maxSteps;
    static constexpr int numWords = zv::numPatterns * wordsPerPattern;
    static constexpr int numMutes = zv::numPatterns * zv::Pattern::numRows;

    // Per parameter index: a float parameter's own value in its units (what the
    // engine reads, exactly), any other parameter's normalised value (its steps
    // are exact already).
    std::vector<float> params;
    std::vector<std::uint32_t> words;
    std::array<std::int32_t, zv::numPatterns> lengths{};
    std::vector<std::uint8_t> mutes;
    std::array<std::array<juce::StringArray, zv::numLayers>, zv::numPads> files;
    juce::String breakPath;
    juce::String kitName;
    int program = 0;

    static Snapshot capture(ZarvoProcessor& processor);
    // The value a snapshot keeps for a parameter, and the normalised value that gives it back exactly.
    static float valueOf(const juce::AudioProcessorParameter& parameter);
    static float normalisedFor(const juce::AudioProcessorParameter& parameter, float value);
};

// Position of a word in Snapshot::words, and back.
constexpr int wordIndex(int pattern, int row, int step)
{
    return (pattern * zv::Pattern::numRows + row) * zv::Pattern::maxSteps + step;
}
} // namespace zarvo
