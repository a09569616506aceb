#pragma once
#include <cstdint>

namespace aw
{

// Vinyl mastering: a de-esser that smooths sharp slopes, steep mid and side
// high-passes (26 one-pole stages each) and two passes of groove-wear
// moving averages on the mid and side slopes. Follows Airwindows ToVinyl4
// by Chris Johnson, MIT licence.
//
// A and B set the mid and side high-pass ((x² × 290) + 10 Hz), C the
// hypersonic limiter's sensitivity, D the groove wear.
struct ToVinyl4
{
    float A = 0.203419f;
    float B = 0.3424051f;
    float C = 0.32f;
    float D = 0.064f;

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Clears the state and draws fresh noise seeds (from the C library, so not
    // on the audio thread). A default-constructed record equals a reset one
    // apart from its seeds.
    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;

    static constexpr int highPassStages = 26;
    static constexpr int wearTaps = 10;

    // One of mid or side: the high-pass cascade and the two wear averages.
    struct Band
    {
        double highPass[highPassStages] = {};
        double wearA[wearTaps] = {};
        double wearB[wearTaps] = {};
        double prevA = 0.0;
        double prevB = 0.0;
    };

    // One input channel's slope sense and the last output before smoothing.
    struct Sense
    {
        double s1 = 0.0, s2 = 0.0, s3 = 0.0; // last inputs, newest first
        double o1 = 0.0, o2 = 0.0, o3 = 0.0; // last slope senses, newest first
        double lastOut = 0.0;
    };

private:
    Band mid, side;
    Sense senseL, senseR;
};

} // namespace aw
