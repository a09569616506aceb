#include "processor/fx/airwindows/Spiral2.h"
#include <cmath>
#include <cstdlib>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double guardThreshold = 1.18e-23;
constexpr double guardScale = 1.18e-17;

std::uint32_t drawNoiseSeed()
{
    std::uint32_t seed = 0;
    while (seed < 16386)
        seed = static_cast<std::uint32_t>(std::rand()) * 4294967295u;
    return seed;
}

void advanceNoise(std::uint32_t& state) noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
}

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
    fpdL = drawNoiseSeed();
    fpdR = drawNoiseSeed();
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
            if (std::fabs(x) < guardThreshold)
                x = *noise[c] * guardScale;
            const double dry = x;

            if (gain != 1.0)
            {
                x *= gain;
                prev[c] *= gain;
            }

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
