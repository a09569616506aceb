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
void addStroke(Audio& out, const SnareSpec& spec, int offset, double gain, double brightness, uint32_t seed)
{
    Rng noise(seed);
    Svf wires, hiss, snapBand, roomBand;
    wires.set(spec.noiseHz * brightness, spec.noiseQ);
    hiss.set(spec.highPassHz, 0.707);
    snapBand.set(snapHz * brightness, 0.8);
    roomBand.set(roomHz, 0.6);

    const double start = spec.toneHz * (1.0 + spec.pitchDrop);
    const double start2 = spec.toneHz * spec.toneRatio * (1.0 + spec.pitchDrop);

    for (int i = 0; offset + i < static_cast<int>(out.size()); ++i)
    {
        const double t = timeOf(i);
        const double head = std::exp(-t / spec.toneDecaySeconds);
        double x = spec.toneLevel * head *
                   (0.65 * std::sin(sweptPhase(t, start, spec.toneHz, pitchDropSeconds)) +
                    0.35 * std::sin(sweptPhase(t, start2, spec.toneHz * spec.toneRatio, pitchDropSeconds)));

        const double white = noise.bipolar();
        const double shaped = hiss.process(wires.bandOf(wires.process(white)) + 0.35 * white).high;
        const double noiseEnv = std::min(1.0, t / noiseAttackSeconds) * std::exp(-t / spec.noiseDecaySeconds);
        x += spec.noiseLevel * shaped * noiseEnv;
        x += spec.snap * brightness * snapBand.bandOf(snapBand.process(white)) * std::exp(-t / snapSeconds);
        x += spec.room * roomBand.bandOf(roomBand.process(white)) * std::exp(-t / roomSeconds) *
             std::min(1.0, t / 0.01);

        out[static_cast<size_t>(offset + i)] += static_cast<float>(gain * softClip(x, spec.drive));
    }
}
} // namespace

Audio renderSnare(const SnareSpec& spec, uint32_t seed)
{
    const int graceFrames = spec.flamSeconds > 0.0 ? framesFor(spec.flamSeconds) : 0;
    Audio out(static_cast<size_t>(framesFor(spec.lengthSeconds) + graceFrames), 0.0f);

    if (graceFrames > 0)
        addStroke(out, spec, 0, graceGain, graceBrightness, mixSeed(seed, 1));
    addStroke(out, spec, graceFrames, 1.0, 1.0, seed);

    Svf tone;
    tone.set(spec.brightHz, 0.707);
    for (auto& v : out)
        v = static_cast<float>(tone.process(v).low);

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
