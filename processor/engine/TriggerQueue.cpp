/*
 * Keeps live triggers as one contiguous, time-sorted window in a fixed array: push inserts in
 * order, and pop takes the earliest by advancing the head.
 */
#include "processor/engine/TriggerQueue.h"
#include <algorithm>

namespace zv
{

bool TriggerQueue::push(const Trigger& t) noexcept
{
    if (count >= capacity)
        return false;

    // Pops advance the head; slide the live entries back when the tail is full.
    if (head + count >= capacity)
    {
        std::move(entries.begin() + head, entries.begin() + head + count, entries.begin());
        head = 0;
    }

    auto first = entries.begin() + head;
    auto last = first + count;
    // With times 5, 5, 9 queued, a new 5 lands third, before the 9.
    auto at = std::upper_bound(first, last, t.time,
                               [](std::int64_t time, const Trigger& e) { return time < e.time; });
    // Shifts from the back because the ranges overlap; the slide above guarantees a slot at last.
    std::move_backward(at, last, last + 1);
    *at = t;
    ++count;
    return true;
}

int TriggerQueue::dropScheduledStarts() noexcept
{
    auto first = entries.begin() + head;
    auto last = first + count;
    auto kept =
        std::remove_if(first, last, [](const Trigger& t) { return t.kind == TriggerKind::start && !t.live; });
    const auto removed = static_cast<int>(last - kept);
    count -= removed;
    if (count == 0)
        head = 0;
    return removed;
}

// Needs a non-empty queue, since count drops without a check.
Trigger TriggerQueue::pop() noexcept
{
    Trigger t = entries[static_cast<std::size_t>(head)];
    ++head;
    --count;
    if (count == 0)
        head = 0;
    return t;
}

} // namespace zv
