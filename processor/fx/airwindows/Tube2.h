#pragma once
#include <cstdint>

namespace aw
{

/** Follows Airwindows Tube2 by Chris Johnson, MIT licence.

    A tube-like saturator: an asymmetric sine-ish sharpening that flattens
    the bottom and points the top of the wave, the power-series "Tube" curve
    whose order falls as the tube control rises, and a slew-dependent fuzz
    that ends in a hard limit at full scale. Above 2x the reference rate
    three simple two-point averages keep the added harmonics in check. */
struct Tube2
{
    float A = 0.5f; // input pad
    float B = 0.5f; // tube

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Per channel (0 left, 1 right).
    double previousInput[2] = {0.0, 0.0};
    double previousTube[2] = {0.0, 0.0};
    double previousSlew[2] = {0.0, 0.0};

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;
};

} // namespace aw
