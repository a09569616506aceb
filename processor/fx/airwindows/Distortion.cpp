/*
 * Distorts stereo audio one sample at a time: gain in, a chain of two-point averages, one of five
 * shaping curves, a shorter chain of averages, gain out, then a blend with the dry sample. process
 * turns the parameters into gains, a stage count and a curve number once per call, so a change
 * takes hold at the next block. Each averaging stage keeps its previous input per channel between
 * calls; reset clears that history and reseeds the noise states.
 */
#include "processor/fx/airwindows/Distortion.h"
#include "processor/fx/airwindows/RecordNoise.h"

#include <cmath>

namespace aw
{
namespace
{

constexpr double pi = 3.14159265358979323846;

// One averaging stage per 25 kHz of sample rate keeps the shapers' aliasing down.
constexpr double stageRate = 25000.0;
constexpr double levelRangeDb = 24.0;
constexpr double characterSpan = 4.999;

constexpr double sineClipLimit = 1.570796326794897;
constexpr double driveDepth = 0.6;
constexpr double driveGain = 1.5;
constexpr double spiralLimit = 1.2533141373155;
constexpr double mojoTrim = 0.987654321;
constexpr double dynoTrim = 1.1654321;

double clampTo(double x, double limit)
{
    if (x > limit)
        x = limit;
    if (x < -limit)
        x = -limit;
    return x;
}

double shape(int character, double x)
{
    switch (character)
    {
    case 0: // sine clip, reaching full level at a quarter turn
        return std::sin(clampTo(x, sineClipLimit));
    case 1: // drive
        // At the clamp limit the cubic leaves 1 - 0.36 = 0.64, which the gain lifts to 0.96.
        x = clampTo(x, 1.0);
        x -= (x * (std::fabs(x) * driveDepth) * (std::fabs(x) * driveDepth));
        return x * driveGain;
    case 2: // spiral
    {
        x = clampTo(x, spiralLimit);
        const double magnitude = std::fabs(x);
        // The limit squared is a quarter turn, so the sine peaks at 1 there and the result at 1 /
        // 1.2533, about 0.8. Zero divides by 1 to avoid 0 / 0.
        return std::sin(x * magnitude) / (magnitude == 0.0 ? 1.0 : magnitude);
    }
    case 3: // mojo: flattens very softly before it folds
    {
        const double mojo = std::pow(std::fabs(x), 0.25);
        if (mojo > 0.0)
            x = (std::sin(x * mojo * pi * 0.5) / mojo) * mojoTrim;
        return x;
    }
    case 4: // dyno: lifts the peak energy
    {
        const double dyno = std::pow(std::fabs(x), 4.0);
        if (dyno > 0.0)
            x = (std::sin(x * dyno) / dyno) * dynoTrim;
        return x;
    }
    default:
        return x;
    }
}

} // namespace

Distortion::Distortion()
{
    reset();
}

void Distortion::reset()
{
    channels = {};
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

int Distortion::character() const
{
    // A B of 1.0 gives 4.999, which truncates to 4; the default 0.5 gives 2.
    return static_cast<int>(B * characterSpan);
}

void Distortion::process(double** inputs, double** outputs, int sampleFrames)
{
    // 44.1 kHz gives 1 stage, 96 kHz gives 3 and 192 kHz gives 7.
    int stages = static_cast<int>(std::floor(sampleRate / stageRate));
    if (stages > maxStages)
        stages = maxStages;
    const double input = std::pow(10.0, ((A - 0.5) * levelRangeDb) / 20.0);
    const int mode = character();
    const double output = std::pow(10.0, ((C - 0.5) * levelRangeDb) / 20.0);
    const double wet = D;

    uint32_t* const noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        double x[2] = {inputs[0][i], inputs[1][i]};
        for (size_t c = 0; c < 2; ++c)
        {
            x[c] = guardTiny(x[c], *noise[c]);
            const double dry = x[c];
            Channel& ch = channels[c];

            double y = x[c] * input;
            for (size_t s = 0; s < static_cast<size_t>(stages); ++s)
            {
                const double averaged = (y + ch.previousIn[s]) * 0.5;
                ch.previousIn[s] = y;
                y = averaged;
            }

            y = shape(mode, y);

            // Counting from 1 leaves stages / 2 - 1 averages: none at 96 kHz, two at 192 kHz.
            for (size_t s = 1; s < static_cast<size_t>(stages / 2); ++s)
            {
                const double averaged = (y + ch.previousOut[s]) * 0.5;
                ch.previousOut[s] = y;
                y = averaged;
            }

            if (output != 1.0)
                y *= output;
            if (wet != 1.0)
                y = (y * wet) + (dry * (1.0 - wet));
            x[c] = y;
        }
        outputs[0][i] = x[0];
        outputs[1][i] = x[1];

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
