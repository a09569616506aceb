#include "processor/library/synth/Shaker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr std::array<double, 6> zilRatios{1.0, 1.23, 1.41, 1.67, 1.92, 2.2};
constexpr double fadeFraction = 0.25;
constexpr double twoPi = 6.283185307179586;
constexpr double laterGrainLevel = 0.7;
} // namespace

Audio renderShaker(const ShakerSpec& spec, uint32_t seed)
{
    Rng noise(seed), rng(mixSeed(seed, 5));
    std::array<double, zilRatios.size()> zilHz{};
    for (size_t z = 0; z < zilRatios.size(); ++z)
        zilHz[z] = spec.jingleHz * zilRatios[z] * (1.0 + 0.01 * rng.bipolar());

    Svf band, high, tone;
    band.set(spec.bandHz, spec.bandQ);
    high.set(spec.highPassHz, 0.707);
    tone.set(spec.brightHz, 0.707);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double env = 0.0, ring = 0.0;
        for (int g = 0; g < spec.grains; ++g)
        {
            const double dt = t - g * spec.grainGapSeconds;
            if (dt < 0.0)
                continue;
            const double level = g == 0 ? 1.0 : laterGrainLevel;
            const double rise = std::min(1.0, dt / spec.riseSeconds);
            env += level * rise * rise * std::exp(-std::max(0.0, dt - spec.riseSeconds) / spec.decaySeconds);
            ring += level * std::exp(-dt / spec.jingleDecaySeconds) * std::min(1.0, dt / 0.0005);
        }

        const double white = noise.bipolar();
        double x = high.process(band.bandOf(band.process(white))).high * env;
        if (spec.jingles > 0.0)
        {
            double zils = 0.0;
            for (const double hz : zilHz)
                zils += std::sin(twoPi * hz * t);
            x += spec.jingles * ring * zils / static_cast<double>(zilHz.size()) * (0.6 + 0.4 * white);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(x).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
