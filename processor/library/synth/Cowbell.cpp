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

Audio renderCowbell(const CowbellSpec& spec, uint32_t seed)
{
    Rng rng(seed);
    double lowPhase = rng.uniform(), highPhase = rng.uniform();
    Svf band, body;
    band.set(spec.bandHz, spec.bandQ);
    body.set(spec.lowHz * 1.2, 0.9);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double source =
            0.5 * (squareBlep(lowPhase, spec.lowHz / rate) + squareBlep(highPhase, spec.highHz / rate));
        const auto filtered = band.process(source);
        const double x = band.bandOf(filtered) + 0.4 * body.bandOf(body.process(source));
        const double env =
            std::min(1.0, t / attackSeconds) * (firstStageShare * std::exp(-t / firstStageSeconds) +
                                                (1.0 - firstStageShare) * std::exp(-t / spec.decaySeconds));
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x * env, spec.drive));
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
