#pragma once
#include "processor/engine/EngineTypes.h"
#include "processor/state/PadParamWatch.h"
#include "processor/state/ParamRefs.h"

namespace zarvo
{

// Level in decibels to linear gain; -59.9 dB or less is silence.
float levelToGain(float db) noexcept;

// Copies the parameters into the engine's plain per-block records. Levels and
// choices are converted again only where their raw value changed since the
// last call; the records come out as a fresh conversion would give them.
void snapshotPads(std::array<PadParamRefs, 16>& refs, std::array<zv::PadParams, 16>& pads) noexcept;
// The same for the pads whose parameters changed since the last call; the
// others keep the records they have, which are what a read would give again.
void snapshotChangedPads(std::array<PadParamRefs, 16>& refs, PadParamWatch& watch,
                         std::array<zv::PadParams, 16>& pads) noexcept;
// Everything except the pitch bend, which the MIDI loop owns.
void snapshotGlobals(GlobalParamRefs& refs, zv::EngineParams& params) noexcept;

} // namespace zarvo
