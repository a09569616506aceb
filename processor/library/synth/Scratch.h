#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A record scratch: a short voiced sound on the "record" is pushed forward and pulled back by
// the hand, so its pitch follows the hand's speed, and the fader cuts it between strokes.
struct ScratchVoicing
{
    int strokes = 4;
    double strokeSeconds = 0.11; // one push or pull
    double voiceHz = 140.0;      // pitch of the recorded sound at normal speed
    double formantHz = 900.0;
    double handSpeed = 1.6; // peak speed of the hand, in record speeds
    double hiss = 0.15;
    double lengthSeconds = 0.55;
};

Audio renderScratch(const ScratchVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
