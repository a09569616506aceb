#include "processor/library/synth/NoiseSweep.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double endFadeSeconds = 0.02;
constexpr double startRampSeconds = 0.01;
} // namespace

Audio renderNoiseSweep(const NoiseSweepSpec& spec, uint32_t seed)
{
    Rng noise(seed);
    Svf band, toneFilter;
    double sawPhase = 0.0;

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double position = static_cast<double>(i) / frames;
        const double hz = spec.fromHz * std::pow(spec.toHz / spec.fromHz, position);
        band.set(hz, spec.q);
        const double toneHz = spec.toneFromHz * std::pow(spec.toneToHz / spec.toneFromHz, position);
        toneFilter.set(hz * 1.5, 0.707);

        const double level =
            spec.rising ? std::pow(position, spec.curve) : std::pow(1.0 - position, spec.curve);
        const double saw = toneFilter.process(sawBlep(sawPhase, toneHz / rate)).low;
        double x = band.bandOf(band.process(noise.bipolar())) + spec.tone * saw;
        x *= std::min(1.0, timeOf(i) / startRampSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x * level, spec.drive));
    }

    finish(out, standardPeakDb, endFadeSeconds);
    return out;
}

} // namespace zarvo::synth
