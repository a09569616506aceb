/*
 * Sets up a bank of square oscillators with random phases, then renders frame by frame: bank and
 * noise are mixed, filtered and shaped by the envelope, and optional bell sines join before the
 * clipper and the last low-pass. The setup and the noise use separate generators, so adding
 * partials does not alter the noise. The lists increments and phases run in parallel and must grow
 * together.
 */
#include "processor/library/synth/Metal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zarvo::synth
{

namespace
{
// The six square oscillators of the classic analogue hat, in hertz.
constexpr std::array<double, 6> hatOscillatorsHz{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
constexpr double extraLowHz = 280.0;
constexpr double extraHighHz = 1400.0;
constexpr std::array<double, 4> bellRatios{1.0, 2.32, 3.76, 5.1};
constexpr std::array<double, 4> bellLevels{1.0, 0.6, 0.4, 0.25};
constexpr std::array<double, 4> bellDecays{0.9, 0.6, 0.4, 0.25};
constexpr double fadeFraction = 0.25;
constexpr double twoPi = 6.283185307179586;
} // namespace

Audio renderMetal(const MetalVoicing& voicing, uint32_t seed)
{
    Rng rng(seed), noise(mixSeed(seed, 3));

    std::vector<double> increments, phases;
    for (const double hz : hatOscillatorsHz)
    {
        // Both draws happen even at zero detune, so changing detune leaves the starting phases as
        // they were.
        increments.push_back(hz * voicing.scale * (1.0 + voicing.detune * rng.bipolar()) / rate);
        phases.push_back(rng.uniform());
    }
    for (int p = 0; p < voicing.extraPartials; ++p)
    {
        increments.push_back(rng.range(extraLowHz, extraHighHz) * voicing.scale / rate);
        phases.push_back(rng.uniform());
    }
    // Unrelated oscillators add up by power, so dividing by the square root of their number keeps
    // the loudness steady: 6 squares get about 0.41, 16 get 0.25.
    const double bankGain = 1.0 / std::sqrt(static_cast<double>(increments.size()));

    Svf band, high, tone;
    band.set(voicing.bandHz, voicing.bandQ);
    high.set(voicing.highPassHz, 0.707);
    tone.set(voicing.brightHz, 0.707);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        double bank = 0.0;
        // squareBlep() also moves the stored phase on to the next frame.
        for (size_t o = 0; o < increments.size(); ++o)
            bank += squareBlep(phases[o], increments[o]);

        const double source = bank * bankGain + voicing.noise * 2.0 * noise.bipolar();
        const double metal = high.process(band.bandOf(band.process(source))).high;

        const double env = std::min(1.0, t / voicing.attackSeconds) *
                           ((1.0 - voicing.tailLevel) * std::exp(-t / voicing.decaySeconds) +
                            voicing.tailLevel * std::exp(-t / voicing.tailDecaySeconds));
        double x = metal * env;

        // The bell skips the band-pass, the high-pass and the decay above, so it can ring on after
        // the bank has faded.
        if (voicing.bell > 0.0)
            for (size_t b = 0; b < bellRatios.size(); ++b)
                x += voicing.bell * bellLevels[b] * std::sin(twoPi * voicing.bellHz * bellRatios[b] * t) *
                     std::exp(-t / bellDecays[b]) * std::min(1.0, t / voicing.attackSeconds);

        out[static_cast<size_t>(i)] = static_cast<float>(tone.process(softClip(x, voicing.drive)).low);
    }

    finish(out, standardPeakDb, voicing.lengthSeconds * fadeFraction);
    return out;
}

} // namespace zarvo::synth
