#pragma once
#include <cstdint>

namespace pm
{

// The lo-fi stage's small noise generator: a 32-bit xorshift (13 left,
// 17 right, 5 left) read as a bipolar or a unit value from its top 24 bits.
struct LofiNoise
{
    static constexpr std::uint32_t seed = 0x1234567u;

    std::uint32_t state = seed;

    void reseed() noexcept { state = seed; }

    std::uint32_t next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // In [-1, 1).
    float bipolar() noexcept { return static_cast<float>(next() >> 8) * (1.0f / 8388608.0f) - 1.0f; }
    // In [0, 1).
    float unit() noexcept { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
};

} // namespace pm
