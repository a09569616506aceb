/*
 * Draws a tremolo rate and a start phase for each partial, then sums the partials and high-passed
 * noise frame by frame under one rising envelope. rates and offsets hold one entry for each entry
 * of voicing.ratios, and the synthesis loop relies on that shared index. The fade at the end
 * scales with the length of the sound.
 */
#include "processor/library/synth/Shimmer.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double airHz = 9000.0;
constexpr double fadeFraction = 0.45;
} // namespace

Audio renderShimmer(const ShimmerVoicing& voicing, uint32_t seed)
{
    Rng rng(seed), noise(mixSeed(seed, 13));
    std::vector<double> rates, offsets;
    for (size_t p = 0; p < voicing.ratios.size(); ++p)
    {
        // The default 6 Hz spreads to between 3.6 and 8.4 Hz, so the partials drift apart instead
        // of pulsing together.
        rates.push_back(voicing.tremoloHz * rng.range(0.6, 1.4));
        offsets.push_back(twoPi * rng.uniform());
    }
    Svf air;
    air.set(airHz, 0.7);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double x = 0.0;
        for (size_t p = 0; p < voicing.ratios.size(); ++p)
        {
            const double tremolo = 0.6 + 0.4 * std::sin(twoPi * rates[p] * t + offsets[p]);
            // Level falls with the place in the list, not with frequency: the third ratio gets a
            // third of the first one's level.
            x +=
                tremolo * std::sin(twoPi * voicing.rootHz * voicing.ratios[p] * t) / (1.0 + static_cast<double>(p));
        }
        x += voicing.air * air.process(noise.bipolar()).high;
        const double rise = std::min(1.0, t / voicing.riseSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(x * rise * rise);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
