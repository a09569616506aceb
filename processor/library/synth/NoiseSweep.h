#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Risers and falls: noise through a resonant band-pass whose centre glides exponentially from
// fromHz to toHz, with a saw gliding beside it. A rising sweep grows to its end; a falling one
// starts loud and dies away.
struct NoiseSweepVoicing
{
    double fromHz = 300.0;
    double toHz = 9000.0;
    double q = 2.0;
    double curve = 2.0; // steepness of the level's growth (rising) or fall
    bool rising = true;
    double tone = 0.3; // level of the gliding saw
    double toneFromHz = 110.0;
    double toneToHz = 880.0;
    double drive = 1.0;
    double lengthSeconds = 1.5;
};

Audio renderNoiseSweep(const NoiseSweepVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
