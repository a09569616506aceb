#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Toms and congas: a tuned head that bends down to its pitch, an off-centre second mode, the
// stick's noise and, for hand drums, a slap.
struct TomVoicing
{
    double pitchHz = 120.0;
    double startRatio = 1.5; // the head starts this many times above its pitch
    double sweepSeconds = 0.06;
    double decaySeconds = 0.2;
    double overtone = 0.25; // level of the second mode (1.59 times the pitch)
    double stick = 0.2;
    double stickHz = 3000.0;
    double slap = 0.0; // a hand drum's slap noise
    double drive = 1.3;
    double brightHz = 7000.0;
    double lengthSeconds = 0.6;
};

Audio renderTom(const TomVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
