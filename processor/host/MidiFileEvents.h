#pragma once
#include "processor/host/MidiEventList.h"
#include <juce_core/juce_core.h>

namespace zarvo
{

struct MidiFileRead
{
    bool ok = false;
    juce::String error;       // why not, in one line
    double lastSeconds = 0.0; // time of the latest channel event
};

// Reads a standard MIDI file (types 0 and 1, metrical or SMPTE time) into
// events stamped in samples at the given rate, following the file's own tempo
// map. Costs O(n log n) in the number of events: tempo changes are walked with
// a cursor, never searched from the start for each event, and no note-off is
// paired (the pads do not need pairs).
MidiFileRead readMidiFile(const juce::File& file, double sampleRate, MidiEventList& out);

} // namespace zarvo
