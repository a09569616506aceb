#pragma once
#include <array>
#include <cstdint>

namespace aw
{

/** A guitar-amp grind: Butterworth low-pass stages between three-sample averaging
    overdrives, a bass path through seven sine-saturated one-pole smoothers, and a
    speaker-cabinet filter that runs once per 44.1 kHz period.

    Follows Airwindows GrindAmp by Chris Johnson, MIT licence.

    Parameters: A gain (squared into the input level), B tone (brightness of the
    amp's smoothers and the ultrasonic corner), C output (also drives the final
    saturation and the cabinet level), D dry/wet. */
class Grindamp
{
public:
    Grindamp();

    float A = 0.5f;
    float B = 0.5f;
    float C = 0.8f;
    float D = 1.0f;

    double sampleRate = 44100.0;
    uint32_t fpdL = 1;
    uint32_t fpdR = 1;

    void reset();
    void process(double** inputs, double** outputs, int sampleFrames);

private:
    static constexpr int cabinetTaps = 83;
    static constexpr int lowpassStages = 6;
    static constexpr int smootherCount = 11;
    // One-pole states: the pre-amp's two partial high-passes, then seven bass smoothers.
    static constexpr int onePoleCount = 9;
    static constexpr int referenceCount = 10;

    struct Biquad
    {
        double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
    };

    struct BiquadState
    {
        double s1 = 0.0, s2 = 0.0;
    };

    // Three-sample averaging low-pass whose older taps are weighted by a
    // rectified control value.
    struct Smoother
    {
        double smooth = 0.0, second = 0.0, third = 0.0;
    };

    struct Channel
    {
        std::array<BiquadState, lowpassStages> lowpass{};
        std::array<Smoother, smootherCount> smoothers{};
        std::array<double, onePoleCount> iir{};
        double storeSample = 0.0;
        std::array<double, cabinetTaps + 1> cabinet{};
        double cabinetSmoothA = 0.0;
        double cabinetSmoothB = 0.0;
        double lastCabinetSample = 0.0;
        std::array<double, referenceCount> lastRef{};
    };

    struct BlockSettings
    {
        double inputLevel, toneEQ, eq, bassEQ, outputLevel, wet, bassDrive;
    };

    double amp(Channel& ch, double x, double dry, const BlockSettings& s, uint32_t fpd) const;
    void cabinetStage(double (&x)[2], const double (&dry)[2], const BlockSettings& s);
    double runLowpass(int stage, BiquadState& state, double x) const;

    std::array<Biquad, lowpassStages> lowpass{};
    std::array<Channel, 2> channels{};
    int cycle = 0;
};

} // namespace aw
