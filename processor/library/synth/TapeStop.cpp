/*
 * Runs four saws whose step shrinks to almost nothing over the sound, and moves the low-pass
 * cutoff and the level down with the same speed value. The seed only sets where in its cycle each
 * saw starts. The saw phases and filters carry over between frames, so frames have to be computed
 * in order.
 */
#include "processor/library/synth/TapeStop.h"

#include <array>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr std::array<double, 4> chordRatios{1.0, 1.1892, 1.4983, 2.0}; // root, minor third, fifth, octave
constexpr double fadeSeconds = 0.05;
// Keeps the slowing saws' offset out of the file.
constexpr double lowCutHz = 35.0;
} // namespace

Audio renderTapeStop(const TapeStopVoicing& voicing, uint32_t seed)
{
    Rng rng(seed);
    std::array<double, chordRatios.size()> phases{};
    for (auto& p : phases)
        p = rng.uniform();
    Svf tone, lowCut;
    lowCut.set(lowCutHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double position = static_cast<double>(i) / frames;
        // position stays below 1, so the base is positive. Halfway through, with the default
        // curve, speed is 0.5 to the power 1.6, about 0.33, and the 220 Hz root has sunk to about
        // 73 Hz.
        const double speed = std::pow(1.0 - position, voicing.curve);
        double x = 0.0;
        for (size_t n = 0; n < chordRatios.size(); ++n)
            x += sawBlep(phases[n], voicing.rootHz * chordRatios[n] * speed / rate + 1.0e-7);
        tone.set(200.0 + 4000.0 * speed, 0.8);
        const double shaped = lowCut.process(tone.process(x * 0.3).low).high;
        out[static_cast<size_t>(i)] = static_cast<float>(shaped * std::sqrt(speed));
    }

    finish(out, standardPeakDb, fadeSeconds);
    return out;
}

} // namespace zarvo::synth
