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

Audio renderClap(const ClapSpec& spec, uint32_t seed)
{
    Rng noise(seed), timing(mixSeed(seed, 7));

    std::vector<double> starts, levels;
    double at = 0.0;
    for (int b = 0; b < spec.bursts; ++b)
    {
        starts.push_back(at);
        levels.push_back(b == spec.bursts - 1 ? 1.0 : timing.range(0.55, 0.9));
        at += spec.spacingSeconds * (1.0 + spec.looseness * timing.bipolar());
    }
    const double last = starts.empty() ? 0.0 : starts.back();

    Svf band, high, tone;
    band.set(spec.bandHz, spec.bandQ);
    high.set(spec.highPassHz, 0.707);
    tone.set(spec.brightHz, 0.707);

    const int frames = framesFor(spec.lengthSeconds);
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
                       std::exp(-dt / spec.burstDecaySeconds);
        }
        if (t >= last)
            env += spec.tailLevel * std::exp(-(t - last) / spec.tailDecaySeconds);

        const double white = noise.bipolar();
        const double shaped = high.process(band.bandOf(band.process(white)) + 0.2 * white).high;
        out[static_cast<size_t>(i)] =
            static_cast<float>(tone.process(softClip(shaped * env, spec.drive)).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
