#pragma once
#include "processor/interchange/kits/PadMapping.h"

namespace zarvo
{

// What one pad becomes: its file list (layers closed by layer marks) and the
// pad parameters in plain units.
struct PlannedPad
{
    int instrument = -1; // index in the kit, -1 for an empty pad
    juce::StringArray files;
    float levelDb = -3.0f;
    float pan = 0.0f;
    float tune = 0.0f;
    float start = 0.0f;
    int choke = 0; // 0 none, 1..4
};

// The pad level an instrument at 0 dB gets: the pad's default level.
inline constexpr float importedLevelDb = -3.0f;
// Choke groups the pad parameters hold.
inline constexpr int importChokeGroups = 4;

// The file list and parameters of one instrument on a pad.
PlannedPad planPad(const ImportedKit& kit, int instrument);

// The 16 pads for an assignment; choke keys shared by pads become groups 1..4
// in pad order, keys past the fourth none.
std::array<PlannedPad, importPadCount> planPads(const ImportedKit& kit, const PadAssignment& assignment);

// Gives every pad holding a key used by chokeKeys its group number again,
// after one pad changed its instrument.
void numberChokes(const ImportedKit& kit, std::array<PlannedPad, importPadCount>& pads);

} // namespace zarvo
