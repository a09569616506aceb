#pragma once
#include <array>
#include <atomic>
#include <cstdint>

namespace zv
{

// One of the eight patterns A-H. Step words are written by the message thread
// (editor, generator, state restore) and read by the sequencer on the audio
// thread, so every field is atomic.
struct Pattern
{
    static constexpr int numRows = 16;
    static constexpr int maxSteps = 64;
    static constexpr int clearedLength = 16;

    std::array<std::array<std::atomic<std::uint32_t>, maxSteps>, numRows> steps{};
    std::atomic<std::int32_t> length{clearedLength};
    std::array<std::atomic<std::uint8_t>, numRows> rowMute{};

    Pattern() { clear(); }

    void clear()
    {
        for (auto& row : steps)
            for (auto& word : row)
                word.store(0, std::memory_order_relaxed);
        for (auto& m : rowMute)
            m.store(0, std::memory_order_relaxed);
        length.store(clearedLength, std::memory_order_release);
    }
};

} // namespace zv
