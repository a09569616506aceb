#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <juce_audio_basics/juce_audio_basics.h>

namespace zv
{
class TriggerQueue;
}

namespace zarvo
{

// The hits the instrument plays, sent to the host's MIDI output as notes on
// channel 10. Everything but the switch belongs to the audio thread, which
// both fills and empties the queue, so it is a plain fixed array: nothing is
// allocated, nothing locks. A hit that finds the queue full is not sent.
class MidiOutQueue
{
public:
    static constexpr int capacity = 1024;
    static constexpr int channel = 10;
    static constexpr int firstNote = 36; // pad 1; pads and break slices use 36-51
    static constexpr int numNotes = 16;

    // Editor writes, audio thread reads.
    std::atomic<bool> enabled{false};

    // Audio thread: a note-on at clock time `time` with its note-off `length`
    // samples later. A note still sounding is ended just before it starts again.
    void add(std::int64_t time, int note, float velocity, std::int64_t length) noexcept;
    // Audio thread: adds the pending sequencer steps and break slices of the
    // block [clock, clock + n) from the trigger queue (not live starts, repeats
    // or late reversed starts: the first two are sent where they are asked for,
    // repeats are derived sound, not played notes).
    void addScheduled(const zv::TriggerQueue& triggers, std::int64_t clock, int n,
                      std::int64_t stepLength) noexcept;
    // Audio thread: writes the notes and note-offs due in [clock, clock + n)
    // to midi, sample-accurately and in time order, and keeps the later ones.
    void write(juce::MidiBuffer& midi, std::int64_t clock, int n) noexcept;
    // Audio thread or before playing: forgets every pending event.
    void clear() noexcept;

    int pending() const noexcept { return count; }
    // Notes not sent because the queue was full, since construction.
    int dropped() const noexcept { return droppedNotes; }

    // The note a trigger sends: its pad's note, or for a break slice the note
    // of its place in the bar; -1 for anything else.
    static int noteFor(int pad, int slice) noexcept;

private:
    struct Event
    {
        std::int64_t time = 0;
        std::uint8_t note = 0;
        std::uint8_t velocity = 0; // 0: a note-off
    };
    bool push(const Event& e) noexcept;

    std::array<Event, capacity> events{}; // sorted by time, note-offs first among equals
    int count = 0;
    int droppedNotes = 0;
};

} // namespace zarvo
