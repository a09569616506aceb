#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A rim shot: two hard-driven resonances of the rim and a stick click.
struct RimVoicing
{
    double highHz = 1700.0;
    double lowHz = 480.0;
    double lowLevel = 0.6;
    double decaySeconds = 0.018;
    double click = 0.5;
    double clickHz = 5000.0;
    double body = 0.0; // snare wires behind the rim
    double drive = 2.5;
    double brightHz = 12000.0;
    double lengthSeconds = 0.15;
};

Audio renderRim(const RimVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
