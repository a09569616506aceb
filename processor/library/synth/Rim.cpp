/*
 * Sums two decaying sines and two bands of noise frame by frame, drives the sum through softClip
 * and then low-passes it, so the filter also tames the harmonics that clipping adds. The filters
 * carry state from one frame to the next, so frames have to be computed in order. The fade at the
 * end scales with the length of the sound.
 */
#include "processor/library/synth/Rim.h"

#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double clickSeconds = 0.0015;
constexpr double lowDecayStretch = 1.7;
constexpr double bodyHz = 3500.0;
constexpr double bodySeconds = 0.05;
constexpr double fadeFraction = 0.2;
constexpr double twoPi = 6.283185307179586;
} // namespace

Audio renderRim(const RimVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    Svf clickBand, bodyBand, tone;
    clickBand.set(voicing.clickHz, 0.9);
    bodyBand.set(bodyHz, 0.7);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double x = std::sin(twoPi * voicing.highHz * t) * std::exp(-t / voicing.decaySeconds);
        // The low resonance outlasts the high one: by default it takes 0.018 * 1.7 = 0.0306 s to
        // fall to 1/e.
        x += voicing.lowLevel * std::sin(twoPi * voicing.lowHz * t) *
             std::exp(-t / (voicing.decaySeconds * lowDecayStretch));
        // One draw per frame feeds both noise bands.
        const double white = noise.bipolar();
        x += voicing.click * clickBand.bandOf(clickBand.process(white)) * std::exp(-t / clickSeconds);
        x += voicing.body * bodyBand.bandOf(bodyBand.process(white)) * std::exp(-t / bodySeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, voicing.drive)).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
