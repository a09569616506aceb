#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

// Signals and measurements shared by the lo-fi tests.
namespace lofi_testing
{

constexpr double twoPi = 6.283185307179586;

// Uniform values in [-amplitude, amplitude) from a fixed xorshift seed.
template <typename Sample>
std::vector<Sample> noise(int n, std::uint32_t seed, double amplitude = 1.0)
{
    std::vector<Sample> v(static_cast<std::size_t>(n));
    for (auto& x : v)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        x = static_cast<Sample>(amplitude * (static_cast<double>(seed) / 2147483648.0 - 1.0));
    }
    return v;
}

template <typename Sample>
std::vector<Sample> sine(double freq, double rate, double amplitude, int n)
{
    std::vector<Sample> v(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<Sample>(amplitude * std::sin(twoPi * freq * static_cast<double>(i) / rate));
    return v;
}

// Complex amplitude of the component at freq within [start, start + count),
// relative to a sine of phase zero at sample 0; exact over whole cycles.
template <typename Sample>
std::complex<double> phasorAt(const std::vector<Sample>& y, int start, int count, double freq, double rate)
{
    std::complex<double> sum{};
    for (int i = start; i < start + count; ++i)
    {
        const double phase = twoPi * freq * i / rate;
        sum += static_cast<double>(y[static_cast<std::size_t>(i)]) *
               std::complex<double>(std::sin(phase), std::cos(phase));
    }
    return 2.0 * sum / static_cast<double>(count);
}

template <typename Sample>
bool allFinite(const std::vector<Sample>& v)
{
    for (auto x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

template <typename Sample>
double rms(const std::vector<Sample>& y, int start, int count)
{
    double e = 0.0;
    for (int i = start; i < start + count; ++i)
        e += static_cast<double>(y[static_cast<std::size_t>(i)]) *
             static_cast<double>(y[static_cast<std::size_t>(i)]);
    return std::sqrt(e / count);
}

// One-pole low-pass y = (1 - a) x + a y[-1] at normalised angular frequency w.
inline std::complex<double> onePoleLowPass(double a, double w)
{
    return (1.0 - a) / (1.0 - a * std::polar(1.0, -w));
}

} // namespace lofi_testing
