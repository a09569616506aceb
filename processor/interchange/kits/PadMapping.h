#pragma once
#include "processor/interchange/kits/ImportedKit.h"
#include <array>

namespace zarvo
{

inline constexpr int importPadCount = 16;

// Which instrument of an imported kit each pad plays (-1: none), and how many
// instruments found no pad.
struct PadAssignment
{
    std::array<int, importPadCount> instrument{};
    int leftOut = 0;
};

// The pads the factory kits give a drum part, most fitting first: pads that
// play the same part in the first factory kit, then pads of the same role.
std::vector<int> padsForDrumPart(DrumPart part);

// The 16 instruments a drum part most needs (one kick, one snare, the hats,
// toms and cymbals before second kicks and the rest; equal needs keep the
// kit's order), each on the first free pad the factory kits give its part;
// those whose pads are taken fill the pads no kept instrument's part wants.
PadAssignment assignPads(const ImportedKit& kit);

} // namespace zarvo
