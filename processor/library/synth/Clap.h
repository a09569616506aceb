#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A hand clap: a few quick bursts of band-passed noise, then a short diffuse tail.
struct ClapVoicing
{
    int bursts = 4;
    double spacingSeconds = 0.011;
    double looseness = 0.25; // random spread of the spacing
    double burstDecaySeconds = 0.005;
    double tailLevel = 0.7;
    double tailDecaySeconds = 0.11;
    double bandHz = 1300.0;
    double bandQ = 1.1;
    double highPassHz = 500.0;
    double drive = 1.3;
    double brightHz = 11000.0;
    double lengthSeconds = 0.45;
};

Audio renderClap(const ClapVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
