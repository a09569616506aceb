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
constexpr double maxModeFraction = 0.45;
} // namespace

Audio renderModal(const ModalSpec& spec, uint32_t seed)
{
    Rng noise(seed);

    Svf strikeBand, tone;
    strikeBand.set(spec.strikeHz, 0.8);
    tone.set(spec.brightHz, 0.707);

    const int frames = framesFor(spec.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double phase = sweptPhase(t, spec.baseHz * spec.glideRatio, spec.baseHz, spec.glideSeconds);
        double x = 0.0;
        for (const auto& mode : spec.modes)
        {
            // Modes above the rate's limit would fold back as noise.
            if (mode.ratio * spec.baseHz * std::max(1.0, spec.glideRatio) >= maxModeFraction * rate)
                continue;
            x += mode.level * std::sin(phase * mode.ratio) * std::exp(-t / mode.decaySeconds);
        }
        if (spec.tremoloDepth > 0.0)
            x *= 1.0 - spec.tremoloDepth * 0.5 * (1.0 - std::cos(twoPi * spec.tremoloHz * t));
        x += spec.strike * strikeBand.bandOf(strikeBand.process(noise.bipolar())) *
             std::exp(-t / spec.strikeSeconds);
        x *= std::min(1.0, t / attackSeconds);
        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, spec.drive)).low);
    }

    finish(out, standardPeakDb, spec.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
