/*
 * Sums decaying sines that share one swept phase, applies tremolo, adds a burst of filtered noise
 * for the strike, then ramps, clips and low-passes the result. Multiplying the shared phase by a
 * mode's ratio keeps the modes in tune with each other during a glide.
 */
#include "processor/library/synth/Modal.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double attackSeconds = 0.0003;
constexpr double fadeFraction = 0.2;
constexpr double twoPi = 6.283185307179586;
// This puts the limit at 21600 Hz; with the default 800 Hz base, a mode at ratio 28 is left out.
constexpr double maxModeFraction = 0.45;
} // namespace

Audio renderModal(const ModalVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);

    Svf strikeBand, tone;
    strikeBand.set(voicing.strikeHz, 0.8);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double phase = sweptPhase(t, voicing.baseHz * voicing.glideRatio, voicing.baseHz, voicing.glideSeconds);
        double x = 0.0;
        for (const auto& mode : voicing.modes)
        {
            // Modes above the rate's limit would fold back as noise.
            if (mode.ratio * voicing.baseHz * std::max(1.0, voicing.glideRatio) >= maxModeFraction * rate)
                continue;
            x += mode.level * std::sin(phase * mode.ratio) * std::exp(-t / mode.decaySeconds);
        }
        // The factor moves between 1 and 1 - tremoloDepth, starting at 1 so the hit keeps its
        // level.
        if (voicing.tremoloDepth > 0.0)
            x *= 1.0 - voicing.tremoloDepth * 0.5 * (1.0 - std::cos(twoPi * voicing.tremoloHz * t));
        x += voicing.strike * strikeBand.bandOf(strikeBand.process(noise.bipolar())) *
             std::exp(-t / voicing.strikeSeconds);
        x *= std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, voicing.drive)).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
