#pragma once
#include <array>
#include <cstdint>

namespace aw
{

/** Adds the odd Chebyshev harmonics 3 to 13 of the input, each gated by its own
    slew limiter, so steady tones grow huge while fast transients stay clean.

    Follows Airwindows Huge by Chris Johnson, MIT licence (one kernel per channel).

    Parameters: A huge (input level), B nasty (the slew threshold,
    0.05 + 0.05 × B, that keeps each harmonic in). */
class Huge
{
public:
    Huge();

    float A = 0.2f;
    float B = 0.2f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);

private:
    static constexpr int harmonicCount = 6; // orders 3, 5, 7, 9, 11 and 13

    struct Channel
    {
        std::array<double, harmonicCount> previous{};
        std::array<double, harmonicCount> limit{};
        double previousOut = 0.0;
    };

    static double run(Channel& ch, double x, double threshold, double step);

    std::array<Channel, 2> channels{};
};

} // namespace aw
