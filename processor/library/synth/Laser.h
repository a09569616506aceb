#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Lasers and zaps: a sine falling fast through a wide range, frequency-modulated for grit,
// optionally repeated as a dying echo.
struct LaserVoicing
{
    double fromHz = 3500.0;
    double toHz = 180.0;
    double sweepSeconds = 0.05;
    double fmRatio = 0.5;
    double fmIndex = 2.0;
    double decaySeconds = 0.12;
    int repeats = 1;
    double repeatGapSeconds = 0.09;
    double repeatGain = 0.5;
    double drive = 1.2;
    double lengthSeconds = 0.5;
};

Audio renderLaser(const LaserVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
