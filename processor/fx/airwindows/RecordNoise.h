#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace aw
{

// The per-channel noise state every record carries: a 32-bit xorshift that
// advances once per sample, seeds the guard for near-silent input and, where
// an algorithm needs random values, supplies them too.

inline void advanceNoise(std::uint32_t& state) noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
}

// A uniform value in [0, 1], drawn by advancing the state once.
inline double drawUnit(std::uint32_t& state) noexcept
{
    constexpr double unitScale = 1.0 / 4294967295.0;
    advanceNoise(state);
    return static_cast<double>(state) * unitScale;
}

// Start-up seed: the low 32 bits of a C library random value times
// 4294967295, drawn again while it is below 16386 so xorshift starts well
// away from its weak small states. Called from reset() only, never per sample.
inline std::uint32_t freshNoiseSeed()
{
    constexpr std::uint32_t smallestSeed = 16386;
    std::uint32_t seed = 1;
    while (seed < smallestSeed)
        seed = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<unsigned>(std::rand())) *
                                          4294967295ull);
    return seed;
}

// Input below the smallest useful level is replaced by a tiny value taken
// from the noise state, so the filters never sink into denormals.
inline double guardTiny(double x, std::uint32_t state) noexcept
{
    return std::fabs(x) < 1.18e-23 ? static_cast<double>(state) * 1.18e-17 : x;
}

} // namespace aw
