#include "processor/fx/airwindows/Fracture2.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace aw
{

namespace
{
constexpr double driveRange = 10.0;
constexpr double maxStages = 8.0;
constexpr double quarterTurn = 1.57079632679489661923; // pi / 2

// The fold from the sine of x: beyond a quarter turn either way it is
// blended towards the ceiling by the threshold.
double fold(double x, double sine, double threshold) noexcept
{
    if (x > quarterTurn)
        return sine * threshold + (1.0 - threshold);
    if (x < -quarterTurn)
        return sine * threshold - (1.0 - threshold);
    return sine;
}
} // namespace

void Fracture2::reset()
{
    densityA = densityB = 1.0;
    thresholdA = thresholdB = 0.5;
    outputA = outputB = 1.0;
    wetA = wetB = 1.0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Fracture2::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    densityA = densityB;
    densityB = A * driveRange;
    thresholdA = thresholdB;
    thresholdB = C;
    outputA = outputB;
    outputB = D;
    wetA = wetB;
    wetB = E;
    const int stages = static_cast<int>(B * maxStages);
    std::uint32_t* noise[2] = {&fpdL, &fpdR};

    // The sines of a run of samples at once: what is folded depends on the
    // input alone.
    constexpr int run = 64;
    double dry[2][run];
    double driven[2][run];
    double sine[2][run];
    for (int start = 0; start < sampleFrames; start += run)
    {
        const int n = std::min(run, sampleFrames - start);
        for (int i = 0; i < n; ++i)
        {
            // Weight of the previous block's values: (n-1)/n at the first
            // frame, 0 at the last.
            const double old = static_cast<double>(sampleFrames - 1 - (start + i)) / sampleFrames;
            const double density = densityA * old + densityB * (1.0 - old);
            for (int c = 0; c < 2; ++c)
            {
                double x = inputs[c][start + i];
                x = guardTiny(x, *noise[c]);
                dry[c][i] = x;

                x *= density;
                for (int s = 0; s < stages; ++s)
                    x *= std::fabs(x) + 1.0;
                // Extreme input can expand past the double range; keep it
                // finite so the sine still folds it.
                if (std::isinf(x))
                    x = std::copysign(std::numeric_limits<double>::max(), x);
                driven[c][i] = x;
                advanceNoise(*noise[c]);
            }
        }
        for (int c = 0; c < 2; ++c)
            sines(driven[c], sine[c], n);
        for (int i = 0; i < n; ++i)
        {
            const double old = static_cast<double>(sampleFrames - 1 - (start + i)) / sampleFrames;
            const double threshold = thresholdA * old + thresholdB * (1.0 - old);
            const double output = outputA * old + outputB * (1.0 - old);
            const double wet = wetA * old + wetB * (1.0 - old);
            for (int c = 0; c < 2; ++c)
            {
                double x = fold(driven[c][i], sine[c][i], threshold) * output;
                if (wet != 1.0)
                    x = x * wet + dry[c][i] * (1.0 - wet);
                outputs[c][start + i] = x;
            }
        }
    }
}

} // namespace aw
