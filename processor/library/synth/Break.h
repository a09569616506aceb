#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A drum break played by the built-in hits: kick, snare with ghost notes, closed and open
// hats, swung and humanised, in a small room, as a seamless loop of whole bars.
struct BreakVoicing
{
    double bpm = 96.0;
    int bars = 2;
    double swing = 0.12;         // late share of a sixteenth for the off-beat sixteenths
    double humanSeconds = 0.003; // random timing spread
    double room = 0.16;
};

// Frames of a loop of the given bars of 4/4 at the given tempo.
int breakFrames(const BreakVoicing& voicing) noexcept;

Audio renderBreak(const BreakVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
