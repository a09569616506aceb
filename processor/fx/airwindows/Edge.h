#pragma once
#include <array>
#include <cstdint>

namespace aw
{

/** Overdrive spread along a seven-stage Butterworth low-pass cascade: the signal
    is driven and hard-clipped between the stages, after a gentle one-pole
    high-pass.

    Follows Airwindows Edge by Chris Johnson, MIT licence.

    Parameters: A gain (drive 4A + 0.5 between stages), B low-pass corner
    (B × 25 kHz), C high-pass (one-pole amount C³ / 2), D output, E dry/wet. */
class Edge
{
public:
    Edge();

    float A = 0.1f;
    float B = 1.0f;
    float C = 0.0f;
    float D = 1.0f;
    float E = 1.0f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);

private:
    static constexpr int lowpassStages = 7;

    struct Biquad
    {
        double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
    };

    struct BiquadState
    {
        double s1 = 0.0, s2 = 0.0;
    };

    struct Channel
    {
        std::array<BiquadState, lowpassStages> lowpass{};
        double iirSample = 0.0;
    };

    std::array<Biquad, lowpassStages> lowpass{};
    std::array<Channel, 2> channels{};
};

} // namespace aw
