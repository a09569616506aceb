#include "processor/fx/airwindows/Density2.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double quarterTurn = 1.57079633;                           // the algorithm's rounded pi/2
constexpr double halfSampleCorrection = 0.0414213562373095048801688; // (sqrt(2) - 1) / 10
constexpr double ataDecay = 0.915965594177219015;
constexpr double residueScale = 1.187;

double clippedTurn(double v) noexcept
{
    const double turn = std::fabs(v) * quarterTurn;
    return turn > quarterTurn ? quarterTurn : turn;
}

// Whole units of density become full sine stages; the fraction blends the
// last stage (boosted for positive density, starved for negative) with the
// plain signal.
double saturate(double v, double density, double blend) noexcept
{
    for (double count = density; count > 1.0; count -= 1.0)
    {
        const double bent = std::sin(clippedTurn(v));
        v = v > 0.0 ? bent : -bent;
    }
    const double turn = clippedTurn(v);
    const double bent = density > 0.0 ? std::sin(turn) : 1.0 - std::cos(turn);
    return v > 0.0 ? v * (1.0 - blend) + bent * blend : v * (1.0 - blend) - bent * blend;
}
} // namespace

void Density2::reset()
{
    for (int c = 0; c < 2; ++c)
    {
        last1[c] = last2[c] = last3[c] = 0.0;
        ataA[c] = ataB[c] = lastDiff[c] = 0.0;
        iirA[c] = iirB[c] = 0.0;
    }
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Density2::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / referenceRate;
    double density = A * 5.0 - 1.0;
    double blend = std::fabs(density);
    while (blend > 1.0)
        blend -= 1.0;
    density *= std::fabs(density);
    const double iirAmount = std::pow(static_cast<double>(B), 3.0) / overallScale;
    const double output = C;
    const double wet = D;
    std::uint32_t* noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        for (int c = 0; c < 2; ++c)
        {
            double x = inputs[c][i];
            x = guardTiny(x, *noise[c]);
            const double dry = x;

            double half = (x + last1[c] + (last3[c] - last2[c]) * halfSampleCorrection) / 2.0;
            const double halfDry = half;
            last3[c] = last2[c];
            last2[c] = last1[c];
            last1[c] = x;

            iirB[c] = iirB[c] * (1.0 - iirAmount) + half * iirAmount;
            half -= iirB[c];
            half = saturate(half, density, blend);

            // The half-sample residue enters the accumulators with the
            // opposite sign pairing to the full-sample residue.
            double residue = half - halfDry;
            ataA[c] *= ataDecay;
            ataB[c] *= ataDecay;
            ataB[c] += residue;
            ataA[c] -= residue;
            const double halfDiff = ataB[c] * ataDecay;

            iirA[c] = iirA[c] * (1.0 - iirAmount) + x * iirAmount;
            x -= iirA[c];
            x = saturate(x, density, blend);

            residue = x - dry;
            ataA[c] *= ataDecay;
            ataB[c] *= ataDecay;
            ataA[c] += residue;
            ataB[c] -= residue;
            const double diff = ataA[c] * ataDecay;

            x = dry + (diff + halfDiff + lastDiff[c]) / residueScale;
            lastDiff[c] = diff / 2.0;

            if (output < 1.0)
                x *= output;
            if (wet < 1.0)
                x = dry * (1.0 - wet) + x * wet;

            outputs[c][i] = x;
            advanceNoise(*noise[c]);
        }
    }
}

} // namespace aw
