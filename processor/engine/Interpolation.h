#pragma once
#include <cstdint>
#include <cstring>

namespace pm
{

// The reads are always inlined: the AVX2 kernels use them too, and no copy
// built for AVX2 may stand in for the one every processor runs.
// 4-point cubic Hermite (Catmull-Rom) through y0 and y1 at fraction f in [0, 1).
inline __attribute__((always_inline)) float hermite4(float ym1, float y0, float y1, float y2,
                                                     float f) noexcept
{
    const float c = (y1 - ym1) * 0.5f;
    const float v = y0 - y1;
    const float w = c + v;
    const float a = w + v + (y2 - y0) * 0.5f;
    const float b = w + a;
    return ((a * f - b) * f + c) * f + y0;
}

// Reads one channel at a fractional frame position. Neighbours outside the
// channel repeat its first or last frame. The caller keeps position inside
// [0, frames - 1].
inline __attribute__((always_inline)) float readHermite(const float* data, int frames,
                                                        double position) noexcept
{
    const int i = static_cast<int>(position);
    const float f = static_cast<float>(position - i);
    const int last = frames - 1;
    auto at = [data, last](int k) { return data[k < 0 ? 0 : (k > last ? last : k)]; };
    return hermite4(at(i - 1), at(i), at(i + 1), at(i + 2), f);
}

// Both channels at a fractional frame, with the same result as readHermite on
// each. Away from the edges the four neighbours are read directly.
inline __attribute__((always_inline)) void readHermiteStereo(const float* left, const float* right,
                                                             int frames, double position, float& outLeft,
                                                             float& outRight) noexcept
{
    const int i = static_cast<int>(position);
    if (i >= 1 && i + 2 < frames)
    {
        const float f = static_cast<float>(position - i);
        const float* l = left + i;
        const float* r = right + i;
        outLeft = hermite4(l[-1], l[0], l[1], l[2], f);
        outRight = hermite4(r[-1], r[0], r[1], r[2], f);
        return;
    }
    outLeft = readHermite(left, frames, position);
    outRight = readHermite(right, frames, position);
}

// Four floats worked on side by side.
using Floats = float __attribute__((vector_size(16)));

inline __attribute__((always_inline)) Floats loadLanes(const float* p) noexcept
{
    Floats x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

inline __attribute__((always_inline)) void storeLanes(float* p, Floats x) noexcept
{
    std::memcpy(p, &x, sizeof x);
}

// Floats in groups of four lanes: one group (SSE) or two (AVX).
template <int Groups>
struct LaneTypes;
template <>
struct LaneTypes<1>
{
    using F = Floats;
    using Order = std::int32_t __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<2>
{
    using F = float __attribute__((vector_size(32)));
    using Order = std::int32_t __attribute__((vector_size(32)));
};

// The sums of pm::hermite4 lane by lane, with the four neighbours already
// apart: ym1 holds frame i - 1 of every lane, y0 frame i, and so on.
template <typename F>
inline __attribute__((always_inline)) F hermiteColumns(F ym1, F y0, F y1, F y2, F f) noexcept
{
    const F half = F{} + 0.5f;
    const F cc = (y1 - ym1) * half;
    const F v = y0 - y1;
    const F w = cc + v;
    const F av = w + v + (y2 - y0) * half;
    const F bv = w + av;
    return ((av * f - bv) * f + cc) * f + y0;
}

// Hermite reads of four channels per group of lanes, each at its own frame:
// the same sums as pm::hermite4, lane by lane. In each group, rc holds the four
// neighbours (frames i - 1 to i + 2) of channel c.
// Always inlined, so files built for other instruction sets each get their own code.
template <int Groups>
inline __attribute__((always_inline)) typename LaneTypes<Groups>::F
hermiteRows(typename LaneTypes<Groups>::F r0, typename LaneTypes<Groups>::F r1,
            typename LaneTypes<Groups>::F r2, typename LaneTypes<Groups>::F r3,
            typename LaneTypes<Groups>::F f) noexcept
{
    using F = typename LaneTypes<Groups>::F;
    using Order = typename LaneTypes<Groups>::Order;
    F ab0;
    F ab1;
    F cd0;
    F cd1;
    F ym1;
    F y0;
    F y1;
    F y2;
    if constexpr (Groups == 1)
    {
        ab0 = __builtin_shuffle(r0, r1, Order{0, 4, 1, 5});
        ab1 = __builtin_shuffle(r0, r1, Order{2, 6, 3, 7});
        cd0 = __builtin_shuffle(r2, r3, Order{0, 4, 1, 5});
        cd1 = __builtin_shuffle(r2, r3, Order{2, 6, 3, 7});
        ym1 = __builtin_shuffle(ab0, cd0, Order{0, 1, 4, 5});
        y0 = __builtin_shuffle(ab0, cd0, Order{2, 3, 6, 7});
        y1 = __builtin_shuffle(ab1, cd1, Order{0, 1, 4, 5});
        y2 = __builtin_shuffle(ab1, cd1, Order{2, 3, 6, 7});
    }
    else
    {
        ab0 = __builtin_shuffle(r0, r1, Order{0, 8, 1, 9, 4, 12, 5, 13});
        ab1 = __builtin_shuffle(r0, r1, Order{2, 10, 3, 11, 6, 14, 7, 15});
        cd0 = __builtin_shuffle(r2, r3, Order{0, 8, 1, 9, 4, 12, 5, 13});
        cd1 = __builtin_shuffle(r2, r3, Order{2, 10, 3, 11, 6, 14, 7, 15});
        ym1 = __builtin_shuffle(ab0, cd0, Order{0, 1, 8, 9, 4, 5, 12, 13});
        y0 = __builtin_shuffle(ab0, cd0, Order{2, 3, 10, 11, 6, 7, 14, 15});
        y1 = __builtin_shuffle(ab1, cd1, Order{0, 1, 8, 9, 4, 5, 12, 13});
        y2 = __builtin_shuffle(ab1, cd1, Order{2, 3, 10, 11, 6, 7, 14, 15});
    }
    return hermiteColumns(ym1, y0, y1, y2, f);
}

// Hermite reads of four channels at once, each at its own frame. Each pointer
// is at frame i - 1 of its channel.
inline __attribute__((always_inline)) Floats hermiteLanes(const float* a, const float* b, const float* c,
                                                          const float* d, Floats f) noexcept
{
    return hermiteRows<1>(loadLanes(a), loadLanes(b), loadLanes(c), loadLanes(d), f);
}

} // namespace pm
