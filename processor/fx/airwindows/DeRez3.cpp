#include "processor/fx/airwindows/DeRez3.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double minimumRate = 0.0005;

// Rounds to the word length; the half step is scaled by the inverse factor,
// as the published algorithm does, which leaves a slight downward bias.
double quantise(double x, double factor) noexcept
{
    return std::floor(x * factor + 0.5 / factor) / factor;
}

double clampUnit(double x) noexcept
{
    return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
}

// Pushes a newly held value into a three-value history.
void hold(double (&held)[3], double x) noexcept
{
    held[2] = held[1];
    held[1] = held[0];
    held[0] = x;
}

// Joins the last three held values with a Bezier-style curve that moves
// with the hold clock, so the held steps become smooth ramps.
double reconstruct(const double (&held)[3], double t) noexcept
{
    const double older = held[2] * (1.0 - t) + held[1] * t;
    const double newer = held[1] * (1.0 - t) + held[0] * t;
    return (held[1] + older * (1.0 - t) + newer * t) * 0.5;
}
} // namespace

void DeRez3::reset()
{
    rateFrom = rateTo = 1.0;
    bitsFrom = bitsTo = 1.0;
    wetFrom = wetTo = 1.0;
    cycle = 1.0;
    for (int i = 0; i < 3; ++i)
        heldL[i] = heldR[i] = 0.0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void DeRez3::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    if (sampleFrames <= 0)
        return;
    const double overallScale = sampleRate / 44100.0;
    const double a = A;
    rateFrom = rateTo;
    rateTo = a * a * a / overallScale;
    bitsFrom = bitsTo;
    bitsTo = B * 15.0 + 1.0;
    wetFrom = wetTo;
    wetTo = C * 2.0;

    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];
    const double frames = static_cast<double>(sampleFrames);

    for (int i = 0; i < sampleFrames; ++i)
    {
        double xL = guardTiny(inL[i], fpdL);
        double xR = guardTiny(inR[i], fpdR);
        const double dryL = xL;
        const double dryR = xR;

        // Weight of the previous block's values: (frames left after this one) / frames.
        const double from = static_cast<double>(sampleFrames - 1 - i) / frames;
        double rate = rateFrom * from + rateTo * (1.0 - from);
        const double bits = bitsFrom * from + bitsTo * (1.0 - from);
        const double wetRaw = wetFrom * from + wetTo * (1.0 - from);
        if (rate < minimumRate)
            rate = minimumRate;
        // The word length is steady within most blocks: reuse the last power of two.
        if (bits != lastBits)
        {
            lastBits = bits;
            lastFactor = std::pow(2.0, bits);
        }
        const double factor = lastFactor;
        const double wet = clampUnit(wetRaw);
        const double dry = clampUnit(2.0 - wetRaw);

        xL = quantise(xL, factor);
        xR = quantise(xR, factor);

        cycle += rate;
        if (cycle > 1.0)
        {
            cycle -= 1.0;
            hold(heldL, xL);
            hold(heldR, xR);
        }

        outL[i] = wet * reconstruct(heldL, cycle) + dry * dryL;
        outR[i] = wet * reconstruct(heldR, cycle) + dry * dryR;

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
