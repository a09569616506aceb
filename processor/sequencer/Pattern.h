#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zv
{

// One of the eight patterns A-H. Step words are written by the message thread
// (editor, generator, state restore) and read by the sequencer on the audio
// thread, so every field is atomic. A reader may see a pattern half rewritten,
// but each word on its own is always whole. See StepWord.h for the word layout.
struct Pattern
{
    static constexpr int numRows = 16;
    static constexpr int maxSteps = 64;
    static constexpr int clearedLength = 16;

    std::array<std::array<std::atomic<std::uint32_t>, maxSteps>, numRows> steps{};
    std::atomic<std::int32_t> length{clearedLength};
    std::array<std::atomic<std::uint8_t>, numRows> rowMute{};

    Pattern() { clear(); }

    // Every step off, 16 steps long, no row muted.
    void clear()
    {
        for (auto& row : steps)
            for (auto& word : row)
                word.store(0, std::memory_order_relaxed);
        for (auto& m : rowMute)
            m.store(0, std::memory_order_relaxed);
        length.store(clearedLength, std::memory_order_release);
    }

    // Unchecked: row 0..15, step 0..63.
    std::uint32_t word(int row, int step) const noexcept
    {
        return steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].load(
            std::memory_order_relaxed);
    }
    void setWord(int row, int step, std::uint32_t w) noexcept
    {
        steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)].store(w,
                                                                                   std::memory_order_relaxed);
    }
    bool isRowMuted(int row) const noexcept
    {
        return rowMute[static_cast<std::size_t>(row)].load(std::memory_order_relaxed) != 0;
    }
    void setRowMuted(int row, bool muted) noexcept
    {
        rowMute[static_cast<std::size_t>(row)].store(muted ? 1 : 0, std::memory_order_relaxed);
    }
};

} // namespace zv
