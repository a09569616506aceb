#include "processor/fx/airwindows/Drive.h"
#include <cmath>
#include <cstdlib>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double guardThreshold = 1.18e-23;
constexpr double guardScale = 1.18e-17;
constexpr double stageDrive = 0.6; // drive spent per saturation stage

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

// One cubic soft-clip stage: x - x * (|x| * amount)^2.
double bend(double x, double amount) noexcept
{
    const double scaled = std::fabs(x) * amount;
    return x - x * scaled * scaled;
}
} // namespace

void Drive::reset()
{
    for (int c = 0; c < 2; ++c)
        iirA[c] = iirB[c] = 0.0;
    flip = true;
    fpdL = drawNoiseSeed();
    fpdR = drawNoiseSeed();
}

void Drive::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / referenceRate;
    const double twiceDrive = A * 2.0;
    const double drive = twiceDrive * twiceDrive;
    const double iirAmount = std::pow(static_cast<double>(B), 3.0) / overallScale;
    const double output = C;
    const double wet = D;
    std::uint32_t* noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        for (int c = 0; c < 2; ++c)
        {
            double x = inputs[c][i];
            if (std::fabs(x) < guardThreshold)
                x = *noise[c] * guardScale;
            const double dry = x;

            double& state = flip ? iirA[c] : iirB[c];
            state = state * (1.0 - iirAmount) + x * iirAmount;
            x -= state;

            if (x > 1.0)
                x = 1.0;
            if (x < -1.0)
                x = -1.0;

            double remaining = drive;
            while (remaining > stageDrive)
            {
                remaining -= stageDrive;
                x = bend(x, stageDrive) * (1.0 + stageDrive);
            }
            x = bend(x, remaining) * (1.0 + remaining);

            if (output < 1.0)
                x *= output;
            if (wet < 1.0)
                x = dry * (1.0 - wet) + x * wet;

            outputs[c][i] = x;
            advanceNoise(*noise[c]);
        }
        flip = !flip;
    }
}

} // namespace aw
