#include "processor/fx/airwindows/Huge.h"
#include "processor/fx/airwindows/RecordNoise.h"

#include <cmath>

namespace aw
{
namespace
{

constexpr double referenceRate = 44100.0;

constexpr double thresholdBase = 0.05;
constexpr double thresholdRange = 0.05;
constexpr double stepPerThreshold = 8.0;

// Beyond this the 13th power would leave the double range and poison the
// slew histories; no real signal comes near it.
constexpr double polynomialCeiling = 1.0e20;

// Weights of the odd Chebyshev polynomials T3 ... T13.
constexpr double weight3 = -0.36;
constexpr double weight5 = 0.2025;
constexpr double weight7 = -0.1444;
constexpr double weight9 = 0.1225;
constexpr double weight11 = -0.1024;
constexpr double weight13 = 0.09;

} // namespace

Huge::Huge()
{
    reset();
}

void Huge::reset()
{
    for (Channel& ch : channels)
    {
        ch.previous.fill(0.0);
        ch.limit.fill(1.0);
        ch.previousOut = 0.0;
    }
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

double Huge::run(Channel& ch, double x, double threshold, double step)
{
    if (x > polynomialCeiling)
        x = polynomialCeiling;
    if (x < -polynomialCeiling)
        x = -polynomialCeiling;

    const double p3 = x * x * x;
    const double p5 = p3 * x * x;
    const double p7 = p5 * x * x;
    const double p9 = p7 * x * x;
    const double p11 = p9 * x * x;
    const double p13 = p11 * x * x;

    const std::array<double, harmonicCount> harmonic{
        ((4.0 * p3) - (3.0 * x)) * weight3,
        ((16.0 * p5) - (20.0 * p3) + (5.0 * x)) * weight5,
        ((64.0 * p7) - (112.0 * p5) + (56.0 * p3) - (7.0 * x)) * weight7,
        ((256.0 * p9) - (576.0 * p7) + (432.0 * p5) - (120.0 * p3) + (9.0 * x)) * weight9,
        ((1024.0 * p11) - (2816.0 * p9) + (2816.0 * p7) - (1232.0 * p5) + (220.0 * p3) - (11.0 * x)) *
            weight11,
        ((4096.0 * p13) - (13312.0 * p11) + (16640.0 * p9) - (9984.0 * p7) + (2912.0 * p5) - (364.0 * p3) +
         (13.0 * x)) *
            weight13,
    };

    // Each harmonic's gate opens by one step while its slew stays under the
    // threshold and closes by one step otherwise.
    auto& limit = ch.limit;
    for (size_t h = 0; h < harmonic.size(); ++h)
    {
        const double slew = std::fabs(harmonic[h] - ch.previous[h]);
        ch.previous[h] = harmonic[h];
        limit[h] += slew < threshold ? step : -step;
    }

    // A gate passing fully open opens every lower one too; a gate closing
    // fully shuts every higher one.
    for (size_t h = 0; h < harmonic.size(); ++h)
        if (limit[h] > 1.0)
            for (size_t lower = 0; lower <= h; ++lower)
                limit[lower] = 1.0;
    for (size_t h = 0; h < harmonic.size(); ++h)
        if (limit[h] < 0.0)
            for (size_t higher = h; higher < harmonic.size(); ++higher)
                limit[higher] = 0.0;

    double chebyshev = harmonic[0] * limit[0];
    for (size_t h = 1; h < harmonic.size(); ++h)
        chebyshev += harmonic[h] * limit[h];
    x += ((chebyshev + ch.previousOut) * 0.5);
    ch.previousOut = chebyshev;
    return x;
}

void Huge::process(double** inputs, double** outputs, int sampleFrames)
{
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    const double huge = A;
    const double threshold = (B * thresholdRange) + thresholdBase;
    const double step = (threshold * stepPerThreshold) / overallScale;

    uint32_t* const noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        double x[2] = {inputs[0][i], inputs[1][i]};
        for (size_t c = 0; c < 2; ++c)
        {
            x[c] = guardTiny(x[c], *noise[c]);
            x[c] = run(channels[c], x[c] * huge, threshold, step);
        }
        outputs[0][i] = x[0];
        outputs[1][i] = x[1];

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
