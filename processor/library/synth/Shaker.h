#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Shakers and tambourines: grains of high band-passed noise that swell and fall, with the
// ringing jingles of a tambourine's zils when jingles is above 0.
struct ShakerVoicing
{
    int grains = 1;
    double grainGapSeconds = 0.06;
    double riseSeconds = 0.015;
    double decaySeconds = 0.04;
    double bandHz = 7000.0;
    double bandQ = 1.0;
    double highPassHz = 3500.0;
    double jingles = 0.0;
    double jingleHz = 6500.0;
    double jingleDecaySeconds = 0.08;
    double brightHz = 15000.0;
    double lengthSeconds = 0.2;
};

Audio renderShaker(const ShakerVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
