#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Two-operator FM for glassy bells, tines and blips: the modulation index falls faster than
// the level, so the hit is bright and the ring pure.
struct FmBellVoicing
{
    double carrierHz = 880.0;
    double ratio = 3.5; // modulator frequency relative to the carrier
    double index = 3.0;
    double indexDecaySeconds = 0.05;
    double decaySeconds = 0.4;
    double pitchDrop = 0.0; // the carrier starts this fraction higher and falls quickly
    double drive = 0.5;
    double lengthSeconds = 0.8;
};

Audio renderFmBell(const FmBellVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
