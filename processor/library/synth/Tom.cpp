/*
 * Sums a swept sine, a second mode and two noise bursts, ramps the attack, then clips and
 * low-passes each frame. Clipping comes after the envelopes, so the loud start is driven harder
 * than the tail. One noise draw per frame feeds both bursts.
 */
#include "processor/library/synth/Tom.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double overtoneRatio = 1.59;
constexpr double overtoneDecayShare = 0.45;
constexpr double stickSeconds = 0.004;
constexpr double slapSeconds = 0.012;
constexpr double slapHz = 1800.0;
constexpr double attackSeconds = 0.0005;
constexpr double fadeFraction = 0.2;
} // namespace

Audio renderTom(const TomVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    Svf stickBand, slapBand, tone;
    stickBand.set(voicing.stickHz, 0.9);
    slapBand.set(slapHz, 1.4);
    tone.set(voicing.brightHz, 0.707);

    const double start = voicing.pitchHz * voicing.startRatio;
    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        // Both modes use this one phase, so the overtone bends with the head: by default from 180
        // to 120 Hz, and from 286.2 to 190.8 Hz for the overtone.
        const double phase = sweptPhase(t, start, voicing.pitchHz, voicing.sweepSeconds);
        double x = std::sin(phase) * std::exp(-t / voicing.decaySeconds);
        x += voicing.overtone * std::sin(phase * overtoneRatio + 0.3) *
             std::exp(-t / (voicing.decaySeconds * overtoneDecayShare));
        const double white = noise.bipolar();
        x += voicing.stick * stickBand.bandOf(stickBand.process(white)) * std::exp(-t / stickSeconds);
        x += voicing.slap * slapBand.bandOf(slapBand.process(white)) * std::exp(-t / slapSeconds);
        // The overtone starts at sin(0.3), about 0.3 of its level, and the noise can start
        // anywhere; the ramp brings the first frame to zero and so avoids a click.
        x *= std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, voicing.drive)).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
