#pragma once
#include <cstdint>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace zarvo
{

// Short MIDI messages stamped in samples from the start of a render, handed out
// block by block. The list is sorted once and walked with a cursor, so building
// it and playing it through both stay linear in the number of events (a
// juce::MidiBuffer searches from its start on every insertion and every range).
class MidiEventList
{
public:
    // Keeps messages of at most three bytes (channel messages); sysex and meta
    // events have nothing to say to the pads and are dropped.
    void add(const juce::MidiMessage& message, std::int64_t samplePosition);
    // Orders the events by position; events that share a position keep the
    // order they were added in.
    void sort();

    bool empty() const noexcept { return events.empty(); }
    std::size_t size() const noexcept { return events.size(); }
    // The position of the latest event once sorted, 0 for an empty list.
    std::int64_t lastPosition() const noexcept;

    // Replaces out with the events in [start, start + numSamples), stamped
    // relative to start. Blocks must come in order (start never goes back):
    // the cursor only moves forward. Events before start are skipped.
    void copyBlock(std::int64_t start, int numSamples, juce::MidiBuffer& out);
    void rewind() noexcept { cursor = 0; }

private:
    struct Event
    {
        std::int64_t position = 0;
        std::uint8_t bytes[3]{};
        std::uint8_t size = 0;
    };
    std::vector<Event> events;
    std::size_t cursor = 0;
};

} // namespace zarvo
