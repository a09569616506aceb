#pragma once
#include "processor/interchange/midi/PatternPass.h"
#include <array>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace zarvo
{

inline constexpr int smfTicksPerQuarter = 960;
inline constexpr int smfDrumChannel = 10;

// One note of a drum track, in quarter notes.
struct DrumNote
{
    double beats = 0.0;
    int note = 36;
    int velocity = 100; // 1..127
    double lengthBeats = 0.25;
};

// A type 1 file at 960 ticks per quarter: a conductor track with the tempo and
// a 4/4 time signature, then one track named trackName with the notes on
// channel 10. Both tracks end at endBeats (or the last note-off if later).
// A note never outlasts the start of the next note of the same key.
juce::MidiFile drumMidiFile(std::vector<DrumNote> notes, double bpm, double endBeats,
                            const juce::String& trackName);

// The notes of a pattern pass, each one step long, or as long as its pad's
// sound (lengthBeats per pad, 0 for unknown) when that is shorter; a note ends
// by the loop's end.
std::vector<DrumNote> passNotes(const PatternPass& pass, const std::array<double, 16>& soundBeats);

// Writes the file, replacing one already there; false when it cannot.
bool saveMidiFile(const juce::MidiFile& file, const juce::File& destination);

} // namespace zarvo
