#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A chord on a tape that is stopped: speed, pitch and brightness all fall to nothing.
struct TapeStopVoicing
{
    double rootHz = 220.0;
    double curve = 1.6; // how late the tape gives up
    double lengthSeconds = 0.9;
};

Audio renderTapeStop(const TapeStopVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
