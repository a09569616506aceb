/*
 * Stores short messages in fixed three-byte slots and feeds them to a render in blocks. add()
 * appends unsorted, so sort() has to run before copyBlock() or lastPosition(), which both count on
 * rising positions.
 */
#include "processor/host/MidiEventList.h"
#include <algorithm>

namespace zarvo
{

void MidiEventList::add(const juce::MidiMessage& message, std::int64_t samplePosition)
{
    const int size = message.getRawDataSize();
    // Size alone would let some meta events through: end of track is FF 2F 00, three bytes.
    if (size < 1 || size > 3 || message.isMetaEvent() || message.isSysEx())
        return;
    Event e;
    e.position = samplePosition;
    e.size = static_cast<std::uint8_t>(size);
    std::copy_n(message.getRawData(), size, e.bytes);
    events.push_back(e);
}

void MidiEventList::sort()
{
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.position < b.position; });
    cursor = 0;
}

std::int64_t MidiEventList::lastPosition() const noexcept
{
    return events.empty() ? 0 : events.back().position;
}

void MidiEventList::copyBlock(std::int64_t start, int numSamples, juce::MidiBuffer& out)
{
    out.clear();
    const std::int64_t end = start + numSamples;
    while (cursor < events.size() && events[cursor].position < start)
        ++cursor;
    // The end is exclusive: for start 512 and 256 samples, position 700 is stamped 188 and 768
    // waits for the next block.
    for (; cursor < events.size() && events[cursor].position < end; ++cursor)
    {
        const auto& e = events[cursor];
        out.addEvent(e.bytes, e.size, static_cast<int>(e.position - start));
    }
}

} // namespace zarvo
