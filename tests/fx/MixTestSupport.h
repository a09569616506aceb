#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Signals and measurements shared by the mix-chain effect tests.
namespace mix_testing
{

constexpr double twoPi = 6.283185307179586;

// Uniform values in [-1, 1) from a fixed xorshift seed.
inline std::vector<double> noise(int n, std::uint32_t seed)
{
    std::vector<double> v(static_cast<std::size_t>(n));
    for (auto& x : v)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        x = static_cast<double>(seed) / 2147483648.0 - 1.0;
    }
    return v;
}

inline std::vector<double> sine(double freq, double rate, double amplitude, int n)
{
    std::vector<double> v(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = amplitude * std::sin(twoPi * freq * static_cast<double>(i) / rate);
    return v;
}

// Amplitude of the component at freq within [start, start + count), by
// projection onto sine and cosine; exact when the span holds whole cycles.
template <typename Sample>
double amplitudeAt(const std::vector<Sample>& y, int start, int count, double freq, double rate)
{
    double s = 0.0;
    double c = 0.0;
    for (int i = start; i < start + count; ++i)
    {
        const double phase = twoPi * freq * i / rate;
        s += static_cast<double>(y[static_cast<std::size_t>(i)]) * std::sin(phase);
        c += static_cast<double>(y[static_cast<std::size_t>(i)]) * std::cos(phase);
    }
    return 2.0 * std::sqrt(s * s + c * c) / count;
}

template <typename Sample>
double energy(const std::vector<Sample>& y, int start, int count)
{
    double e = 0.0;
    for (int i = start; i < start + count; ++i)
        e += static_cast<double>(y[static_cast<std::size_t>(i)]) *
             static_cast<double>(y[static_cast<std::size_t>(i)]);
    return e;
}

inline double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

} // namespace mix_testing
