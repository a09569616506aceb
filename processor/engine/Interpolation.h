#pragma once
#include <cstdint>
#include <cstring>

namespace pm
{

// 4-point cubic Hermite (Catmull-Rom) through y0 and y1 at fraction f in [0, 1).
inline float hermite4(float ym1, float y0, float y1, float y2, float f) noexcept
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
inline float readHermite(const float* data, int frames, double position) noexcept
{
    const int i = static_cast<int>(position);
    const float f = static_cast<float>(position - i);
    const int last = frames - 1;
    auto at = [data, last](int k) { return data[k < 0 ? 0 : (k > last ? last : k)]; };
    return hermite4(at(i - 1), at(i), at(i + 1), at(i + 2), f);
}

// Both channels at a fractional frame, with the same result as readHermite on
// each. Away from the edges the four neighbours are read directly.
inline void readHermiteStereo(const float* left, const float* right, int frames, double position, float& outLeft,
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

inline Floats loadLanes(const float* p) noexcept
{
    Floats x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

inline void storeLanes(float* p, Floats x) noexcept
{
    std::memcpy(p, &x, sizeof x);
}

// Hermite reads of four channels at once, each at its own frame: the same
// sums as pm::hermite4, lane by lane. Each pointer is at frame i - 1 of its
// channel; the four neighbours are read as one run.
inline Floats hermiteLanes(const float* a, const float* b, const float* c, const float* d, Floats f) noexcept
{
    const Floats ra = loadLanes(a);
    const Floats rb = loadLanes(b);
    const Floats rc = loadLanes(c);
    const Floats rd = loadLanes(d);
    using Order = std::int32_t __attribute__((vector_size(16)));
    const Floats ab0 = __builtin_shuffle(ra, rb, Order{0, 4, 1, 5});
    const Floats ab1 = __builtin_shuffle(ra, rb, Order{2, 6, 3, 7});
    const Floats cd0 = __builtin_shuffle(rc, rd, Order{0, 4, 1, 5});
    const Floats cd1 = __builtin_shuffle(rc, rd, Order{2, 6, 3, 7});
    const Floats ym1 = __builtin_shuffle(ab0, cd0, Order{0, 1, 4, 5});
    const Floats y0 = __builtin_shuffle(ab0, cd0, Order{2, 3, 6, 7});
    const Floats y1 = __builtin_shuffle(ab1, cd1, Order{0, 1, 4, 5});
    const Floats y2 = __builtin_shuffle(ab1, cd1, Order{2, 3, 6, 7});
    const Floats half = {0.5f, 0.5f, 0.5f, 0.5f};
    const Floats cc = (y1 - ym1) * half;
    const Floats v = y0 - y1;
    const Floats w = cc + v;
    const Floats av = w + v + (y2 - y0) * half;
    const Floats bv = w + av;
    return ((av * f - bv) * f + cc) * f + y0;
}

} // namespace pm
