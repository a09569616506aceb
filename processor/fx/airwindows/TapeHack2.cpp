/*
 * Saturates stereo audio with a polynomial curve and uses box averages on both sides of it to
 * soften fast movements. For each frame process() averages the gained input, blends by slew,
 * applies saturate(), averages again and blends with the same slew amount. Both channels share
 * avgPos, which therefore moves once per frame, after both have run.
 */
#include "processor/fx/airwindows/TapeHack2.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include "processor/fx/airwindows/RecordNoise.h"

#include <algorithm>
#include <cmath>

namespace aw
{
namespace
{

constexpr double referenceRate = 44100.0;

constexpr double inputRange = 10.0;
constexpr double outputTrim = 0.9239;
constexpr double slewSensitivity = 0.12;
constexpr int minSpacing = 2;
constexpr int maxSpacing = 32;

// The series rises to a peak, dips and flattens again here; beyond this point
// it would climb without bound.
constexpr double seriesLimit = 2.305929007734908;

// Overwrites the oldest value and sums the first `length` cells afresh, so no rounding error
// builds up as it would in a running sum.
template <size_t N>
double boxAverage(std::array<double, N>& taps, size_t length, size_t slot, double x)
{
    taps[slot] = x;
    double sum = 0.0;
    for (size_t t = 0; t < length; ++t)
        sum += taps[t];
    return sum / static_cast<double>(length);
}

} // namespace

TapeHack2::TapeHack2()
{
    reset();
}

void TapeHack2::reset()
{
    channels = {};
    avgPos = 0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

// The averages run in series, longest first. A spacing of 8 uses the 8, 4 and 2 tap stages. The
// shorter lengths divide 32, so their slots stay in sequence when position wraps from 31 to 0.
double TapeHack2::AverageBank::run(double x, int spacing, int position)
{
    const auto pos = static_cast<size_t>(position);
    if (spacing > 31)
        x = boxAverage(tap32, 32, pos, x);
    if (spacing > 15)
        x = boxAverage(tap16, 16, pos % 16, x);
    if (spacing > 7)
        x = boxAverage(tap8, 8, pos % 8, x);
    if (spacing > 3)
        x = boxAverage(tap4, 4, pos % 4, x);
    if (spacing > 1)
        x = boxAverage(tap2, 2, pos % 2, x);
    return x;
}

// Odd powers only, so the curve is symmetric about zero. The clamp must come first because the
// last term dominates for large x. An input of 1 gives about 0.8474.
double TapeHack2::saturate(double x)
{
    x = std::fmax(std::fmin(x, seriesLimit), -seriesLimit);
    const double square = x * x;
    double power = x * square;
    x -= (power / 6.0);
    power *= square;
    x += (power / 69.0);
    power *= square;
    x -= (power / 2530.08);
    power *= square;
    x += (power / 224985.6);
    power *= square;
    x -= (power / 9979200.0);
    return x;
}

void TapeHack2::process(double** inputs, double** outputs, int sampleFrames)
{
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    // At 44100 Hz this gives 2, so a single 2-tap average runs; at 96000 Hz floor(4.35) gives 4,
    // adding the 4-tap one.
    const int spacing = std::clamp(static_cast<int>(std::floor(overallScale * 2.0)), minSpacing, maxSpacing);
    const double inputGain = A * inputRange;
    const double outputGain = B * outputTrim;
    const double wet = C;

    uint32_t* const noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        if (avgPos > longestAverage - 1)
            avgPos = 0;
        double x[2] = {inputs[0][i], inputs[1][i]};
        for (size_t c = 0; c < 2; ++c)
        {
            x[c] = guardTiny(x[c], *noise[c]);
            const double dry = x[c];
            Channel& ch = channels[c];

            double y = x[c] * inputGain;
            double dark = ch.before.run(y, spacing, avgPos);

            // Fast slews lean on the averaged signal, before and after the curve.
            double slew = std::fmin(std::fabs(ch.lastDark - y) * slewSensitivity * overallScale, 1.0);
            slew = 1.0 - (1.0 - slew * 1.0 - slew);
            y = (y * (1.0 - slew)) + (dark * slew);
            ch.lastDark = dark;

            y = saturate(y);

            dark = ch.after.run(y, spacing, avgPos);
            y = (y * (1.0 - slew)) + (dark * slew);

            // The output gain applies to the wet part alone; the dry part keeps its input level.
            x[c] = (y * outputGain * wet) + (dry * (1.0 - wet));
        }
        ++avgPos;
        outputs[0][i] = x[0];
        outputs[1][i] = x[1];

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

void TapeHack2::skipFrames(int sampleFrames) noexcept
{
    if (sampleFrames <= 0)
        return;
    // Each frame wraps the position, uses it and steps it on.
    const int first = avgPos > longestAverage - 1 ? 0 : avgPos;
    // From position 30, five frames use 30, 31, 0, 1 and 2, leaving (30 + 5 - 1) % 32 + 1 = 3. The
    // averages' contents stay untouched.
    avgPos = (first + sampleFrames - 1) % longestAverage + 1;
    jumpNoise(fpdL, fpdR, sampleFrames);
}

} // namespace aw
