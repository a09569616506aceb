/*
 * Fills a one-period delay line with smoothed noise and reads it round and round, each pass losing
 * some level and treble, which turns the noise into a decaying tone. A body resonance is added to
 * the output only and does not feed back into the line.
 */
#include "processor/library/synth/Pluck.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarvo::synth
{

namespace
{
constexpr double sixtyDecibels = 6.907755278982137; // ln(1000)
constexpr double fadeFraction = 0.25;
} // namespace

Audio renderPluck(const PluckVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    // Whole samples only: 440 Hz gives 109.09, rounded to 109. At least 2 cells keep next
    // different from at.
    const int period = std::max(2, static_cast<int>(std::lround(rate / voicing.pitchHz)));
    std::vector<double> line(static_cast<size_t>(period));

    // The pluck: noise smoothed more the darker the sound.
    const double smooth = 0.9 - 0.8 * std::clamp(voicing.brightness, 0.0, 1.0);
    double held = 0.0;
    for (auto& v : line)
    {
        held = smooth * held + (1.0 - smooth) * noise.bipolar();
        v = held;
    }

    // Applied once per period, this alone adds up to a fall to 1/1000 after decaySeconds.
    const double loss = std::exp(-sixtyDecibels * period / (rate * voicing.decaySeconds));
    // Brightness 0 averages neighbours equally; 1 mixes in only a tenth, so treble lasts longer.
    const double blend = 0.5 - 0.4 * std::clamp(voicing.brightness, 0.0, 1.0);
    Svf bodyBand;
    bodyBand.set(voicing.pitchHz * 2.0, 2.0);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    size_t at = 0;
    for (int i = 0; i < frames; ++i)
    {
        const size_t next = (at + 1) % line.size();
        const double y = line[at];
        line[at] = loss * ((1.0 - blend) * y + blend * line[next]);
        at = next;
        const double x = y + voicing.body * bodyBand.bandOf(bodyBand.process(y));
        out[static_cast<size_t>(i)] = static_cast<float>(x);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
