#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Deterministic test signals and measurements shared by the effect-stage tests.
namespace fxtest
{

inline constexpr double twoPi = 6.283185307179586;

// Uniform noise in [-amplitude, amplitude) from a fixed seed.
inline std::vector<float> noise(std::size_t frames, float amplitude, std::uint32_t seed)
{
    std::vector<float> out(frames);
    std::uint32_t s = seed != 0 ? seed : 1u;
    for (auto& x : out)
    {
        s = s * 1664525u + 1013904223u;
        x = amplitude * (static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f);
    }
    return out;
}

inline std::vector<float> sine(std::size_t frames, double hz, double sampleRate, float amplitude,
                               double phase = 0.0)
{
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = amplitude *
                 static_cast<float>(std::sin(twoPi * hz * static_cast<double>(i) / sampleRate + phase));
    return out;
}

// Largest difference between neighbouring samples in [from, to).
inline float largestStep(const std::vector<float>& x, std::size_t from = 0, std::size_t to = ~std::size_t{0})
{
    to = std::min(to, x.size());
    float worst = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        worst = std::max(worst, std::abs(x[i] - x[i - 1]));
    return worst;
}

inline double energy(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
        sum += static_cast<double>(x[i]) * static_cast<double>(x[i]);
    return sum;
}

// Linear interpolation into a recorded signal; positions before its start read silence.
inline double readAt(const std::vector<float>& x, double position)
{
    if (position < 0.0)
        return 0.0;
    const auto i0 = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(i0);
    const double a = i0 < x.size() ? x[i0] : 0.0;
    const double b = i0 + 1 < x.size() ? x[i0 + 1] : 0.0;
    return a + (b - a) * frac;
}

inline bool allFinite(const std::vector<float>& x)
{
    return std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); });
}

} // namespace fxtest
