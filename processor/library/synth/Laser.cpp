/*
 * Renders the same zap once per repeat and adds each copy into one buffer at its own offset and
 * gain. Copies may overlap, which is why the buffer starts at zero and samples are added, not
 * assigned.
 */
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

Audio renderLaser(const LaserVoicing& voicing, uint32_t seed)
{
    Rng rng(seed);
    const double wobble = 1.0 + 0.01 * rng.bipolar();
    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames), 0.0f);

    double gain = 1.0;
    for (int r = 0; r < voicing.repeats; ++r, gain *= voicing.repeatGain)
    {
        // Computed from r each time, so rounding does not build up; an offset past the end adds
        // nothing.
        const auto offset = static_cast<int>(std::lround(voicing.repeatGapSeconds * r * rate));
        for (int i = 0; offset + i < frames; ++i)
        {
            const double t = timeOf(i);
            const double carrier = sweptPhase(t, voicing.fromHz * wobble, voicing.toHz, voicing.sweepSeconds);
            const double modulator = carrier * voicing.fmRatio;
            const double x = std::sin(carrier + voicing.fmIndex * std::sin(modulator)) *
                             std::exp(-t / voicing.decaySeconds) * std::min(1.0, t / attackSeconds);
            // Clipping comes before the gain, so a quiet repeat keeps the grit of the first.
            out[static_cast<size_t>(offset + i)] += static_cast<float>(gain * softClip(x, voicing.drive));
        }
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
