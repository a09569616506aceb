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

Audio renderRim(const RimSpec& spec, uint32_t seed)
{
    Rng noise(seed);
    Svf clickBand, bodyBand, tone;
    clickBand.set(spec.clickHz, 0.9);
    bodyBand.set(bodyHz, 0.7);
    tone.set(spec.brightHz, 0.707);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double x = std::sin(twoPi * spec.highHz * t) * std::exp(-t / spec.decaySeconds);
        x += spec.lowLevel * std::sin(twoPi * spec.lowHz * t) *
             std::exp(-t / (spec.decaySeconds * lowDecayStretch));
        const double white = noise.bipolar();
        x += spec.click * clickBand.bandOf(clickBand.process(white)) * std::exp(-t / clickSeconds);
        x += spec.body * bodyBand.bandOf(bodyBand.process(white)) * std::exp(-t / bodySeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, spec.drive)).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
