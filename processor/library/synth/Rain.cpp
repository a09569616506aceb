/*
 * Renders rain in two passes over one buffer: the first adds short decaying sine pings at random
 * places, the second lays filtered noise under them, fades the start in and limits the sum. Drops
 * and noise draw from separate generators, so a change in the number of drops leaves the noise
 * sequence as it was. The second pass reads and overwrites each frame, so the drops must all be in
 * place before it runs.
 */
#include "processor/library/synth/Rain.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double dropSeconds = 0.03;
constexpr double edgeSeconds = 0.25;
constexpr double fadeSeconds = 0.3;
} // namespace

Audio renderRain(const RainVoicing& voicing, uint32_t seed)
{
    Rng rng(seed), noise(mixSeed(seed, 9));
    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames), 0.0f);

    const auto drops = static_cast<int>(voicing.dropsPerSecond * voicing.lengthSeconds);
    const int dropFrames = framesFor(dropSeconds);
    for (int d = 0; d < drops; ++d)
    {
        // The last possible start still leaves room for a whole drop, so in a clip longer than
        // dropSeconds the inner loop needs no bounds check.
        const auto start = static_cast<int>(rng.uniform() * (frames - dropFrames));
        const double hz = rng.range(voicing.lowHz, voicing.highHz);
        const double level = rng.range(0.2, 1.0);
        const double decay = rng.range(0.003, 0.009);
        for (int i = 0; i < dropFrames; ++i)
        {
            const double t = timeOf(i);
            const double x = level * std::sin(sweptPhase(t, hz * 0.7, hz, 0.006)) * std::exp(-t / decay);
            out[static_cast<size_t>(start + i)] += static_cast<float>(x);
        }
    }

    Svf bed;
    bed.set(voicing.bedHz, 0.5);
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double edge = std::min(1.0, t / edgeSeconds);
        const double x = out[static_cast<size_t>(i)] + voicing.bed * bed.bandOf(bed.process(noise.bipolar()));
        // Drops can pile up on one frame; tanh keeps their sum within -1 to 1.
        out[static_cast<size_t>(i)] = static_cast<float>(std::tanh(x * edge));
    }

    finish(out, standardPeakDb, fadeSeconds);
    return out;
}

} // namespace zarvo::synth
