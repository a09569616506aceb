#include "processor/fx/airwindows/Tube2.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double averagingScale = 1.9; // above this rate ratio the stages are averaged
constexpr double fuzzCeiling = 0.52;
constexpr double fuzzMakeup = 1.923076923076923; // 1 / 0.52

// Returns the mean of x and the remembered sample, remembering x.
double averageWith(double& previous, double x) noexcept
{
    const double stored = x;
    x += previous;
    previous = stored;
    return x * 0.5;
}

double clamp(double x, double limit) noexcept
{
    if (x > limit)
        return limit;
    if (x < -limit)
        return -limit;
    return x;
}
} // namespace

void Tube2::reset()
{
    for (int c = 0; c < 2; ++c)
        previousInput[c] = previousTube[c] = previousSlew[c] = 0.0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Tube2::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / referenceRate;
    const bool averaging = overallScale > averagingScale;
    const double inputPad = A;
    // The order of the curve: 10 at no tube, 1 at full tube (never below 1).
    int power = static_cast<int>(9.0 * (1.0 - static_cast<double>(B)) + 1.0);
    if (power < 1)
        power = 1;
    const double asymPad = power;
    const double gainScaling = 1.0 / (power + 1);
    const double outputScaling = 1.0 + 1.0 / power;
    const bool oddPower = power % 2 == 1;
    std::uint32_t* noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        for (int c = 0; c < 2; ++c)
        {
            double x = inputs[c][i];
            x = guardTiny(x, *noise[c]);

            if (inputPad < 1.0)
                x *= inputPad;
            if (averaging)
                x = averageWith(previousInput[c], x);
            x = clamp(x, 1.0);

            // Flatten the bottom and point the top of the wave.
            x /= asymPad;
            const double sharpen = -x > 0.0 ? 1.0 + std::sqrt(-x) : 1.0 - std::sqrt(x);
            x -= x * std::fabs(x) * sharpen * 0.25;
            x *= asymPad;

            // The power curve: x^(power + 1), kept odd-symmetric.
            double factor = x;
            for (int k = 0; k < power; ++k)
                factor *= x;
            if (oddPower && x != 0.0)
                factor = (factor / x) * std::fabs(x);
            x -= factor * gainScaling;
            x *= outputScaling;

            if (averaging)
                x = averageWith(previousTube[c], x);

            // Hysteresis and spiky fuzz, driven by the slew.
            double slew = previousSlew[c] - x;
            if (averaging)
                x = averageWith(previousSlew[c], x);
            else
                previousSlew[c] = x;
            slew = slew > 0.0 ? 1.0 + std::sqrt(slew) * 0.5 : 1.0 - std::sqrt(-slew) * 0.5;
            x -= x * std::fabs(x) * slew * gainScaling;
            x = clamp(x, fuzzCeiling) * fuzzMakeup;

            outputs[c][i] = x;
            advanceNoise(*noise[c]);
        }
    }
}

} // namespace aw
