#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// The analogue cowbell: two detuned squares through a band-pass, a sharp first stage and a
// ringing second one.
struct CowbellVoicing
{
    double lowHz = 540.0;
    double highHz = 800.0;
    double bandHz = 2600.0;
    double bandQ = 1.4;
    double decaySeconds = 0.12;
    double drive = 1.2;
    double lengthSeconds = 0.35;
};

Audio renderCowbell(const CowbellVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
