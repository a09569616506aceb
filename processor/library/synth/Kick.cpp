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

Audio renderKick(const KickSpec& spec, uint32_t seed)
{
    Rng noise(seed);
    Svf clickBand, roomTone, tone;
    clickBand.set(spec.clickHz, clickQ);
    roomTone.set(roomHz, 0.7);
    tone.set(spec.brightHz, 0.707);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));

    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double phase = sweptPhase(t, spec.startHz, spec.pitchHz, spec.sweepSeconds);
        const double body =
            t < spec.holdSeconds ? 1.0 : std::exp(-(t - spec.holdSeconds) / spec.decaySeconds);
        const double attack = std::min(1.0, t / attackSeconds);

        double x = std::sin(phase) * body;
        x += spec.knock * std::sin(2.0 * phase) * std::exp(-t / knockSeconds);

        const double white = noise.bipolar();
        x += spec.click * clickBand.bandOf(clickBand.process(white)) * std::exp(-t / spec.clickSeconds);
        x += spec.room * roomTone.bandOf(roomTone.process(white)) * std::exp(-t / roomSeconds);

        x = softClip(x * attack, spec.drive);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(x).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
