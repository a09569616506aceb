/*
 * Holds upcoming notes as a time-sorted array of note-on and note-off events and hands them to a
 * MIDI buffer block by block. Times are absolute sample counts on the same clock that the callers
 * pass in. addScheduled() filters triggers into add(), which inserts an on/off pair through
 * push(), and write() then removes what is due from the front. For a trigger to sound in its own
 * block, addScheduled() has to run before write() for that block.
 */
#include "processor/interchange/midi/MidiOutQueue.h"
#include "processor/engine/EngineTypes.h"
#include "processor/engine/TriggerQueue.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr int maxVelocity = 127;
} // namespace

int MidiOutQueue::noteFor(int pad, int slice) noexcept
{
    if (pad >= 0 && pad < zv::numPads)
        return firstNote + pad;
    // Slices wrap every 16, so slice 18 sends 36 + 2 = 38.
    if (pad == zv::breakPad && slice >= 0)
        return firstNote + slice % numNotes;
    return -1;
}

bool MidiOutQueue::push(const Event& e) noexcept
{
    if (count >= capacity)
        return false;
    // After every event of an earlier time, and for one time note-offs before note-ons.
    int i = count;
    // Insertion from the back: later events move up one place until the slot for e is found.
    while (i > 0)
    {
        const auto& prev = events[static_cast<std::size_t>(i - 1)];
        if (prev.time < e.time || (prev.time == e.time && (prev.velocity == 0 || e.velocity != 0)))
            break;
        events[static_cast<std::size_t>(i)] = prev;
        --i;
    }
    events[static_cast<std::size_t>(i)] = e;
    ++count;
    return true;
}

void MidiOutQueue::add(std::int64_t time, int note, float velocity, std::int64_t length) noexcept
{
    // Also stops the -1 that noteFor() returns for a trigger without a note.
    if (note < 0 || note > maxVelocity)
        return;
    // Room for both events is checked first, so a note-on never enters without its note-off.
    if (count + 2 > capacity)
    {
        ++droppedNotes;
        return;
    }
    const auto n = static_cast<std::uint8_t>(note);
    // A note of the same key still sounding at this time ends here, so notes
    // never overlap and every note-on keeps exactly one note-off. The key
    // sounds when its next event after this time is a note-off.
    for (int i = 0; i < count; ++i)
    {
        const auto& e = events[static_cast<std::size_t>(i)];
        if (e.note != n || e.time <= time)
            continue;
        // With a note held from 0 to 100 and a new one at 60, the note-off moves from 100 to 60.
        if (e.velocity == 0)
        {
            std::move(events.begin() + i + 1, events.begin() + count, events.begin() + i);
            --count;
            push({time, n, 0});
        }
        break;
    }
    // At least 1, because velocity 0 marks a note-off here.
    const int v = std::clamp(static_cast<int>(std::lround(velocity * maxVelocity)), 1, maxVelocity);
    push({time, n, static_cast<std::uint8_t>(v)});
    // One sample at least: at an equal time the note-off would sort before its own note-on.
    push({time + std::max<std::int64_t>(1, length), n, 0});
}

void MidiOutQueue::addScheduled(const zv::TriggerQueue& triggers, std::int64_t clock, int n,
                                std::int64_t stepLength) noexcept
{
    for (int i = 0; i < triggers.size(); ++i)
    {
        const auto& t = triggers[i];
        if (t.time >= clock + n)
            break;
        if (t.time < clock || t.kind != zv::TriggerKind::start || t.live || t.repeat || t.lateStart)
            continue;
        add(t.time, noteFor(t.pad, t.slice), t.velocity, stepLength);
    }
}

void MidiOutQueue::write(juce::MidiBuffer& midi, std::int64_t clock, int n) noexcept
{
    int taken = 0;
    while (taken < count && events[static_cast<std::size_t>(taken)].time < clock + n)
    {
        const auto& e = events[static_cast<std::size_t>(taken)];
        // An event from before this block goes out at its first sample.
        const int offset = static_cast<int>(std::clamp<std::int64_t>(e.time - clock, 0, n - 1));
        const auto message = e.velocity == 0 ? juce::MidiMessage::noteOff(channel, e.note)
                                             : juce::MidiMessage::noteOn(channel, e.note, e.velocity);
        midi.addEvent(message, offset);
        ++taken;
    }
    std::move(events.begin() + taken, events.begin() + count, events.begin());
    count -= taken;
}

void MidiOutQueue::clear() noexcept
{
    count = 0;
}

} // namespace zarvo
