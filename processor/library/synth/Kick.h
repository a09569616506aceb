#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A tuned sine kick: the pitch falls exponentially from startHz to pitchHz, a band of noise
// gives the beater's click, and a soft clipper glues the two.
struct KickVoicing
{
    double pitchHz = 52.0;       // where the body settles
    double startHz = 170.0;      // body pitch at the hit
    double sweepSeconds = 0.035; // time constant of the pitch fall
    double holdSeconds = 0.03;   // full level before the body starts to decay
    double decaySeconds = 0.25;  // time constant of the body's decay
    double lengthSeconds = 0.6;
    double click = 0.35; // beater click level
    double clickHz = 3500.0;
    double clickSeconds = 0.003; // time constant of the click
    double knock = 0.0;          // second harmonic in the first tens of milliseconds
    double drive = 1.8;          // saturation (0 = clean)
    double brightHz = 9000.0;    // final low-pass
    double room = 0.0;           // short dark room tail
};

Audio renderKick(const KickVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
