#include "processor/engine/Engine.h"

namespace zv
{

namespace
{
constexpr double noteReleaseSeconds = 0.030;
constexpr double silenceReleaseSeconds = 0.010;
} // namespace

void Engine::queueNoteRelease(std::int64_t time, int note) noexcept
{
    Trigger t;
    t.time = time;
    t.kind = TriggerKind::noteRelease;
    t.note = note;
    if (!queue.push(t))
        releaseNote(note);
}

void Engine::queueSilence(std::int64_t time) noexcept
{
    Trigger t;
    t.time = time;
    t.kind = TriggerKind::silence;
    if (!queue.push(t))
        silence();
}

void Engine::releaseNote(int note) noexcept
{
    // Only chromatic notes carry a note number: pads always ring out.
    for (auto& v : voices)
        if (v.active && v.pad < numPads && v.note == note)
            releaseVoice(v, noteReleaseSeconds);
}

void Engine::silence() noexcept
{
    releaseAllVoices(silenceReleaseSeconds);
    // Repeats, steps and late reversed starts would otherwise go on sounding
    // for as long as they were scheduled ahead. Starts a player asked for
    // after the silence (queued behind it) stay.
    queue.dropScheduledStarts();
}

} // namespace zv
