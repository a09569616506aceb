/*
 * Overdrives stereo audio by repeatedly gaining, hard-clipping and low-passing it, after a
 * one-pole high-pass. process recomputes the filter coefficients at the start of each call and
 * shares them between the channels, while each channel keeps its own filter history. reset clears
 * that history and reseeds the noise states.
 */
#include "processor/fx/airwindows/Edge.h"
#include "processor/fx/airwindows/RecordNoise.h"

#include <algorithm>
#include <cmath>

namespace aw
{
namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr double referenceRate = 44100.0;

constexpr double driveRange = 4.0;
constexpr double driveBase = 0.5;
constexpr double cornerRange = 25000.0;
constexpr double minHighpassAmount = 0.00000001;
// The high-pass state is flushed to zero below this level.
constexpr double highpassFlush = 1.18e-33;

// Sharpest section first; together they make a 14th-order Butterworth response.
constexpr std::array<double, 7> lowpassQ{4.46570214, 1.51387132, 0.93979296, 0.70710678,
                                         0.59051105, 0.52972649, 0.50316379};

} // namespace

Edge::Edge()
{
    reset();
}

void Edge::reset()
{
    channels = {};
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Edge::process(double** inputs, double** outputs, int sampleFrames)
{
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    const double inTrim = (A * driveRange) + driveBase;
    // The upper bound keeps tan(pi * cutoff) short of its pole at 0.5. B = 1 at 44.1 kHz asks for
    // 0.567 and gets 0.49.
    const double cutoff = std::clamp((B * cornerRange) / sampleRate, 0.001, 0.49);
    double iirAmount = std::pow(static_cast<double>(C), 3.0) * 0.5;
    if (iirAmount < minHighpassAmount)
        iirAmount = minHighpassAmount;
    iirAmount /= overallScale;
    const double outPad = D;
    const double wet = E;

    const double k = std::tan(pi * cutoff);
    for (size_t s = 0; s < lowpass.size(); ++s)
    {
        // Bilinear low-pass design with unity gain at DC: the a terms sum to 4k² * norm, and so
        // does 1 + b1 + b2.
        const double q = lowpassQ[s];
        const double norm = 1.0 / (1.0 + k / q + k * k);
        Biquad& f = lowpass[s];
        f.a0 = k * k * norm;
        f.a1 = 2.0 * f.a0;
        f.a2 = f.a0;
        f.b1 = 2.0 * (k * k - 1.0) * norm;
        f.b2 = (1.0 - k / q + k * k) * norm;
    }

    uint32_t* const noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        double x[2] = {inputs[0][i], inputs[1][i]};
        for (size_t c = 0; c < 2; ++c)
        {
            x[c] = guardTiny(x[c], *noise[c]);
            const double dry = x[c];
            Channel& ch = channels[c];

            if (std::fabs(ch.iirSample) < highpassFlush)
                ch.iirSample = 0.0;
            ch.iirSample = (ch.iirSample * (1.0 - iirAmount)) + (x[c] * iirAmount);
            double y = x[c] - ch.iirSample;

            for (size_t s = 0; s < lowpass.size(); ++s)
            {
                // The first section hears the signal undriven. The other six each follow a gain
                // and clip, so each filters the harmonics of the clip before it; at A = 1 the gain
                // is 4.5 each time.
                if (s > 0)
                    y = std::clamp(y * inTrim, -1.0, 1.0);
                const Biquad& f = lowpass[s];
                BiquadState& state = ch.lowpass[s];
                // Transposed direct form II: out must be computed before s1 is replaced, and s1
                // must take the old s2 before s2 is.
                const double out = (y * f.a0) + state.s1;
                state.s1 = (y * f.a1) - (out * f.b1) + state.s2;
                state.s2 = (y * f.a2) - (out * f.b2);
                y = out;
            }

            if (outPad < 1.0)
                y *= outPad;
            if (wet < 1.0)
                y = (y * wet) + (dry * (1.0 - wet));
            x[c] = y;
        }
        outputs[0][i] = x[0];
        outputs[1][i] = x[1];

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
