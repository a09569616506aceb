/*
 * Checks the adapter that lets an algorithm working on double buffers process a pair of float
 * channels in place. The bridge must be prepared with a block size first; run then converts the
 * input, calls the supplied function, and blends its result back into the caller's buffers by mix.
 * The tests pass lambdas in place of a real algorithm, so they can see what arrives and control
 * what comes back. They also fix what happens to non-finite values and to blocks longer than the
 * prepared size.
 */
#include "processor/fx/AirwindowsBridge.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
// The left channel rises from -0.3 and the right falls from 0, so swapped channels or shifted
// frames change the result.
struct Buffers
{
    std::vector<float> left, right;

    explicit Buffers(int n) : left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n))
    {
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            left[i] = 0.1f * static_cast<float>(i) - 0.3f;
            right[i] = -0.05f * static_cast<float>(i);
        }
    }
};

// Writes the same value into every frame of both channels.
auto constantResult(double value)
{
    return [value](double**, double** out, int n)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                out[c][i] = value;
    };
}
} // namespace

TEST(AirwindowsBridge, HandsTheAlgorithmDoubleCopiesToWorkOnInPlace)
{
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(16);
    Buffers b(8);
    // The bridge overwrites the buffers it is given, so the expected values need a copy taken
    // beforehand.
    const Buffers original = b;
    int calls = 0;
    bridge.run(
        b.left.data(), b.right.data(), 8,
        [&](double** in, double** out, int n)
        {
            ++calls;
            EXPECT_EQ(n, 8);
            // Input and output are the same channel array, so an algorithm has to read a frame
            // before it writes it. The two channels still have separate storage.
            EXPECT_EQ(in, out);
            EXPECT_NE(in[0], in[1]);
            for (int i = 0; i < n; ++i)
            {
                const auto k = static_cast<std::size_t>(i);
                EXPECT_EQ(in[0][i], static_cast<double>(original.left[k]));
                EXPECT_EQ(in[1][i], static_cast<double>(original.right[k]));
                // Different factors per channel show that each result returns to its own side.
                out[0][i] = -2.0 * in[0][i];
                out[1][i] = 0.5 * in[1][i];
            }
        },
        1.0f);
    EXPECT_EQ(calls, 1);
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(b.left[i], -2.0f * original.left[i]);
        EXPECT_FLOAT_EQ(b.right[i], 0.5f * original.right[i]);
    }
}

TEST(AirwindowsBridge, BlendsTheResultWithTheInputByMix)
{
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(8);
    // At mix 0.25 the first left frame goes from -0.3 to -0.3 + 0.25 x 1.1 = -0.025; mix 0 keeps
    // the input and mix 1 gives 0.8 throughout.
    for (float mix : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        Buffers b(8);
        const Buffers original = b;
        bridge.run(b.left.data(), b.right.data(), 8, constantResult(0.8), mix);
        for (std::size_t i = 0; i < 8; ++i)
        {
            EXPECT_NEAR(b.left[i], original.left[i] + mix * (0.8f - original.left[i]), 1e-6f) << mix;
            EXPECT_NEAR(b.right[i], original.right[i] + mix * (0.8f - original.right[i]), 1e-6f) << mix;
        }
    }
}

TEST(AirwindowsBridge, NonFiniteResultsBecomeSilence)
{
    // The last value is finite as a double but has no finite float, so a check made on the double
    // alone would let it through.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300 /* beyond the float range */};
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(8);
    // A bad result counts as 0 in the blend and the dry part stays: at mix 0.5 the first left
    // frame goes from -0.3 to -0.15.
    for (float mix : {1.0f, 0.5f})
    {
        Buffers b(8);
        const Buffers original = b;
        bridge.run(
            b.left.data(), b.right.data(), 8,
            [&](double**, double** out, int n)
            {
                for (int i = 0; i < n; ++i)
                    out[0][i] = out[1][i] = i < 4 ? bad[i] : 0.25;
            },
            mix);
        for (std::size_t i = 0; i < 8; ++i)
        {
            const float y = i < 4 ? 0.0f : 0.25f;
            EXPECT_NEAR(b.left[i], original.left[i] + mix * (y - original.left[i]), 1e-6f) << i;
            EXPECT_NEAR(b.right[i], original.right[i] + mix * (y - original.right[i]), 1e-6f) << i;
        }
    }
}

TEST(AirwindowsBridge, NonFiniteInputReachesNeitherTheAlgorithmNorTheOutput)
{
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(4);
    std::vector<float> left = {std::numeric_limits<float>::quiet_NaN(), 0.5f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    std::vector<float> right = {0.25f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f};
    bool sawNonFinite = false;
    // Leaving the output alone acts as a pass-through, because it shares its memory with the
    // input.
    auto identity = [&](double** in, double**, int n)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                sawNonFinite = sawNonFinite || !std::isfinite(in[c][i]);
    };
    // Mix 0 matters here because the output is then all dry signal, and the bad input must not
    // come back that way.
    for (float mix : {1.0f, 0.3f, 0.0f})
    {
        std::vector<float> l = left, r = right;
        bridge.run(l.data(), r.data(), 4, identity, mix);
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(std::isfinite(l[i])) << i;
            EXPECT_TRUE(std::isfinite(r[i])) << i;
        }
        // Frames that were finite keep their value, even when the other channel is bad at the same
        // frame, as it is at frame 1.
        EXPECT_FLOAT_EQ(l[1], 0.5f);
        EXPECT_FLOAT_EQ(r[3], 1.0f);
    }
    EXPECT_FALSE(sawNonFinite);
}

TEST(AirwindowsBridge, BlockLongerThanTheScratchPassesUnchanged)
{
    zarvo::AirwindowsBridge unprepared;
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(64);
    EXPECT_EQ(bridge.capacity(), 64);
    // One bridge was never prepared and the other is a single frame too small. Both must skip the
    // callback and leave the buffers exactly as they were.
    for (auto* b : {&unprepared, &bridge})
    {
        Buffers buffers(65);
        const Buffers original = buffers;
        bool called = false;
        b->run(
            buffers.left.data(), buffers.right.data(), 65, [&](double**, double**, int) { called = true; },
            1.0f);
        EXPECT_FALSE(called);
        EXPECT_EQ(buffers.left, original.left);
        EXPECT_EQ(buffers.right, original.right);
    }
}
