/*
 * Sums a swept sine, its octave and two bands of filtered noise frame by frame, then applies the
 * attack, the clipper and a low-pass. Clipping the sum rather than the parts lets the loud body
 * squash the click and room. The seed affects only the noise.
 */
#include "processor/library/synth/Kick.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double clickQ = 0.9;
constexpr double knockSeconds = 0.04;
constexpr double roomHz = 700.0;
constexpr double roomSeconds = 0.09;
constexpr double attackSeconds = 0.0004;
constexpr double fadeFraction = 0.2;
} // namespace

Audio renderKick(const KickVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    Svf clickBand, roomTone, tone;
    clickBand.set(voicing.clickHz, clickQ);
    roomTone.set(roomHz, 0.7);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));

    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double phase = sweptPhase(t, voicing.startHz, voicing.pitchHz, voicing.sweepSeconds);
        // The hold is subtracted, so the decay starts from exactly 1 and the level does not jump.
        const double body =
            t < voicing.holdSeconds ? 1.0 : std::exp(-(t - voicing.holdSeconds) / voicing.decaySeconds);
        const double attack = std::min(1.0, t / attackSeconds);

        double x = std::sin(phase) * body;
        // Doubling the phase keeps this an octave above the body all through the sweep.
        x += voicing.knock * std::sin(2.0 * phase) * std::exp(-t / knockSeconds);

        // One draw per frame feeds both filters.
        const double white = noise.bipolar();
        x += voicing.click * clickBand.bandOf(clickBand.process(white)) * std::exp(-t / voicing.clickSeconds);
        x += voicing.room * roomTone.bandOf(roomTone.process(white)) * std::exp(-t / roomSeconds);

        x = softClip(x * attack, voicing.drive);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(x).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
