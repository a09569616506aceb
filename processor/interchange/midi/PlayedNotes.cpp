/*
 * Collects note starts in a fixed array and later converts them from sample times to beats.
 * started() counts the starts that do not fit, so drain() has to run often enough to empty the
 * array before it fills.
 */
#include "processor/interchange/midi/PlayedNotes.h"
#include "processor/interchange/midi/MidiOutQueue.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double secondsPerMinute = 60.0;
constexpr int maxVelocity = 127;
} // namespace

void PlayedNotes::started(const zv::Trigger& t) noexcept
{
    // A trigger's own note wins over the one derived from its pad or slice.
    const int note = t.note >= 0 ? t.note : MidiOutQueue::noteFor(t.pad, t.slice);
    if (note < 0 || note > maxVelocity)
        return;
    if (count >= capacity)
    {
        ++dropped;
        return;
    }
    ring[static_cast<std::size_t>(count++)] = {t.time, note, t.velocity};
}

void PlayedNotes::drain(std::vector<DrumNote>& notes, std::int64_t origin, double sampleRate, double bpm,
                        double lengthBeats)
{
    // At 120 bpm and 48000 Hz, 24000 samples after origin is beat 1.
    const double beatsPerSample = bpm / secondsPerMinute / sampleRate;
    for (int i = 0; i < count; ++i)
    {
        const auto& e = ring[static_cast<std::size_t>(i)];
        const int velocity =
            std::clamp(static_cast<int>(std::lround(e.velocity * maxVelocity)), 1, maxVelocity);
        notes.push_back(
            {static_cast<double>(e.time - origin) * beatsPerSample, e.note, velocity, lengthBeats});
    }
    count = 0;
}

} // namespace zarvo
