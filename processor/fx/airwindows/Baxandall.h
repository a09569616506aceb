#pragma once
#include "processor/fx/SineRunDouble.h"
#include <cstdint>

namespace aw
{

// Two-band tone control that follows Airwindows Baxandall by Chris Johnson,
// MIT licence: a treble shelf (input minus a low-pass) and a bass shelf (a
// low-pass), each biquad kept twice and used on alternate samples, inside a
// sine / arcsine pair.
class Baxandall
{
public:
    float A = 0.5f; // treble, -15 to +15 dB across 0-1
    float B = 0.5f; // bass, -15 to +15 dB across 0-1
    float C = 0.5f; // output, -15 to +15 dB across 0-1

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    Baxandall();

    // Clears the filter histories and reseeds the noise states.
    void reset();
    // Works in place when inputs and outputs are the same buffers.
    void process(double** inputs, double** outputs, int sampleFrames);

    // True when every filter history lies within `level` of silence.
    bool historyBelow(double level) const noexcept;
    void clearHistory() noexcept;
    // Moves the noise states and the alternation on as process() would over
    // `sampleFrames` samples, without filtering.
    void skipFrames(int sampleFrames) noexcept;

private:
    struct Coefficients
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    struct History
    {
        double s1 = 0.0, s2 = 0.0;
    };

    struct Channel
    {
        History trebleA, trebleB, bassA, bassB;
    };

    static double lowPass(double x, History& h, const Coefficients& c) noexcept;
    // One sample after its sine: the two shelves and the arcsine.
    double shapeSample(Channel& ch, double sine, const Coefficients& treble, const Coefficients& bass,
                       double trebleGain, double bassGain) const noexcept;

    Channel left, right;
    bool flip = false;
    zarvo::SineRunDouble sines = zarvo::bestSineRunDouble();
};

} // namespace aw
