#pragma once

#include "processor/library/synth/Dsp.h"

#include <vector>

namespace zarvo::synth
{

// One resonance of a struck object, relative to the object's base pitch.
struct Mode
{
    double ratio = 1.0;
    double level = 1.0;
    double decaySeconds = 0.1;
};

// Struck objects as a sum of decaying modes: bells, blocks, claves, chimes, kalimbas, drops.
// A glide bends every mode together (glideRatio above 1 falls to the pitch, below 1 rises).
struct ModalVoicing
{
    double baseHz = 800.0;
    std::vector<Mode> modes{{1.0, 1.0, 0.1}};
    double glideRatio = 1.0;
    double glideSeconds = 0.02;
    double strike = 0.2; // noise of the stick or mallet
    double strikeHz = 3000.0;
    double strikeSeconds = 0.004;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    double drive = 0.6;
    double brightHz = 16000.0;
    double lengthSeconds = 0.4;
};

Audio renderModal(const ModalVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
