#pragma once

namespace pm
{

// Gains of a topology-preserving (trapezoidal) state-variable filter for a
// prewarped coefficient g = tan(pi * f / rate) and damping k.
struct SvfGains
{
    float a1 = 1.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
};

inline SvfGains svfGains(float g, float k) noexcept
{
    SvfGains s;
    s.a1 = 1.0f / (g * (g + k) + 1.0f);
    s.a2 = g * s.a1;
    s.a3 = g * s.a2;
    return s;
}

// One sample through the filter with integrator states s1 and s2; gives the
// band-pass and low-pass outputs.
inline void tickSvf(float x, float& s1, float& s2, const SvfGains& gains, float& band, float& low) noexcept
{
    const float m = x - s2;
    band = gains.a1 * s1 + gains.a2 * m;
    low = s2 + gains.a2 * s1 + gains.a3 * m;
    s1 = 2.0f * band - s1;
    s2 = 2.0f * low - s2;
}

inline float svfLowPass(float x, float& s1, float& s2, const SvfGains& gains) noexcept
{
    float band = 0.0f;
    float low = 0.0f;
    tickSvf(x, s1, s2, gains, band, low);
    return low;
}

inline float svfHighPass(float x, float& s1, float& s2, const SvfGains& gains, float k) noexcept
{
    float band = 0.0f;
    float low = 0.0f;
    tickSvf(x, s1, s2, gains, band, low);
    return x - k * band - low;
}

} // namespace pm
