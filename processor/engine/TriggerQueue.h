#pragma once
#include "processor/engine/EngineTypes.h"
#include <array>
#include <cstddef>

namespace zv
{

// Pending sound starts and releases, kept sorted by time. Fixed capacity: a
// full queue drops the newcomer, so the audio thread never allocates.
class TriggerQueue
{
public:
    static constexpr int capacity = 512;

    // Inserts after every entry with the same or an earlier time.
    bool push(const Trigger& t) noexcept;
    bool empty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    const Trigger& front() const noexcept { return entries[static_cast<std::size_t>(head)]; }
    Trigger pop() noexcept;
    void clear() noexcept
    {
        head = 0;
        count = 0;
    }
    // Removes every pending start that no player asked for directly (repeats,
    // steps, slices, late reversed starts), keeping the order of the rest.
    // Returns how many were removed.
    int dropScheduledStarts() noexcept;
    const Trigger& operator[](int i) const noexcept { return entries[static_cast<std::size_t>(head + i)]; }

private:
    std::array<Trigger, capacity> entries{};
    int head = 0; // entries [head, head + count) are live
    int count = 0;
};

} // namespace zv
