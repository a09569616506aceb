#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// A snare: two drum-head modes with a short pitch drop, band-passed noise for the wires and a
// bright crack at the stick's hit.
struct SnareVoicing
{
    double toneHz = 190.0;
    double toneRatio = 1.72; // second head mode relative to the first
    double toneDecaySeconds = 0.07;
    double toneLevel = 0.6;
    double pitchDrop = 0.3; // the head starts this fraction above its pitch
    double noiseLevel = 0.8;
    double noiseDecaySeconds = 0.15;
    double noiseHz = 4500.0;
    double noiseQ = 0.6;
    double highPassHz = 250.0;
    double snap = 0.3; // crack in the first few milliseconds
    double drive = 1.4;
    double brightHz = 12000.0; // final low-pass
    double lengthSeconds = 0.4;
    double flamSeconds = 0.0; // a softer grace hit this long before the main one
    double room = 0.0;        // a short band-passed tail after the hit
};

Audio renderSnare(const SnareVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
