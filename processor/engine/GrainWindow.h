#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pm
{

// One period of the raised-cosine (Hann) window, tabled so hundreds of grains
// can be shaped per sample without a cosine each. Linear steps between 2048
// points stay within 1e-6 of the exact curve.
struct HannTable
{
    static constexpr int size = 2048;
    float values[size + 1]{};
    // Each point beside the rise to the next, so a step between two points
    // reads one pair; the rises are the differences the one-by-one form takes.
    float pairs[2 * size]{};

    HannTable() noexcept
    {
        constexpr double twoPi = 6.28318530717958647692;
        for (int i = 0; i <= size; ++i)
            values[i] = static_cast<float>(0.5 - 0.5 * std::cos(twoPi * i / size));
        for (int i = 0; i < size; ++i)
        {
            pairs[2 * i] = values[i];
            pairs[2 * i + 1] = values[i + 1] - values[i];
        }
    }
};

inline const HannTable hannTable;

// 0.5 - 0.5 cos(2 pi age / length) for 0 <= age < length.
inline __attribute__((always_inline)) float hannWindow(int age, int length) noexcept
{
    const float x =
        static_cast<float>(age) / static_cast<float>(length) * static_cast<float>(HannTable::size);
    int i = static_cast<int>(x);
    i = i < 0 ? 0 : (i >= HannTable::size ? HannTable::size - 1 : i);
    const float f = x - static_cast<float>(i);
    const float a = hannTable.values[i];
    return a + f * (hannTable.values[i + 1] - a);
}

// hannWindow for the ages age0 .. age0 + n - 1, into out: the same values,
// with the divisions four at a time.
inline __attribute__((always_inline)) void hannWindowRun(int age0, int length, int n, float* out) noexcept
{
    using Floats = float __attribute__((vector_size(16)));
    using Ints = std::int32_t __attribute__((vector_size(16)));
    const auto len = static_cast<float>(length);
    const Floats lengths = {len, len, len, len};
    constexpr auto size = static_cast<float>(HannTable::size);
    const Floats sizes = {size, size, size, size};
    int k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const int a = age0 + k;
        const Ints ages = {a, a + 1, a + 2, a + 3};
        const Floats x = __builtin_convertvector(ages, Floats) / lengths * sizes;
        // Ages are never negative, so only the top needs holding.
        Ints whole = __builtin_convertvector(x, Ints);
        const Ints top = {HannTable::size - 1, HannTable::size - 1, HannTable::size - 1, HannTable::size - 1};
        const Ints over = whole > top;
        whole = (whole & ~over) | (top & over);
        const Floats f = x - __builtin_convertvector(whole, Floats);
        const float* t = hannTable.pairs;
        using Pair = float __attribute__((vector_size(8)));
        Pair p[4];
        for (int j = 0; j < 4; ++j)
            std::memcpy(&p[j], t + 2 * whole[j], sizeof p[j]);
        const Floats v = {p[0][0], p[1][0], p[2][0], p[3][0]};
        const Floats rise = {p[0][1], p[1][1], p[2][1], p[3][1]};
        const Floats w = v + f * rise;
        std::memcpy(out + k, &w, sizeof w);
    }
    for (; k < n; ++k)
        out[k] = hannWindow(age0 + k, length);
}

// hannWindow for the eight ages age0 .. age0 + 7 (for a file built for AVX2),
// the same values. The ages of eight samples of a grain longer than the table
// span at most two points of it, so both are read once and each age takes its
// own. Floats is eight floats, handed over by reference so that files built
// without AVX can hold the function too.
template <typename Floats>
inline __attribute__((always_inline)) void hannWindow8(int age0, const Floats& lengths, Floats& out) noexcept
{
    using Ints = std::int32_t __attribute__((vector_size(32)));
    constexpr auto size = static_cast<float>(HannTable::size);
    constexpr int last = HannTable::size - 1;
    const Floats sizes = Floats{} + size;
    const Ints top = Ints{} + last;
    const Ints steps = {0, 1, 2, 3, 4, 5, 6, 7};
    const float* t = hannTable.pairs;
    const Ints ages = (Ints{} + age0) + steps;
    const Floats x = __builtin_convertvector(ages, Floats) / lengths * sizes;
    // Ages are never negative, so only the top needs holding.
    Ints whole = __builtin_convertvector(x, Ints);
    const Ints over = whole > top;
    whole = (whole & ~over) | (top & over);
    const Floats f = x - __builtin_convertvector(whole, Floats);
    const int first = whole[0];
    Floats v;
    Floats rise;
    if (whole[7] - first <= 1)
    {
        const int next = first < last ? first + 1 : last;
        const Ints atFirst = whole == (Ints{} + first);
        const Floats v0 = Floats{} + t[2 * first];
        const Floats v1 = Floats{} + t[2 * next];
        const Floats r0 = Floats{} + t[2 * first + 1];
        const Floats r1 = Floats{} + t[2 * next + 1];
        v = atFirst ? v0 : v1;
        rise = atFirst ? r0 : r1;
    }
    else
    {
        for (int j = 0; j < 8; ++j)
        {
            v[j] = t[2 * whole[j]];
            rise[j] = t[2 * whole[j] + 1];
        }
    }
    out = v + f * rise;
}

// hannWindowRun eight ages at a time (for a file built for AVX2), the same values.
inline __attribute__((always_inline)) void hannWindowRun8(int age0, int length, int n, float* out) noexcept
{
    using Floats = float __attribute__((vector_size(32)));
    const Floats lengths = Floats{} + static_cast<float>(length);
    int k = 0;
    for (; k + 8 <= n; k += 8)
    {
        Floats w;
        hannWindow8(age0 + k, lengths, w);
        std::memcpy(out + k, &w, sizeof w);
    }
    hannWindowRun(age0 + k, length, n - k, out + k);
}

} // namespace pm
