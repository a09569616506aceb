/*
 * Works out the burst times and levels first, then renders in one pass over the frames. White
 * noise is band-passed, high-passed, multiplied by the summed burst and tail envelopes, clipped
 * and low-passed, and finish() sets the final level. The same seed and voicing give the same clap.
 */
#include "processor/library/synth/Clap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarvo::synth
{

namespace
{
constexpr double fadeFraction = 0.2;
constexpr double burstAttackSeconds = 0.0006;
} // namespace

Audio renderClap(const ClapVoicing& voicing, uint32_t seed)
{
    // Timing has its own generator, so changing the number of bursts leaves the noise sequence as
    // it was.
    Rng noise(seed), timing(mixSeed(seed, 7));

    std::vector<double> starts, levels;
    double at = 0.0;
    for (int b = 0; b < voicing.bursts; ++b)
    {
        starts.push_back(at);
        levels.push_back(b == voicing.bursts - 1 ? 1.0 : timing.range(0.55, 0.9));
        // At the default 11 ms spacing and 0.25 looseness a gap lands between 8.25 and 13.75 ms.
        at += voicing.spacingSeconds * (1.0 + voicing.looseness * timing.bipolar());
    }
    // With no bursts the tail starts at time zero.
    const double last = starts.empty() ? 0.0 : starts.back();

    Svf band, high, tone;
    band.set(voicing.bandHz, voicing.bandQ);
    high.set(voicing.highPassHz, 0.707);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double env = 0.0;
        for (size_t b = 0; b < starts.size(); ++b)
        {
            const double dt = t - starts[b];
            if (dt >= 0.0)
                env += levels[b] * std::min(1.0, dt / burstAttackSeconds) *
                       std::exp(-dt / voicing.burstDecaySeconds);
        }
        if (t >= last)
            env += voicing.tailLevel * std::exp(-(t - last) / voicing.tailDecaySeconds);

        const double white = noise.bipolar();
        const double shaped = high.process(band.bandOf(band.process(white)) + 0.2 * white).high;
        out[static_cast<size_t>(i)] =
            static_cast<float>(tone.process(softClip(shaped * env, voicing.drive)).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
