// exp2 over a run gives the library's own doubles for every transposition a
// voice can have (a float number of semitones up to 120 either way, over 12)
// and for inputs off the fast path (0, tiny, huge, not finite). By default
// every 41st float is checked; ZARVO_EXP2_STRIDE=1 checks each one (half a minute or so).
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
bool avx2RunsHere()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

std::uint64_t differences(const std::vector<double>& in)
{
    std::vector<double> out(in.size());
    zv::synth::exp2RunAvx2(in.data(), out.data(), static_cast<int>(in.size()));
    std::uint64_t differing = 0;
    for (size_t k = 0; k < in.size(); ++k)
    {
        const double expected = std::exp2(in[k]);
        const bool same = std::memcmp(&out[k], &expected, sizeof expected) == 0 ||
                          (std::isnan(out[k]) && std::isnan(expected));
        if (!same && ++differing <= 5)
            ADD_FAILURE() << "at " << in[k] << ": " << out[k] << " instead of " << expected;
    }
    return differing;
}
} // namespace

TEST(Exp2Run, MatchesTheLibraryForEveryTransposition)
{
    if (!avx2RunsHere())
        GTEST_SKIP() << "no AVX2";
    const char* strideText = std::getenv("ZARVO_EXP2_STRIDE");
    const std::uint32_t stride =
        strideText != nullptr ? static_cast<std::uint32_t>(std::atoi(strideText)) : 41u;
    ASSERT_GT(stride, 0u);
    const std::uint32_t last = testbits::bitsOf(120.0f);
    std::uint64_t differing = 0;
    std::uint64_t checked = 0;
    std::vector<double> in;
    in.reserve(1u << 16);
    for (const std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint64_t b = 0; b <= last;)
        {
            in.clear();
            for (; in.size() < (1u << 16) && b <= last; b += stride)
                in.push_back(static_cast<double>(testbits::fromBits(static_cast<std::uint32_t>(b) | sign)) /
                             12.0);
            differing += differences(in);
            checked += in.size();
        }
    EXPECT_EQ(differing, 0u) << "of " << checked;
}

// Inputs the library takes itself and the edges of the fast path, at every
// place in a run of four, and runs of every short length.
TEST(Exp2Run, EdgesAndEveryRunLength)
{
    if (!avx2RunsHere())
        GTEST_SKIP() << "no AVX2";
    const std::vector<double> edges = {0.0,
                                       -0.0,
                                       0x1p-54,
                                       std::nextafter(0x1p-54, 0.0),
                                       -0x1p-54,
                                       std::numeric_limits<double>::denorm_min(),
                                       511.0,
                                       512.0,
                                       1024.0,
                                       -1075.0,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       1.0 / 256.0,
                                       -1.0 / 256.0,
                                       10.0,
                                       -10.0};
    for (size_t shift = 0; shift < 4; ++shift)
    {
        std::vector<double> in(shift, 0.5);
        in.insert(in.end(), edges.begin(), edges.end());
        EXPECT_EQ(differences(in), 0u);
    }
    std::vector<double> in(11);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.37 * static_cast<double>(i) - 1.1;
    for (int n = 0; n <= 9; ++n)
    {
        std::vector<double> out(in.size(), -9.0);
        zv::synth::exp2RunAvx2(in.data(), out.data(), n);
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(out[static_cast<size_t>(k)], std::exp2(in[static_cast<size_t>(k)]));
        for (size_t k = static_cast<size_t>(n); k < out.size(); ++k)
            EXPECT_EQ(out[k], -9.0);
    }
    EXPECT_TRUE(zv::synth::exp2RunMatchesLibrary());
}
