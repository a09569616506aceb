/*
 * Adds one or two strokes into a shared buffer, then low-passes and finishes the sum. A flam is a
 * quieter, duller grace stroke at frame 0, with the main stroke graceFrames later. Each stroke
 * sets up its own filters and its own noise from its seed, so the two do not affect each other
 * until they are summed.
 */
#include "processor/library/synth/Snare.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double pitchDropSeconds = 0.012;
constexpr double snapSeconds = 0.0025;
constexpr double snapHz = 7000.0;
constexpr double noiseAttackSeconds = 0.0012;
constexpr double roomHz = 1500.0;
constexpr double roomSeconds = 0.12;
constexpr double graceGain = 0.45;
constexpr double graceBrightness = 0.6;
constexpr double fadeFraction = 0.2;

// One stroke, added into out from frame offset on.
void addStroke(Audio& out, const SnareVoicing& voicing, int offset, double gain, double brightness, uint32_t seed)
{
    Rng noise(seed);
    Svf wires, hiss, snapBand, roomBand;
    wires.set(voicing.noiseHz * brightness, voicing.noiseQ);
    hiss.set(voicing.highPassHz, 0.707);
    snapBand.set(snapHz * brightness, 0.8);
    roomBand.set(roomHz, 0.6);

    // By default the two modes start at 190 * 1.3 = 247 Hz and 326.8 * 1.3 = 424.84 Hz, and settle
    // at 190 and 326.8 Hz.
    const double start = voicing.toneHz * (1.0 + voicing.pitchDrop);
    const double start2 = voicing.toneHz * voicing.toneRatio * (1.0 + voicing.pitchDrop);

    for (int i = 0; offset + i < static_cast<int>(out.size()); ++i)
    {
        const double t = timeOf(i);
        const double head = std::exp(-t / voicing.toneDecaySeconds);
        double x = voicing.toneLevel * head *
                   (0.65 * std::sin(sweptPhase(t, start, voicing.toneHz, pitchDropSeconds)) +
                    0.35 * std::sin(sweptPhase(t, start2, voicing.toneHz * voicing.toneRatio, pitchDropSeconds)));

        const double white = noise.bipolar();
        // Some raw noise is mixed in beside the wires' band, then the high-pass clears the low end
        // of both.
        const double shaped = hiss.process(wires.bandOf(wires.process(white)) + 0.35 * white).high;
        const double noiseEnv = std::min(1.0, t / noiseAttackSeconds) * std::exp(-t / voicing.noiseDecaySeconds);
        x += voicing.noiseLevel * shaped * noiseEnv;
        x += voicing.snap * brightness * snapBand.bandOf(snapBand.process(white)) * std::exp(-t / snapSeconds);
        x += voicing.room * roomBand.bandOf(roomBand.process(white)) * std::exp(-t / roomSeconds) *
             std::min(1.0, t / 0.01);

        // Adding lets the main stroke land on the grace stroke's tail. The gain comes after
        // softClip, so a grace stroke gets the same drive as the main one and only then is turned
        // down.
        out[static_cast<size_t>(offset + i)] += static_cast<float>(gain * softClip(x, voicing.drive));
    }
}
} // namespace

Audio renderSnare(const SnareVoicing& voicing, uint32_t seed)
{
    const int graceFrames = voicing.flamSeconds > 0.0 ? framesFor(voicing.flamSeconds) : 0;
    // The buffer grows by the flam so that the main stroke keeps its full lengthSeconds.
    Audio out(static_cast<size_t>(framesFor(voicing.lengthSeconds) + graceFrames), 0.0f);

    if (graceFrames > 0)
        addStroke(out, voicing, 0, graceGain, graceBrightness, mixSeed(seed, 1));
    addStroke(out, voicing, graceFrames, 1.0, 1.0, seed);

    Svf tone;
    tone.set(voicing.brightHz, 0.707);
    for (auto& v : out)
        v = static_cast<float>(tone.process(v).low);

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
