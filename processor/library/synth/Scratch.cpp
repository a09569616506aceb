/*
 * Renders a one-second voice first, then reads it back at a changing speed, as a hand would move a
 * record. The read position is counted in voice frames, so a speed of 1 plays at the original
 * pitch and a negative one plays backwards. The same speed also sets the low-pass cutoff and the
 * gain, which ties brightness and loudness to the movement.
 */
#include "processor/library/synth/Scratch.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double recordSeconds = 1.0;
constexpr double pi = 3.14159265358979323846;
constexpr double fadeSeconds = 0.01;

// The sound pressed on the record: a buzzing voice with two formants and some surface noise.
Audio recordedVoice(const ScratchVoicing& voicing, uint32_t seed)
{
    Rng noise(seed);
    Svf first, second;
    first.set(voicing.formantHz, 4.0);
    second.set(voicing.formantHz * 1.9, 5.0);
    double phase = 0.0;
    Audio voice(static_cast<size_t>(framesFor(recordSeconds)));
    for (size_t i = 0; i < voice.size(); ++i)
    {
        const double t = timeOf(static_cast<int>(i));
        // The vibrato is 3 per cent, five times a second: 140 Hz moves between 135.8 and 144.2 Hz.
        const double vibrato = 1.0 + 0.03 * std::sin(2.0 * pi * 5.0 * t);
        const double saw = sawBlep(phase, voicing.voiceHz * vibrato / rate) + 0.3 * noise.bipolar();
        voice[i] = static_cast<float>(first.bandOf(first.process(saw)) +
                                      0.6 * second.bandOf(second.process(saw)) + voicing.hiss * noise.bipolar());
    }
    return voice;
}
} // namespace

Audio renderScratch(const ScratchVoicing& voicing, uint32_t seed)
{
    const auto voice = recordedVoice(voicing, seed);
    // Interpolation reads voice[at + 1], so the position may go no further than the last frame but
    // one.
    const auto last = static_cast<double>(voice.size() - 2);

    const int frames = framesFor(voicing.lengthSeconds);
    Audio out(static_cast<size_t>(frames), 0.0f);
    double position = 0.25 * last;
    Svf tone;
    for (int i = 0; i < frames; ++i)
    {
        const double t = timeOf(i);
        const double stroke = t / voicing.strokeSeconds;
        // The default 4 strokes of 0.11 s end at 0.44 s; the rest of the 0.55 s keeps the zeros
        // that out was filled with.
        if (stroke >= voicing.strokes)
            break;
        // Each stroke is half a sine of hand speed, alternating in direction.
        const double speed = voicing.handSpeed * std::sin(pi * std::fmod(stroke, 1.0)) *
                             (static_cast<int>(stroke) % 2 == 0 ? 1.0 : -1.0);
        position = std::clamp(position + speed, 0.0, last);
        const auto at = static_cast<size_t>(position);
        const double frac = position - static_cast<double>(at);
        const double x = voice[at] + frac * (voice[at + 1] - voice[at]);
        // The cutoff runs from 400 Hz at rest to 8400 Hz at the default peak speed of 1.6.
        tone.set(400.0 + 5000.0 * std::abs(speed), 0.707);
        // The fader opens with the hand's movement.
        out[static_cast<size_t>(i)] =
            static_cast<float>(tone.process(x).low * std::min(1.0, std::abs(speed) * 1.5));
    }

    finish(out, standardPeakDb, fadeSeconds);
    return out;
}

} // namespace zarvo::synth
