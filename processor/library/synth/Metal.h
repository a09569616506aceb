#pragma once

#include "processor/library/synth/Dsp.h"

namespace zarvo::synth
{

// Hats and cymbals: a bank of inharmonic band-limited squares (the six ratios of the classic
// analogue hat, plus more random ones for cymbals) and noise, through a band-pass and a
// high-pass, under a two-stage envelope. A ride adds the sine partials of its bell.
struct MetalVoicing
{
    double scale = 1.0;    // multiplies every oscillator frequency
    double detune = 0.0;   // random spread of the oscillator frequencies (0..0.05)
    int extraPartials = 0; // more inharmonic squares, for cymbals
    double noise = 0.25;   // white noise beside the bank
    double bandHz = 8500.0;
    double bandQ = 0.9;
    double highPassHz = 6500.0;
    double attackSeconds = 0.0004;
    double decaySeconds = 0.04; // first, fast stage
    double tailLevel = 0.0;     // share of the slow second stage
    double tailDecaySeconds = 0.3;
    double bell = 0.0; // level of a ride's bell partials
    double bellHz = 650.0;
    double drive = 0.8;
    double brightHz = 16000.0; // final low-pass
    double lengthSeconds = 0.3;
};

Audio renderMetal(const MetalVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
