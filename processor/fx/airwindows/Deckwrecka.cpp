#include "processor/fx/airwindows/Deckwrecka.h"
#include "processor/fx/airwindows/HighPassRun.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include "processor/fx/airwindows/TwoLanes.h"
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

// Feeds one head-bump integrator and returns the sum of all three.
double headBump(double x, double noise, int flip, double (&bump)[3], double bumpFreq) noexcept
{
    double& b = bump[flip - 1];
    b += x * noise;
    b -= b * b * b * bumpFreq;
    return bump[0] + bump[1] + bump[2];
}

constexpr int chunk = 64; // frames per pass; the passes keep their values on the stack

// The very slow high-pass runs on a copy of each channel's head bump; what
// its stages hold is summed into a correction that is taken off in one go.
// The high-pass never feeds back into the head bump, so it runs as its own
// pass over a chunk, both channels side by side.
void highPassCorrections(double (&stagesL)[Deckwrecka::highPassStages],
                         double (&stagesR)[Deckwrecka::highPassStages], TwoLanes* temp, TwoLanes* correction,
                         int n, const Coefficients& c) noexcept
{
    for (int i = 0; i < n; ++i)
        correction[i] = TwoLanes{0.0, 0.0};
    static_assert(Deckwrecka::highPassStages == 26, "the run covers every stage");
    TwoLanes keep[Deckwrecka::highPassStages];
    TwoLanes amount[Deckwrecka::highPassStages];
    for (int k = 0; k < Deckwrecka::highPassStages; ++k)
    {
        keep[k] = TwoLanes{c.highPassKeep, c.highPassKeep};
        amount[k] = TwoLanes{c.highPass, c.highPass};
    }
    highPassRun26(stagesL, stagesR, keep, amount, temp, correction, n);
}

// The corrected head bump, scaled; it is clipped with a sine at +-1.
double scaledBump(double bump, double wreck) noexcept
{
    return bump * (1.0 - wreck / 2.0);
}

// What the clip takes the sine of: the bump's size, at most a quarter turn.
double clipAngle(double bump) noexcept
{
    double clipped = std::fabs(bump);
    if (clipped > halfPi)
        clipped = halfPi;
    return clipped;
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

    for (int start = 0; start < sampleFrames; start += chunk)
    {
        const int n = sampleFrames - start < chunk ? sampleFrames - start : chunk;
        double dryL[chunk], dryR[chunk];
        double rawL[chunk], rawR[chunk];
        TwoLanes temp[chunk], correction[chunk];

        // Noise-modulated head bump, frame by frame.
        for (int i = 0; i < n; ++i)
        {
            dryL[i] = guardTiny(inL[start + i], fpdL);
            dryR[i] = guardTiny(inR[start + i], fpdR);

            ++flip;
            if (flip < 1 || flip > 3)
                flip = 1;

            const double noiseL = averagedNoise(fpdL, c.wreck);
            const double noiseR = averagedNoise(fpdR, c.wreck);
            rawL[i] = headBump(dryL[i], noiseL, flip, left.bump, c.bumpFreq);
            rawR[i] = headBump(dryR[i], noiseR, flip, right.bump, c.bumpFreq);
            temp[i] = TwoLanes{rawL[i], rawR[i]};

            advanceNoise(fpdL);
            advanceNoise(fpdR);
        }

        highPassCorrections(left.highPass, right.highPass, temp, correction, n, c);

        // The clip's sines of the whole run at once.
        double sineL[chunk], sineR[chunk];
        for (int i = 0; i < n; ++i)
        {
            rawL[i] = scaledBump(rawL[i] - correction[i][0], c.wreck);
            rawR[i] = scaledBump(rawR[i] - correction[i][1], c.wreck);
            sineL[i] = clipAngle(rawL[i]);
            sineR[i] = clipAngle(rawR[i]);
        }
        sines(sineL, sineL, n);
        sines(sineR, sineR, n);
        for (int i = 0; i < n; ++i)
        {
            const double bumpL = rawL[i] > 0.0 ? sineL[i] : -sineL[i];
            const double bumpR = rawR[i] > 0.0 ? sineR[i] : -sineR[i];
            outL[start + i] = dryL[i] * (1.0 - c.wreck) + bumpL * c.wreck;
            outR[start + i] = dryR[i] * (1.0 - c.wreck) + bumpR * c.wreck;
        }
    }
}

} // namespace aw
