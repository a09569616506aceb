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

// Sine and cosine on [0, pi/2] by their Taylor series to the 19th and 18th
// powers: within 4e-15 of std::sin and std::cos there, and faster. Every angle
// this algorithm takes is clipped to that range, and a heavy density chains
// up to 16 of them per signal and frame, so the series in z = a^2 is summed
// by Estrin's scheme (pairs, then pairs of pairs) to keep that chain short.
struct Series
{
    double c[10]; // coefficients of z^0 to z^9
};

constexpr Series sineSeries{{1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                             1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0,
                             -1.0 / 121645100408832000.0}};
constexpr Series cosineSeries{{1.0, -1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800,
                               1.0 / 479001600.0, -1.0 / 87178291200.0, 1.0 / 20922789888000.0,
                               -1.0 / 6402373705728000.0}};

double sum(const Series& s, double z) noexcept
{
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (s.c[0] + s.c[1] * z) + (s.c[2] + s.c[3] * z) * z2;
    const double high = (s.c[4] + s.c[5] * z) + (s.c[6] + s.c[7] * z) * z2;
    return low + high * z4 + (s.c[8] + s.c[9] * z) * (z4 * z4);
}

double quarterSine(double a) noexcept
{
    return a * sum(sineSeries, a * a);
}

double quarterCosine(double a) noexcept
{
    return sum(cosineSeries, a * a);
}

double clippedTurn(double v) noexcept
{
    const double turn = std::fabs(v) * quarterTurn;
    return turn > quarterTurn ? quarterTurn : turn;
}

// The four signals of a frame saturated together (half-sample left and right,
// then full-sample left and right): they are independent, so their sine
// chains overlap instead of waiting on each other, and the signs are applied
// without branches (at zero that only changes the sign of a zero result).
// Whole units of density become full sine stages; the fraction blends the
// last stage (boosted for positive density, starved for negative) with the
// plain signal.
void saturate(double (&v)[4], double density, double blend) noexcept
{
    for (double count = density; count > 1.0; count -= 1.0)
        for (double& x : v)
            x = std::copysign(quarterSine(clippedTurn(x)), x);
    for (double& x : v)
    {
        const double turn = clippedTurn(x);
        const double bent = density > 0.0 ? quarterSine(turn) : 1.0 - quarterCosine(turn);
        x = x * (1.0 - blend) + std::copysign(bent * blend, x);
    }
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
        double dry[2], halfDry[2];
        double v[4]; // half-sample left, right; full-sample left, right
        for (int c = 0; c < 2; ++c)
        {
            const double x = guardTiny(inputs[c][i], *noise[c]);
            dry[c] = x;

            const double half = (x + last1[c] + (last3[c] - last2[c]) * halfSampleCorrection) / 2.0;
            halfDry[c] = half;
            last3[c] = last2[c];
            last2[c] = last1[c];
            last1[c] = x;

            iirB[c] = iirB[c] * (1.0 - iirAmount) + half * iirAmount;
            v[c] = half - iirB[c];
            iirA[c] = iirA[c] * (1.0 - iirAmount) + x * iirAmount;
            v[2 + c] = x - iirA[c];
        }

        saturate(v, density, blend);

        for (int c = 0; c < 2; ++c)
        {
            // The half-sample residue enters the accumulators with the
            // opposite sign pairing to the full-sample residue.
            double residue = v[c] - halfDry[c];
            ataA[c] *= ataDecay;
            ataB[c] *= ataDecay;
            ataB[c] += residue;
            ataA[c] -= residue;
            const double halfDiff = ataB[c] * ataDecay;

            residue = v[2 + c] - dry[c];
            ataA[c] *= ataDecay;
            ataB[c] *= ataDecay;
            ataA[c] += residue;
            ataB[c] -= residue;
            const double diff = ataA[c] * ataDecay;

            double x = dry[c] + (diff + halfDiff + lastDiff[c]) / residueScale;
            lastDiff[c] = diff / 2.0;

            if (output < 1.0)
                x *= output;
            if (wet < 1.0)
                x = dry[c] * (1.0 - wet) + x * wet;

            outputs[c][i] = x;
            advanceNoise(*noise[c]);
        }
    }
}

} // namespace aw
