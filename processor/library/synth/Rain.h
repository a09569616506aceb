#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Rain: many tiny drops, each a short upward-bending ping, over a bed of soft noise.
struct RainVoicing
{
    double dropsPerSecond = 40.0;
    double lowHz = 1800.0;
    double highHz = 5500.0;
    double bed = 0.25;
    double bedHz = 2500.0;
    double lengthSeconds = 1.2;
};

Audio renderRain(const RainVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
