#pragma once
#include <cstdint>

namespace aw
{

/** Follows Airwindows Spiral2 by Chris Johnson, MIT licence.

    The "spiral" saturator sin(x|x|) / |x|, with an input gain, an
    alternating one-pole high-pass and a presence blend with a second curve
    whose scaling follows the previous input instead of the present one. */
struct Spiral2
{
    float A = 0.5f; // input: gain (2A)^2
    float B = 0.0f; // high-pass
    float C = 0.5f; // presence
    float D = 1.0f; // output
    float E = 1.0f; // dry/wet

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    double iirA[2] = {0.0, 0.0};
    double iirB[2] = {0.0, 0.0};
    double prev[2] = {0.0, 0.0}; // previous guarded input, before the gain
    bool flip = true;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;
};

} // namespace aw
