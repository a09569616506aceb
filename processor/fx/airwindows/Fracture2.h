#pragma once
#include "processor/fx/SineRunDouble.h"
#include <cstdint>

namespace aw
{

/** Follows Airwindows Fracture2 by Chris Johnson, MIT licence.

    A wavefolder: the input is gained, pushed through a number of
    x * (|x| + 1) expansion stages and folded by a sine, with the part beyond
    a quarter turn blended towards a flat ceiling by the threshold. Drive,
    threshold, output and dry/wet glide linearly across each block from the
    values of the block before. */
struct Fracture2
{
    float A = 0.1f; // drive: input gain 10A
    float B = 0.0f; // fracture: int(8B) expansion stages
    float C = 0.5f; // threshold
    float D = 1.0f; // output
    float E = 1.0f; // dry/wet

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Values of the previous block (the A set) and of this one (the B set).
    double densityA = 1.0;
    double densityB = 1.0;
    double thresholdA = 0.5;
    double thresholdB = 0.5;
    double outputA = 1.0;
    double outputB = 1.0;
    double wetA = 1.0;
    double wetB = 1.0;

    zarvo::SineRunDouble sines = zarvo::bestSineRunDouble();

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;
};

} // namespace aw
