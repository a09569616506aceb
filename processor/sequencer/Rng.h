#pragma once
#include <cstdint>

namespace pm
{

// The small xorshift generator behind pattern generation and variation. It is
// seeded from the caller's seed, so the same seed always gives the same pattern.
struct Rng
{
    static constexpr std::uint32_t seedMultiplier = 0x9E3779B1u;
    static constexpr std::uint32_t seedOffset = 12345u;

    std::uint32_t state = 1;

    Rng() = default;
    explicit Rng(std::uint32_t seed) noexcept { reseed(seed); }

    void reseed(std::uint32_t seed) noexcept
    {
        state = seed * seedMultiplier + seedOffset;
        if (state == 0)
            state = 1; // xorshift never leaves the all-zero state
    }

    std::uint32_t next() noexcept
    {
        auto x = state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state = x;
        return x;
    }

    // One draw: the top 24 bits of the next value as a number in [0, 1).
    float uniform() noexcept
    {
        constexpr float scale = 1.0f / 16777216.0f;
        return static_cast<float>(next() >> 8) * scale;
    }
};

} // namespace pm
