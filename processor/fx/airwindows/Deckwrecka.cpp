#include "processor/fx/airwindows/Deckwrecka.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr int noiseDraws = 6; // averaged uniform draws per channel and sample
constexpr double halfPi = 1.57079633;

struct Coefficients
{
    double wreck;
    double bumpFreq;
    double highPass;
    double highPassKeep;
};

// One channel's sample: returns the head-bump signal after its DC correction
// and sine clip, ready to be blended in.
double wreckChannel(double x, double noise, int flip, double (&bump)[3],
                    double (&stages)[Deckwrecka::highPassStages], const Coefficients& c) noexcept
{
    double& b = bump[flip - 1];
    b += x * noise;
    b -= b * b * b * c.bumpFreq;
    double headBump = bump[0] + bump[1] + bump[2];

    // The high-pass runs on a copy; what the stages hold is summed into a
    // correction that is taken off the head bump in one go.
    double temp = headBump;
    double correction = 0.0;
    for (double& s : stages)
    {
        s = s * c.highPassKeep + temp * c.highPass;
        temp -= s;
        correction += s;
    }
    headBump -= correction;
    headBump *= 1.0 - c.wreck / 2.0;

    double clipped = std::fabs(headBump);
    if (clipped > halfPi)
        clipped = halfPi;
    clipped = std::sin(clipped);
    return headBump > 0.0 ? clipped : -clipped;
}

double averagedNoise(std::uint32_t& state, double wreck) noexcept
{
    double sum = 0.0;
    for (int i = 0; i < noiseDraws; ++i)
        sum += drawUnit(state);
    return sum / static_cast<double>(noiseDraws) * wreck;
}
} // namespace

void Deckwrecka::reset()
{
    flip = 1;
    left = Channel{};
    right = Channel{};
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Deckwrecka::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / 44100.0;
    Coefficients c{};
    c.wreck = static_cast<double>(A) * static_cast<double>(A);
    c.bumpFreq = 0.01 / overallScale;
    c.highPass = 0.0000014 / overallScale;
    c.highPassKeep = 1.0 - c.highPass;

    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    for (int i = 0; i < sampleFrames; ++i)
    {
        double xL = guardTiny(inL[i], fpdL);
        double xR = guardTiny(inR[i], fpdR);

        ++flip;
        if (flip < 1 || flip > 3)
            flip = 1;

        const double noiseL = averagedNoise(fpdL, c.wreck);
        const double noiseR = averagedNoise(fpdR, c.wreck);

        const double bumpL = wreckChannel(xL, noiseL, flip, left.bump, left.highPass, c);
        const double bumpR = wreckChannel(xR, noiseR, flip, right.bump, right.highPass, c);

        xL = xL * (1.0 - c.wreck) + bumpL * c.wreck;
        xR = xR * (1.0 - c.wreck) + bumpR * c.wreck;

        outL[i] = xL;
        outR[i] = xR;

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
