#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A plucked string (Karplus-Strong): a burst of filtered noise circulating in a delay line one
// period long, losing a little of its top on every pass.
struct PluckVoicing
{
    double pitchHz = 220.0;
    double decaySeconds = 0.5; // time for the string to fall by 60 dB, roughly
    double brightness = 0.6;   // 0 dark .. 1 bright, for the pluck and the string's loss
    double body = 0.0;         // a resonant body under the string
    double lengthSeconds = 0.8;
};

Audio renderPluck(const PluckVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
