// The four-lane double sine gives the library's own doubles: over a spread of
// every double from 2^-27 to 4 in size (24 million by default;
// ZARVO_SINE_DOUBLE_STRIDE sets the step between bit patterns there, e.g.
// 16777216 checks about 15 billion, some minutes), at
// the edges of each branch, for denormals, signed zeros, values the library
// takes over (large, infinite, not a number), with denormals flushed as the
// audio thread runs them, and for every run length.
#include "processor/fx/SineRunDouble.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <pmmintrin.h>
#include <vector>
#include <xmmintrin.h>

namespace
{
std::uint64_t bitsOf(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double fromBits(std::uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof b);
    return d;
}

bool haveFourLanes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Counts the inputs where the run and the library disagree, naming the first few.
std::uint64_t differences(const std::vector<double>& in)
{
    std::vector<double> out(in.size());
    zarvo::sineRunDoubleFour(in.data(), out.data(), static_cast<int>(in.size()));
    std::uint64_t differing = 0;
    for (size_t k = 0; k < in.size(); ++k)
    {
        const double expected = std::sin(in[k]);
        const bool same = bitsOf(out[k]) == bitsOf(expected) || (std::isnan(out[k]) && std::isnan(expected));
        if (!same && ++differing <= 5)
            ADD_FAILURE() << std::hexfloat << "at " << in[k] << ": " << out[k] << " instead of " << expected;
    }
    return differing;
}

// Both signs of every stride-th bit pattern from `first` up to 4 (the fast
// path ends near 2.43), offset by an odd amount per block so the low bits vary.
std::uint64_t differencesBelowFour(std::uint64_t first, std::uint64_t stride)
{
    constexpr std::uint64_t last = 0x4010000000000000ull;
    std::uint64_t differing = 0;
    std::vector<double> in;
    in.reserve(1u << 16);
    std::uint64_t block = 0;
    for (std::uint64_t b = first; b <= last; ++block)
    {
        in.clear();
        for (; in.size() < (1u << 16) && b <= last; b += stride)
        {
            const std::uint64_t bits = std::min<std::uint64_t>(last, b + (block * 2654435761u) % stride);
            in.push_back(fromBits(bits));
            in.push_back(fromBits(bits | 0x8000000000000000ull));
        }
        differing += differences(in);
    }
    return differing;
}

class FlushDenormals
{
public:
    FlushDenormals() : saved(_mm_getcsr()) { _mm_setcsr(saved | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON); }
    ~FlushDenormals() { _mm_setcsr(saved); }

private:
    unsigned saved;
};
} // namespace

TEST(SineRunDouble, MatchesTheLibraryAcrossEveryDoubleBelowFour)
{
    if (!haveFourLanes())
        GTEST_SKIP() << "no AVX2 and FMA here";
    // 24 million doubles from 2^-27 (just below where x stops being its own
    // sine) to 4, and a coarser spread from zero through the denormals.
    constexpr std::uint64_t from = 0x3e40000000000000ull;
    std::uint64_t stride = (0x4010000000000000ull - from) / (12u << 20);
    if (const char* s = std::getenv("ZARVO_SINE_DOUBLE_STRIDE"))
        stride = std::max<std::uint64_t>(1, std::strtoull(s, nullptr, 10));
    EXPECT_EQ(differencesBelowFour(from, stride), 0u);
    EXPECT_EQ(differencesBelowFour(0, 0x4010000000000000ull / (1u << 20)), 0u);
}

TEST(SineRunDouble, MatchesTheLibraryAtTheEdges)
{
    if (!haveFourLanes())
        GTEST_SKIP() << "no AVX2 and FMA here";
    std::vector<double> in;
    // Around each branch's start in the upper word, and around every k/128 and
    // halfway point (where the table row changes) in both table branches.
    for (const std::uint64_t high : {0x3e500000ull, 0x3feb6000ull, 0x400368fdull, 0x3fc020c4ull})
        for (std::int64_t step = -300; step <= 300; ++step)
            in.push_back(fromBits((high << 32) + static_cast<std::uint64_t>(step)));
    const double halfPi = 1.57079632679489661923;
    for (int k = 0; k <= 2 * 128 * 3; ++k)
    {
        const double at[] = {k / 256.0, halfPi - k / 256.0, halfPi + k / 256.0};
        for (const double a : at)
            for (std::int64_t step = -40; step <= 40; ++step)
                in.push_back(fromBits(bitsOf(a) + static_cast<std::uint64_t>(step)));
    }
    in.push_back(0.126);
    in.push_back(std::nextafter(0.126, 0.0));
    in.push_back(halfPi);
    // Denormals, zeros, and what goes to the library.
    const double others[] = {0.0,
                             std::numeric_limits<double>::denorm_min(),
                             fromBits(0x000fffffffffffffull),
                             std::numeric_limits<double>::min(),
                             1e-300,
                             3.0,
                             1e6,
                             105414350.0,
                             1e22,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double d : others)
    {
        in.push_back(d);
        in.push_back(-d);
    }
    EXPECT_EQ(differences(in), 0u);
    // Signed zeros keep their sign.
    const double zeros[4] = {0.0, -0.0, -0.0, 0.0};
    double got[4];
    zarvo::sineRunDoubleFour(zeros, got, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bitsOf(got[k]), bitsOf(zeros[k]));

    // With denormals flushed, as on the audio thread, it still follows the library.
    const FlushDenormals flushed;
    std::vector<double> small;
    for (std::uint64_t b = 0; b < 0x3ff0000000000000ull; b += 0x3ff0000000000000ull / 4096)
        small.push_back(fromBits(b));
    EXPECT_EQ(differences(small), 0u);
}

TEST(SineRunDouble, EveryRunLengthAndTheChoice)
{
    std::vector<double> in(37);
    for (size_t k = 0; k < in.size(); ++k)
        in[k] = (static_cast<double>(k) - 18.0) * 0.173;
    const zarvo::SineRunDouble best = zarvo::bestSineRunDouble();
    EXPECT_TRUE(zarvo::sineRunDoubleMatchesLibrary(best));
    if (haveFourLanes())
    {
        EXPECT_EQ(best, &zarvo::sineRunDoubleFour);
    }
    for (int n = 0; n <= static_cast<int>(in.size()); ++n)
    {
        std::vector<double> out(in.size(), 99.0);
        best(in.data(), out.data(), n);
        for (int k = 0; k < n; ++k)
        {
            EXPECT_EQ(bitsOf(out[static_cast<size_t>(k)]), bitsOf(std::sin(in[static_cast<size_t>(k)]))) << n;
        }
        for (size_t k = static_cast<size_t>(n); k < in.size(); ++k)
        {
            EXPECT_EQ(out[k], 99.0) << "wrote past the run of " << n;
        }
    }
}
