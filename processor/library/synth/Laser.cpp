#include "processor/library/synth/Laser.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double attackSeconds = 0.0005;
constexpr double fadeFraction = 0.2;
} // namespace

Audio renderLaser(const LaserSpec& spec, uint32_t seed)
{
    Rng rng(seed);
    const double wobble = 1.0 + 0.01 * rng.bipolar();
    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames), 0.0f);

    double gain = 1.0;
    for (int r = 0; r < spec.repeats; ++r, gain *= spec.repeatGain)
    {
        const auto offset = static_cast<int>(std::lround(spec.repeatGapSeconds * r * rate));
        for (int i = 0; offset + i < frames; ++i)
        {
            const double t = timeOf(i);
            const double carrier = sweptPhase(t, spec.fromHz * wobble, spec.toHz, spec.sweepSeconds);
            const double modulator = carrier * spec.fmRatio;
            const double x = std::sin(carrier + spec.fmIndex * std::sin(modulator)) *
                             std::exp(-t / spec.decaySeconds) * std::min(1.0, t / attackSeconds);
            out[static_cast<size_t>(offset + i)] += static_cast<float>(gain * softClip(x, spec.drive));
        }
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
