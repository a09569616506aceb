/*
 * Runs stereo audio through gain, a high-pass and two sine curves, then blends, trims and mixes
 * the result with the dry signal. The curves differ in their scale: one takes it from the current
 * sample, the other from prev. Filter memory, prev, flip and the noise states carry over between
 * process() calls, so blocks must arrive in order.
 */
#include "processor/fx/airwindows/Spiral2.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;

// sin(x * scale) / scale, with a zero scale counting as 1.
double spiral(double x, double scale) noexcept
{
    return std::sin(x * scale) / (scale == 0.0 ? 1.0 : scale);
}
} // namespace

void Spiral2::reset()
{
    for (int c = 0; c < 2; ++c)
        iirA[c] = iirB[c] = prev[c] = 0.0;
    flip = true;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Spiral2::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / referenceRate;
    const double twiceInput = A * 2.0;
    const double gain = twiceInput * twiceInput;
    const double iirAmount = std::pow(static_cast<double>(B), 3.0) / overallScale;
    const double presence = C;
    const double output = D;
    const double wet = E;
    std::uint32_t* noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        for (int c = 0; c < 2; ++c)
        {
            double x = inputs[c][i];
            x = guardTiny(x, *noise[c]);
            const double dry = x;

            if (gain != 1.0)
            {
                x *= gain;
                // prev holds the ungained input, so it needs the same gain as x; dry overwrites it
                // below, which keeps the gain from building up.
                prev[c] *= gain;
            }

            // Each bank is updated every second frame. flip changes after both channels, so left
            // and right share a bank.
            double& state = flip ? iirA[c] : iirB[c];
            state = state * (1.0 - iirAmount) + x * iirAmount;
            x -= state;

            // The presence curve scales by the previous sample: one sample of
            // delay on the scaling factor.
            double present = spiral(x, std::fabs(prev[c]));
            x = spiral(x, std::fabs(x));

            if (output < 1.0)
            {
                x *= output;
                present *= output;
            }
            if (presence > 0.0)
                x = x * (1.0 - presence) + present * presence;
            if (wet < 1.0)
                x = dry * (1.0 - wet) + x * wet;

            prev[c] = dry;
            outputs[c][i] = x;
            advanceNoise(*noise[c]);
        }
        flip = !flip;
    }
}

} // namespace aw
