#pragma once
#include <cstdint>

namespace aw
{

/** Follows Airwindows Density2 by Chris Johnson, MIT licence.

    Density as a sine saturator that can also starve the signal (negative
    density), run once on the input and once on an interpolated half-sample
    signal; the two saturation residues pass through paired anti-aliasing
    accumulators before they are added back to the dry input. */
struct Density2
{
    float A = 0.2f; // density: (5A - 1), from -1 to 4
    float B = 0.0f; // high-pass
    float C = 1.0f; // output
    float D = 1.0f; // dry/wet

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Per channel (0 left, 1 right).
    double last1[2] = {0.0, 0.0}; // previous three inputs
    double last2[2] = {0.0, 0.0};
    double last3[2] = {0.0, 0.0};
    double ataA[2] = {0.0, 0.0}; // anti-aliasing accumulators
    double ataB[2] = {0.0, 0.0};
    double lastDiff[2] = {0.0, 0.0};
    double iirA[2] = {0.0, 0.0}; // high-pass state of the input
    double iirB[2] = {0.0, 0.0}; // high-pass state of the half-sample signal

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;
};

} // namespace aw
