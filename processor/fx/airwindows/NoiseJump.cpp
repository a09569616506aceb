#include "processor/fx/airwindows/NoiseJump.h"
#include <array>
#include <cstddef>

namespace aw
{

namespace
{
constexpr int powers = 24;
using Matrix = std::array<std::uint32_t, 32>; // the image of each single bit
using Table = std::array<Matrix, powers>;

constexpr std::uint32_t step(std::uint32_t s) noexcept
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

constexpr std::uint32_t apply(const Matrix& m, std::uint32_t s) noexcept
{
    std::uint32_t out = 0;
    for (std::size_t b = 0; b < 32; ++b)
        out ^= m[b] & (0u - ((s >> b) & 1u));
    return out;
}

constexpr Table makeTable() noexcept
{
    Table t{};
    for (std::size_t b = 0; b < 32; ++b)
        t[0][b] = step(std::uint32_t{1} << b);
    for (std::size_t k = 1; k < static_cast<std::size_t>(powers); ++k)
        for (std::size_t b = 0; b < 32; ++b)
            t[k][b] = apply(t[k - 1], t[k - 1][b]);
    return t;
}

constexpr Table table = makeTable();
static_assert(apply(table[1], 0x12345678u) == step(step(0x12345678u)), "two steps");
} // namespace

void jumpNoise(std::uint32_t& state, std::uint64_t steps) noexcept
{
    constexpr std::uint64_t largest = std::uint64_t{1} << (powers - 1);
    for (; steps > largest; steps -= largest)
        state = apply(table[powers - 1], state);
    for (std::size_t k = 0; steps != 0; ++k, steps >>= 1)
        if ((steps & 1u) != 0)
            state = apply(table[k], state);
}

void jumpNoise(std::uint32_t& left, std::uint32_t& right, int frames) noexcept
{
    if (frames <= 0)
        return;
    jumpNoise(left, static_cast<std::uint64_t>(frames));
    jumpNoise(right, static_cast<std::uint64_t>(frames));
}

void jumpNoiseAndFlip(std::uint32_t& left, std::uint32_t& right, bool& flip, int frames) noexcept
{
    if (frames <= 0)
        return;
    jumpNoise(left, right, frames);
    flip = flip != ((frames & 1) != 0);
}

} // namespace aw
