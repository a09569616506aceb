#pragma once
#include <atomic>
#include <cstdint>

namespace zv
{

// One pointer the message thread publishes and the audio thread takes at the
// start of a block. Taking marks the published value, so the message thread
// learns, when it publishes the next one, whether the audio thread ever saw
// the one it replaces: an object that was never taken can be freed at once
// instead of waiting for the audio thread to let go of it. A host that
// switches kits or restores states without processing then holds at most
// one replaced object per slot.
template <typename T>
class Handover
{
public:
    // Message thread: publishes next. True when the audio thread had taken
    // the value it replaces (that one must then be retired, not freed).
    bool publish(const T* next) noexcept
    {
        return (word.exchange(toWord(next), std::memory_order_acq_rel) & takenBit) != 0;
    }

    // Audio thread: the value published last, marked as taken.
    const T* take() noexcept
    {
        auto w = word.load(std::memory_order_acquire);
        while ((w & takenBit) == 0)
            if (word.compare_exchange_weak(w, w | takenBit, std::memory_order_acq_rel,
                                           std::memory_order_acquire))
                break;
        return fromWord(w);
    }

    // Any thread: the value published last, taken or not.
    const T* load(std::memory_order order = std::memory_order_acquire) const noexcept
    {
        return fromWord(word.load(order));
    }

    // Set-up without a running audio thread (tests, benchmarks).
    void store(const T* next, std::memory_order order = std::memory_order_release) noexcept
    {
        word.store(toWord(next), order);
    }

private:
    static constexpr std::uintptr_t takenBit = 1;

    static std::uintptr_t toWord(const T* p) noexcept
    {
        static_assert(alignof(T) > 1, "the low bit of the pointer carries the mark");
        return reinterpret_cast<std::uintptr_t>(p);
    }
    static const T* fromWord(std::uintptr_t w) noexcept { return reinterpret_cast<const T*>(w & ~takenBit); }

    std::atomic<std::uintptr_t> word{0};
};

} // namespace zv
