#pragma once
#include "processor/fx/SineRunDouble.h"
#include <cstdint>

namespace aw
{

// Worn-record wreck: the input modulated by fluctuating noise into three
// alternating, softly saturating head-bump integrators, held to DC by a
// 26-stage very slow high-pass, then sine-clipped and blended in by A².
// Follows Airwindows Deckwrecka by Chris Johnson, MIT licence.
//
// The published code draws its noise from the C library's rand(); here each
// channel draws from its own noise state (fpdL, fpdR), which keeps the
// audio thread free of the library's lock and makes the output repeatable.
struct Deckwrecka
{
    float A = 0.0f;

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Clears the state and draws fresh noise seeds (from the C library, so not
    // on the audio thread). A default-constructed record equals a reset one
    // apart from its seeds.
    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;

    static constexpr int highPassStages = 26;

private:
    struct Channel
    {
        double bump[3] = {};
        double highPass[highPassStages] = {};
    };

    int flip = 1; // 1, 2, 3: which head-bump integrator takes this sample
    zarvo::SineRunDouble sines = zarvo::bestSineRunDouble();
    Channel left, right;
};

} // namespace aw
