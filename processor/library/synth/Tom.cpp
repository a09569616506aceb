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

Audio renderTom(const TomSpec& spec, uint32_t seed)
{
    Rng noise(seed);
    Svf stickBand, slapBand, tone;
    stickBand.set(spec.stickHz, 0.9);
    slapBand.set(slapHz, 1.4);
    tone.set(spec.brightHz, 0.707);

    const double start = spec.pitchHz * spec.startRatio;
    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double phase = sweptPhase(t, start, spec.pitchHz, spec.sweepSeconds);
        double x = std::sin(phase) * std::exp(-t / spec.decaySeconds);
        x += spec.overtone * std::sin(phase * overtoneRatio + 0.3) *
             std::exp(-t / (spec.decaySeconds * overtoneDecayShare));
        const double white = noise.bipolar();
        x += spec.stick * stickBand.bandOf(stickBand.process(white)) * std::exp(-t / stickSeconds);
        x += spec.slap * slapBand.bandOf(slapBand.process(white)) * std::exp(-t / slapSeconds);
        x *= std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, spec.drive)).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
