#pragma once
#include "processor/sequencer/Pattern.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace midi_fixtures
{

// One note-on of a file, in file ticks.
struct FileNote
{
    int tick;
    int note;
    int velocity;
    int channel;
};

// The bytes of a MIDI file, written through juce::MidiFile.
juce::MemoryBlock bytesOf(const juce::MidiFile& file, int type = 1);
// A file read back through juce::MidiFile; false when it does not read.
bool readBack(const juce::MemoryBlock& bytes, juce::MidiFile& file, int& type);
// Every note-on of every track, sorted by tick and note.
std::vector<FileNote> noteOns(const juce::MidiFile& file);

// A one-track type 1 file at ppq ticks per quarter; each note lasts length ticks.
juce::MidiFile drumFile(const std::vector<FileNote>& notes, int ppq = 960, int length = 60, int endTick = -1);

// Every step word of a pattern, then its length: what an import may change.
std::vector<std::uint32_t> wordsOf(const zv::Pattern& p);

} // namespace midi_fixtures
