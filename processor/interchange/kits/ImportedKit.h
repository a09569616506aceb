#pragma once
#include "processor/interchange/GmDrumNotes.h"
#include <juce_core/juce_core.h>
#include <map>
#include <vector>

namespace zarvo
{

// A drum kit read from another program's files, before it meets the pads.
// Readers fill it; the pad mapping and the processor only read it.

// One velocity layer: its round robins (full paths), and the lowest velocity
// (0..1) it answers to, which only orders the layers.
struct ImportedLayer
{
    juce::StringArray files;
    float lowVelocity = 0.0f;
};

struct ImportedInstrument
{
    juce::String name;
    int note = -1;                     // MIDI note the kit gives it, -1 when none
    std::vector<ImportedLayer> layers; // quietest first once read
    float gainDb = 0.0f;               // instrument and layer gain together
    float pan = 0.0f;                  // -1 left .. +1 right
    float tuneSemitones = 0.0f;        // pitch, tune and transpose together
    float startFraction = 0.0f;        // sample offset as part of the sample's length
    juce::String chokeKey;             // instruments with the same key cut each other; empty: none

    int fileCount() const;
};

struct ImportedKit
{
    juce::String name;
    juce::String format; // "Hydrogen", "SFZ", "DrumGizmo": for the status line
    std::vector<ImportedInstrument> instruments;
    int missingFiles = 0;                       // referenced samples that are not there
    int refusedPaths = 0;                       // references that leave the kit's folder
    std::map<juce::String, int> unknownOpcodes; // SFZ opcodes not used, by name, with counts
    juce::String problem;                       // why nothing could be read (Italian); empty otherwise
};

// Most instruments, layers and files one import reads; the rest is left out
// and counted, so a kit naming ten thousand regions stays quick.
inline constexpr int maxImportedInstruments = 256;
inline constexpr int maxImportedFilesPerInstrument = 96;
inline constexpr int maxImportedLayers = 16;

// The part an instrument plays: by its note in the General MIDI drum map, else
// by its name.
DrumPart drumPartOf(const ImportedInstrument& instrument);

} // namespace zarvo
