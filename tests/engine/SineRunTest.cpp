// The sines over a run give the library's own floats for every input the 808
// makes (a phase of 0 to 2 pi, and its click's ninth harmonic) and past the
// edges of the fast path (tiny, 120 and beyond, not finite). By default every
// 53rd float is checked; ZARVO_SINE_STRIDE=1 checks each one (a minute or so).
#include "processor/engine/LibraryRuns.h"
#include "support/FloatBits.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
using testbits::bitsOf;
using testbits::fromBits;

bool fmaRunsHere()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Counts the inputs where the run and the library disagree, naming the first few.
std::uint64_t differences(const std::vector<float>& in)
{
    std::vector<float> out(in.size());
    zv::synth::sineRunFma(in.data(), out.data(), static_cast<int>(in.size()));
    std::uint64_t differing = 0;
    for (size_t k = 0; k < in.size(); ++k)
    {
        const float expected = std::sin(in[k]);
        const bool same = bitsOf(out[k]) == bitsOf(expected) || (std::isnan(out[k]) && std::isnan(expected));
        if (!same && ++differing <= 5)
            ADD_FAILURE() << "at " << in[k] << ": " << out[k] << " instead of " << expected;
    }
    return differing;
}
} // namespace

TEST(SineRun, MatchesTheLibraryOverTheWholeRange)
{
    if (!fmaRunsHere())
        GTEST_SKIP() << "no AVX2 with fused multiply-adds";
    const char* strideText = std::getenv("ZARVO_SINE_STRIDE");
    const std::uint32_t stride =
        strideText != nullptr ? static_cast<std::uint32_t>(std::atoi(strideText)) : 53u;
    ASSERT_GT(stride, 0u);
    const std::uint32_t last = bitsOf(130.0f); // past 9 turns and past the fast path's end
    std::uint64_t differing = 0;
    std::uint64_t checked = 0;
    std::vector<float> in;
    in.reserve(1u << 16);
    for (const std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint64_t b = 0; b <= last;)
        {
            in.clear();
            for (; in.size() < (1u << 16) && b <= last; b += stride)
                in.push_back(fromBits(static_cast<std::uint32_t>(b) | sign));
            differing += differences(in);
            checked += in.size();
        }
    EXPECT_EQ(differing, 0u) << "of " << checked;
}

// Where the quadrant changes, where the fast path starts and ends, and inputs
// it leaves to the library, at every place in a run of four.
TEST(SineRun, EdgesAndEveryRunLength)
{
    if (!fmaRunsHere())
        GTEST_SKIP() << "no AVX2 with fused multiply-adds";
    std::vector<float> edges = {0.0f,
                                -0.0f,
                                0x1p-12f,
                                std::nextafter(0x1p-12f, 0.0f),
                                0.75f,
                                std::nextafter(0.75f, 0.0f),
                                120.0f,
                                std::nextafter(120.0f, 0.0f),
                                1.0e6f,
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::denorm_min()};
    constexpr double quarterTurn = 1.57079632679489661923;
    for (int q = 1; q <= 40; ++q)
    {
        // A quadrant edge and the floats on either side, rounded both ways.
        const auto at = static_cast<float>(q * quarterTurn);
        for (float x = std::nextafter(std::nextafter(at, 0.0f), 0.0f); x <= std::nextafter(at, 200.0f);
             x = std::nextafter(x, 200.0f))
            edges.push_back(x);
    }
    for (size_t shift = 0; shift < 4; ++shift)
    {
        std::vector<float> in(shift, 1.0f);
        in.insert(in.end(), edges.begin(), edges.end());
        EXPECT_EQ(differences(in), 0u);
    }
    std::vector<float> in(11);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.37f * static_cast<float>(i);
    for (int n = 0; n <= 9; ++n)
    {
        std::vector<float> out(in.size(), -9.0f);
        zv::synth::sineRunFma(in.data(), out.data(), n);
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(bitsOf(out[static_cast<size_t>(k)]), bitsOf(std::sin(in[static_cast<size_t>(k)])));
        for (size_t k = static_cast<size_t>(n); k < out.size(); ++k)
            EXPECT_EQ(out[k], -9.0f);
    }
    EXPECT_TRUE(zv::synth::sineRunFmaMatchesLibrary());
}
