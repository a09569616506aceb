/*
 * Saturates stereo audio by high-passing and clamping each sample, then bending it through
 * repeated cubic curves before the output gain and dry/wet mix. process derives its settings once
 * per call. The filter states, the flip flag and the noise states carry over between calls until
 * reset restarts them.
 */
#include "processor/fx/airwindows/Drive.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double stageDrive = 0.6; // drive spent per saturation stage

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
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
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
            x = guardTiny(x, *noise[c]);
            const double dry = x;

            // flip changes only after both channels are done, so they share a phase and each state
            // sees every second frame.
            double& state = flip ? iirA[c] : iirB[c];
            state = state * (1.0 - iirAmount) + x * iirAmount;
            x -= state;

            // The cubic needs this bound: at an amount of 0.6 its result changes sign beyond 1 /
            // 0.6, about 1.67.
            if (x > 1.0)
                x = 1.0;
            if (x < -1.0)
                x = -1.0;

            double remaining = drive;
            // A = 1 gives a drive of 4: six stages of 0.6, then about 0.4 for the last bend. A = 0
            // leaves x unchanged.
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
