#include "processor/library/synth/FmBell.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double dropSeconds = 0.01;
constexpr double attackSeconds = 0.0005;
constexpr double fadeFraction = 0.25;
} // namespace

Audio renderFmBell(const FmBellSpec& spec, uint32_t seed)
{
    Rng rng(seed);
    const double detune = 1.0 + 0.002 * rng.bipolar();
    const double start = spec.carrierHz * (1.0 + spec.pitchDrop);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double carrier = sweptPhase(t, start, spec.carrierHz, dropSeconds);
        const double modulator =
            sweptPhase(t, start * spec.ratio * detune, spec.carrierHz * spec.ratio * detune, dropSeconds);
        const double index = spec.index * std::exp(-t / spec.indexDecaySeconds);
        const double x = std::sin(carrier + index * std::sin(modulator)) * std::exp(-t / spec.decaySeconds) *
                         std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x, spec.drive));
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
