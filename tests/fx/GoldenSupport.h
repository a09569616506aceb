#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// Fixed renders and their fingerprints, for tests that pin a stage's output
// so that a faster rewrite can be checked against the sound it had before.
namespace golden
{

constexpr double twoPi = 6.283185307179586;

// A stereo test signal: a logarithmic sine sweep from 30 Hz to 12 kHz over
// the first half, then a noise burst from a fixed xorshift seed that decays
// into near silence, so filters, saturation and the quiet tail are all met.
// The right channel is the sweep at 0.7 with a quarter-period lag, and its
// own noise.
struct Input
{
    std::vector<double> left, right;
};

inline Input sweepAndBurst(double rate, int frames, double level = 0.9)
{
    Input in;
    in.left.resize(static_cast<std::size_t>(frames));
    in.right.resize(static_cast<std::size_t>(frames));
    const int sweepFrames = frames / 2;
    const double f0 = 30.0;
    const double f1 = 12000.0;
    const double duration = sweepFrames / rate;
    const double k = std::log(f1 / f0);
    std::uint32_t seed = 0x2468ace1u;
    auto bipolar = [&seed]
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<double>(seed) / 2147483647.5 - 1.0;
    };
    for (int i = 0; i < frames; ++i)
    {
        const auto k2 = static_cast<std::size_t>(i);
        if (i < sweepFrames)
        {
            const double t = i / rate;
            const double phase = twoPi * f0 * duration / k * (std::exp(t / duration * k) - 1.0);
            in.left[k2] = level * std::sin(phase);
            in.right[k2] = 0.7 * level * std::cos(phase);
        }
        else
        {
            const double t = (i - sweepFrames) / rate;
            const double envelope = level * std::exp(-t * 25.0);
            in.left[k2] = envelope * bipolar();
            in.right[k2] = envelope * bipolar();
        }
    }
    return in;
}

// Sums over one channel that move with any change of level, shape or timing,
// plus a few samples taken across the render.
struct Fingerprint
{
    static constexpr int probes = 8;
    double sum = 0.0;
    double absSum = 0.0;
    double energy = 0.0;
    double weighted = 0.0; // each sample times a fixed pseudo-random weight in [0, 1)
    std::array<double, probes> samples{};
};

inline Fingerprint fingerprint(const std::vector<double>& x)
{
    Fingerprint f;
    std::uint32_t h = 0x9e3779b9u;
    for (double v : x)
    {
        h = h * 1664525u + 1013904223u;
        f.sum += v;
        f.absSum += std::fabs(v);
        f.energy += v * v;
        f.weighted += v * static_cast<double>(h >> 8) / 16777216.0;
    }
    for (int p = 0; p < Fingerprint::probes; ++p)
    {
        const std::size_t at = x.size() * static_cast<std::size_t>(2 * p + 1) / (2 * Fingerprint::probes);
        f.samples[static_cast<std::size_t>(p)] = x[at];
    }
    return f;
}

// Set ZARVO_PRINT_GOLDEN=1 to print the fingerprints in the tables' own
// layout, for when a stage's sound is changed on purpose.
inline void printIfAsked(const std::string& name, const Fingerprint& l, const Fingerprint& r)
{
    if (std::getenv("ZARVO_PRINT_GOLDEN") == nullptr)
        return;
    auto one = [](const Fingerprint& f)
    {
        std::printf("    {%.17g, %.17g, %.17g, %.17g,\n     {", f.sum, f.absSum, f.energy, f.weighted);
        for (std::size_t i = 0; i < f.samples.size(); ++i)
            std::printf("%.17g%s", f.samples[i], i + 1 < f.samples.size() ? ", " : "}},\n");
    };
    std::printf("  // %s\n  {\n", name.c_str());
    one(l);
    one(r);
    std::printf("  },\n");
}

// Every figure within `tolerance` of full scale; the sums are held to the
// same bound, so they catch a drift that the probes alone would miss.
inline void expectMatches(const Fingerprint& actual, const Fingerprint& expected, double tolerance,
                          const std::string& where)
{
    EXPECT_NEAR(actual.sum, expected.sum, tolerance) << where << " sum";
    EXPECT_NEAR(actual.absSum, expected.absSum, tolerance) << where << " absolute sum";
    EXPECT_NEAR(actual.energy, expected.energy, tolerance) << where << " energy";
    EXPECT_NEAR(actual.weighted, expected.weighted, tolerance) << where << " weighted sum";
    for (std::size_t i = 0; i < actual.samples.size(); ++i)
        EXPECT_NEAR(actual.samples[i], expected.samples[i], tolerance) << where << " probe " << i;
}

struct StereoFingerprint
{
    Fingerprint left, right;
};

// Calls process(start, count) over `frames` in uneven blocks, so that state
// carried from block to block is covered.
template <typename Process>
void inUnevenBlocks(int frames, Process&& process)
{
    constexpr int blocks[] = {256, 1, 37, 512, 100, 3};
    int start = 0;
    for (std::size_t b = 0; start < frames; ++b)
    {
        const int n = std::min(blocks[b % std::size(blocks)], frames - start);
        process(start, n);
        start += n;
    }
}

// Renders every case and checks its fingerprints against the expected ones
// within 1e-6 of full scale.
template <typename Case, std::size_t count, typename Render, typename Describe>
void expectRendersMatch(const Case (&cases)[count], const StereoFingerprint (&expected)[count],
                        Render&& render, Describe&& describe)
{
    constexpr double tolerance = 1e-6;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::string where = describe(cases[i]);
        const StereoFingerprint got = render(cases[i]);
        printIfAsked(where, got.left, got.right);
        expectMatches(got.left, expected[i].left, tolerance, where + " left");
        expectMatches(got.right, expected[i].right, tolerance, where + " right");
    }
}

} // namespace golden
