// The 808's saturation over a run gives the same floats as worked out one by
// one through the library's exponential, over every input the 808 makes
// (a sine driven to 1.4) and a little beyond. By default every 61st float of
// the range is checked; ZARVO_SHAPE_STRIDE=1 checks each one (some seconds).
// Both widths are checked: two at a time, and four with AVX2 and fused multiply-adds.
#include "processor/engine/SynthShape.h"
#include "processor/engine/LeanRead.h"
#include "support/FloatBits.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using testbits::bitsOf;
using testbits::fromBits;

using ShapeFn = void (*)(const float*, float*, int) noexcept;

// The run's forms this processor can take.
std::vector<ShapeFn> shapeRuns()
{
    std::vector<ShapeFn> runs{zv::narrowLeanReads().synthShape};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        runs.push_back(zv::wideLeanReadKernels.synthShape);
    return runs;
}
} // namespace

TEST(SynthShape, RunMatchesOneByOneOverTheWholeRange)
{
    const char* strideText = std::getenv("ZARVO_SHAPE_STRIDE");
    const std::uint32_t stride =
        strideText != nullptr ? static_cast<std::uint32_t>(std::atoi(strideText)) : 61u;
    ASSERT_GT(stride, 0u);
    constexpr int batch = 256;
    float in[batch];
    float out[batch];
    const std::uint32_t last = bitsOf(static_cast<float>(zv::synth::shapeReach));
    std::uint64_t checked = 0;
    std::uint64_t differing = 0;
    for (const ShapeFn run : shapeRuns())
        for (const std::uint32_t sign : {0u, 0x80000000u})
            for (std::uint64_t b = 0; b <= last;)
            {
                int n = 0;
                for (; n < batch && b <= last; ++n, b += stride)
                    in[n] = fromBits(static_cast<std::uint32_t>(b) | sign);
                run(in, out, n);
                for (int k = 0; k < n; ++k)
                {
                    const float expected = zv::synthShape(in[k]);
                    if (bitsOf(out[k]) != bitsOf(expected) && ++differing <= 5)
                        ADD_FAILURE() << "at " << in[k] << ": " << out[k] << " instead of " << expected;
                }
                checked += static_cast<std::uint64_t>(n);
            }
    EXPECT_EQ(differing, 0u) << "of " << checked;
}

// Runs of every length leave no value out and write nothing past their end.
TEST(SynthShape, EveryRunLength)
{
    std::vector<float> in(23);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.061f * static_cast<float>(i) - 0.7f;
    for (const ShapeFn run : shapeRuns())
        for (int n = 0; n <= 21; ++n)
        {
            std::vector<float> out(in.size(), -9.0f);
            run(in.data(), out.data(), n);
            for (int k = 0; k < n; ++k)
                EXPECT_EQ(bitsOf(out[static_cast<size_t>(k)]),
                          bitsOf(zv::synthShape(in[static_cast<size_t>(k)])));
            for (size_t k = static_cast<size_t>(n); k < out.size(); ++k)
                EXPECT_EQ(out[k], -9.0f);
        }
}
