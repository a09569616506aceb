#pragma once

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

} // namespace pm
