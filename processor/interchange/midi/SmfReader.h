#pragma once
#include "processor/interchange/midi/PadNoteMap.h"
#include "processor/sequencer/Pattern.h"
#include <array>
#include <cstdint>
#include <juce_audio_basics/juce_audio_basics.h>

namespace zarvo
{

// A MIDI file read as a pattern: the step words, the length and what the
// status line tells. error is empty when there is something to import.
struct ImportedPattern
{
    std::array<std::array<std::uint32_t, zv::Pattern::maxSteps>, zv::Pattern::numRows> words{};
    int length = zv::Pattern::clearedLength;
    int notes = 0;    // note-ons read (of channel 10 when the file has any)
    int ignored = 0;  // notes that fit no pad of the kit
    int beyond = 0;   // notes past the 64th step
    bool cut = false; // the file is longer than 64 steps
    juce::String error;

    // The Italian status line: the error, or what came in.
    juce::String status() const;
};

// The grid a file's notes land on: the pattern's step length and swing.
struct ImportGrid
{
    double stepBeats = 0.25;
    float swing = 0.0f;
};

// Files larger than this are refused before reading.
inline constexpr juce::int64 maxMidiFileBytes = 16 * 1024 * 1024;

// Each note lands on the nearest step (swung steps where they play), its
// distance from it the micro shift, its velocity the step's; notes of one pad
// spread evenly over a step, or several within one step, are a ratchet (2-4).
ImportedPattern readPatternMidi(const juce::MidiFile& file, int fileType, const PadNoteMap& pads,
                                const ImportGrid& grid);
ImportedPattern readPatternMidi(const juce::File& file, const PadNoteMap& pads, const ImportGrid& grid);
ImportedPattern readPatternMidi(const void* data, std::size_t size, const PadNoteMap& pads,
                                const ImportGrid& grid);

// Writes an import into a pattern (every step, no mutes, its length).
void applyImport(const ImportedPattern& imported, zv::Pattern& pattern);

} // namespace zarvo
