/*
 * Mixes two band-limited squares, filters the mix twice in parallel, shapes the sum with a
 * two-stage decay and soft-clips it. The seed only picks the oscillators' starting phases, so
 * different seeds change how the squares line up, not their pitch.
 */
#include "processor/library/synth/Cowbell.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double firstStageSeconds = 0.012;
constexpr double firstStageShare = 0.6;
constexpr double attackSeconds = 0.0005;
constexpr double fadeFraction = 0.2;
} // namespace

Audio renderCowbell(const CowbellVoicing& voicing, uint32_t seed)
{
    Rng rng(seed);
    double lowPhase = rng.uniform(), highPhase = rng.uniform();
    Svf band, body;
    band.set(voicing.bandHz, voicing.bandQ);
    body.set(voicing.lowHz * 1.2, 0.9);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double source =
            0.5 * (squareBlep(lowPhase, voicing.lowHz / rate) + squareBlep(highPhase, voicing.highHz / rate));
        // process() advances the filter's state, so it runs once per frame; bandOf() only scales
        // the result.
        const auto filtered = band.process(source);
        const double x = band.bandOf(filtered) + 0.4 * body.bandOf(body.process(source));
        // The shares 0.6 and 0.4 add up to 1, so the envelope cannot exceed full level.
        const double env =
            std::min(1.0, t / attackSeconds) * (firstStageShare * std::exp(-t / firstStageSeconds) +
                                                (1.0 - firstStageShare) * std::exp(-t / voicing.decaySeconds));
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x * env, voicing.drive));
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
