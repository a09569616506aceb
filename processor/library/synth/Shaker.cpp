/*
 * Builds each frame from two envelopes, one for band-passed and high-passed noise and one for a
 * set of sine jingles, both summed over grains that start grainGapSeconds apart. The sines run on
 * from the start of the sound, and the grains only reshape their level. The noise has its own
 * generator, so detuning the jingles does not alter it.
 */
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

Audio renderShaker(const ShakerVoicing& voicing, uint32_t seed)
{
    Rng noise(seed), rng(mixSeed(seed, 5));
    std::array<double, zilRatios.size()> zilHz{};
    for (size_t z = 0; z < zilRatios.size(); ++z)
        zilHz[z] = voicing.jingleHz * zilRatios[z] * (1.0 + 0.01 * rng.bipolar());

    Svf band, high, tone;
    band.set(voicing.bandHz, voicing.bandQ);
    high.set(voicing.highPassHz, 0.707);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double env = 0.0, ring = 0.0;
        for (int g = 0; g < voicing.grains; ++g)
        {
            // A grain adds nothing before its start. With the defaults and two grains, at t =
            // 0.0675 s the second has dt = 0.0075 s and rise 0.5, so it adds 0.7 * 0.25 = 0.175 to
            // env.
            const double dt = t - g * voicing.grainGapSeconds;
            if (dt < 0.0)
                continue;
            const double level = g == 0 ? 1.0 : laterGrainLevel;
            const double rise = std::min(1.0, dt / voicing.riseSeconds);
            env += level * rise * rise * std::exp(-std::max(0.0, dt - voicing.riseSeconds) / voicing.decaySeconds);
            // A later grain can begin while the sines are far from zero, so its ring ramps up over
            // half a millisecond instead of stepping.
            ring += level * std::exp(-dt / voicing.jingleDecaySeconds) * std::min(1.0, dt / 0.0005);
        }

        const double white = noise.bipolar();
        double x = high.process(band.bandOf(band.process(white))).high * env;
        if (voicing.jingles > 0.0)
        {
            double zils = 0.0;
            for (const double hz : zilHz)
                zils += std::sin(twoPi * hz * t);
            x += voicing.jingles * ring * zils / static_cast<double>(zilHz.size()) * (0.6 + 0.4 * white);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(x).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
