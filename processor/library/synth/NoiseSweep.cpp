/*
 * Glides a band-pass over noise and a low-passed saw beside it, both steered by the frame's
 * position in the sound, then applies the level curve and the clipper.
 */
#include "processor/library/synth/NoiseSweep.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double endFadeSeconds = 0.02;
constexpr double startRampSeconds = 0.01;
} // namespace

Audio renderNoiseSweep(const NoiseSweepVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    Svf band, toneFilter;
    double sawPhase = 0.0;

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double position = static_cast<double>(i) / frames;
        // Equal times cover equal musical intervals, so a sweep from 300 to 9000 Hz passes about
        // 1643 Hz halfway. Both ends must be above zero.
        const double hz = voicing.fromHz * std::pow(voicing.toHz / voicing.fromHz, position);
        band.set(hz, voicing.q);
        const double toneHz = voicing.toneFromHz * std::pow(voicing.toneToHz / voicing.toneFromHz, position);
        toneFilter.set(hz * 1.5, 0.707);

        const double level =
            voicing.rising ? std::pow(position, voicing.curve) : std::pow(1.0 - position, voicing.curve);
        const double saw = toneFilter.process(sawBlep(sawPhase, toneHz / rate)).low;
        double x = band.bandOf(band.process(noise.bipolar())) + voicing.tone * saw;
        x *= std::min(1.0, timeOf(i) / startRampSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(softClip(x * level, voicing.drive));
    }

    // The fade is short and fixed, so a rising sweep keeps its loud end.
    finish(out, standardPeakDb, endFadeSeconds);
    return out;
}

} // namespace zarvo::synth
