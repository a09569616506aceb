// The four- and eight-lane tanh give the library's own floats: over a spread of every
// float (by default every 251st; ZARVO_TANH_STRIDE=1 checks all 2^32, about a
// minute and a half), with denormals flushed as the processor runs them, at
// the edges of each of its branches and for every run length.
#include "processor/fx/TanhRun.h"
#include "support/FloatBits.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include <xmmintrin.h>

namespace
{
using testbits::bitsOf;
using testbits::fromBits;

bool sameFloat(float a, float b)
{
    return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

// The wide runs this processor can take.
std::vector<zarvo::TanhRun> wideRuns()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return {&zarvo::tanhRunFour, &zarvo::tanhRunEight};
    return {&zarvo::tanhRunFour};
}

// Counts the inputs where a run and the library disagree, naming the first few.
std::uint64_t differences(zarvo::TanhRun run, const std::vector<float>& in)
{
    std::vector<float> out(in.size());
    run(in.data(), out.data(), static_cast<int>(in.size()));
    std::uint64_t differing = 0;
    for (size_t k = 0; k < in.size(); ++k)
    {
        const float expected = std::tanh(in[k]);
        if (!sameFloat(out[k], expected) && ++differing <= 5)
            ADD_FAILURE() << std::hexfloat << "at " << in[k] << ": " << out[k] << " instead of " << expected;
    }
    return differing;
}

std::uint64_t differencesOverEveryFloat(zarvo::TanhRun run, std::uint64_t stride)
{
    std::uint64_t differing = 0;
    std::vector<float> in;
    in.reserve(1u << 16);
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32);)
    {
        in.clear();
        for (; in.size() < (1u << 16) && b < (std::uint64_t{1} << 32); b += stride)
            in.push_back(fromBits(static_cast<std::uint32_t>(b)));
        differing += differences(run, in);
    }
    return differing;
}

std::uint64_t strideFromEnvironment()
{
    const char* text = std::getenv("ZARVO_TANH_STRIDE");
    const long stride = text != nullptr ? std::atol(text) : 251;
    return stride > 0 ? static_cast<std::uint64_t>(stride) : 251u;
}

// Sets flush-to-zero and denormals-are-zero for its lifetime, as the processor's block does.
struct FlushedDenormals
{
    FlushedDenormals() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040u); }
    ~FlushedDenormals() { _mm_setcsr(saved); }
    unsigned int saved;
};
} // namespace

TEST(TanhRun, MatchesTheLibraryOverEveryFloat)
{
    const auto stride = strideFromEnvironment();
    for (const auto run : wideRuns())
    {
        EXPECT_EQ(differencesOverEveryFloat(run, stride), 0u);
        {
            const FlushedDenormals flushed;
            EXPECT_EQ(differencesOverEveryFloat(run, stride * 7 + 2), 0u);
        }
        EXPECT_TRUE(zarvo::tanhRunMatchesLibrary(run));
    }
    EXPECT_EQ(zarvo::bestTanhRun(), wideRuns().back());
}

// Where the library's tanh and expm1 change their steps (2^-55, 1, 22; and
// e^(2|x|) - 1 at 2^-25, ln 2 / 2, 1.5 ln 2 and where k reaches 23 and 57),
// the floats on either side, and inputs off the path, at every place in a run of four or eight.
TEST(TanhRun, BranchEdgesAndEveryRunLength)
{
    std::vector<float> edges = {0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::max()};
    const float ln2 = 0.693147182f;
    for (const float at :
         {0x1p-55f, 0x1p-26f, 0.25f * ln2, 0.75f * ln2, 1.0f, 11.25f * ln2, 28.25f * ln2, 22.0f})
        for (float x = std::nextafter(std::nextafter(at, 0.0f), 0.0f); x <= std::nextafter(at, 100.0f);
             x = std::nextafter(x, 100.0f))
            edges.push_back(x);
    const size_t positive = edges.size();
    for (size_t k = 0; k < positive; ++k)
        edges.push_back(-edges[k]);
    for (const auto run : wideRuns())
    {
        for (size_t shift = 0; shift < 8; ++shift)
        {
            std::vector<float> in(shift, 0.5f);
            in.insert(in.end(), edges.begin(), edges.end());
            EXPECT_EQ(differences(run, in), 0u);
        }
        std::vector<float> in(19);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = 0.37f * static_cast<float>(i) - 1.5f;
        in[5] = std::numeric_limits<float>::quiet_NaN();
        for (int n = 0; n <= 17; ++n)
        {
            std::vector<float> out(in.size(), -9.0f);
            run(in.data(), out.data(), n);
            for (int k = 0; k < n; ++k)
                EXPECT_TRUE(sameFloat(out[static_cast<size_t>(k)], std::tanh(in[static_cast<size_t>(k)])));
            for (size_t k = static_cast<size_t>(n); k < out.size(); ++k)
                EXPECT_EQ(out[k], -9.0f);
        }
        // In place, with inputs off the path among the rest: each lane from its own input.
        std::vector<float> inPlace = edges;
        run(inPlace.data(), inPlace.data(), static_cast<int>(inPlace.size()));
        for (size_t k = 0; k < edges.size(); ++k)
            EXPECT_TRUE(sameFloat(inPlace[k], std::tanh(edges[k]))) << edges[k];
    }
}
