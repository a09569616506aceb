#pragma once
#include <cstdint>

namespace aw
{

/** Follows Airwindows Drive by Chris Johnson, MIT licence.

    A high-passed, clamped soft saturator: the drive control is squared and
    spent in stages of 0.6 so that heavy settings fold into several gentle
    cubic curves instead of one harsh one. Two one-pole high-pass states per
    channel take turns on alternate samples. */
struct Drive
{
    float A = 0.0f; // drive
    float B = 0.0f; // high-pass
    float C = 1.0f; // output level
    float D = 1.0f; // dry/wet

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    double iirA[2] = {0.0, 0.0};
    double iirB[2] = {0.0, 0.0};
    bool flip = true;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;
};

} // namespace aw
