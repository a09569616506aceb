/*
 * Renders one sine whose phase is pushed by a second sine, then clips and normalises it. Both
 * phases come from sweptPhase() with the same time constant, so the modulator keeps its ratio to
 * the carrier through the pitch drop.
 */
#include "processor/library/synth/FmBell.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double dropSeconds = 0.01;
constexpr double attackSeconds = 0.0005;
constexpr double fadeFraction = 0.25;
} // namespace

Audio renderFmBell(const FmBellVoicing& voicing, uint32_t seed)
{
    Rng rng(seed);
    // The seed shifts the modulator by at most 0.2 percent, which can make the overtones beat
    // slightly.
    const double detune = 1.0 + 0.002 * rng.bipolar();
    const double start = voicing.carrierHz * (1.0 + voicing.pitchDrop);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double carrier = sweptPhase(t, start, voicing.carrierHz, dropSeconds);
        const double modulator =
            sweptPhase(t, start * voicing.ratio * detune, voicing.carrierHz * voicing.ratio * detune, dropSeconds);
        // As the index nears zero the modulation vanishes and a plain sine remains.
        const double index = voicing.index * std::exp(-t / voicing.indexDecaySeconds);
        const double x = std::sin(carrier + index * std::sin(modulator)) * std::exp(-t / voicing.decaySeconds) *
                         std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x, voicing.drive));
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
