// The eight-lane stretches read runs of four samples from one window per
// channel and work the positions out four at a time. Every float and every
// loop value they leave must be those of the four-lane stretches, one sample
// at a time: where the steps cross a power of two, fall half-way between two
// doubles, come near 4/3 of a frame, and for spans too short or odd in length.
#include "engine/EngineRig.h"
#include "processor/engine/LeanRead.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr int frames = 140000;

std::vector<float> noise(std::uint32_t seed)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (auto& v : x)
        v = static_cast<float>(2.0 * enginetest::nextNoise(seed));
    return x;
}

template <typename T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Start
{
    double position;
    double step;
};
} // namespace

TEST(LeanRun, EightLaneStretchesMatchTheFourLaneOnes)
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "this processor has no AVX2 with fused multiply-adds";

    const auto l = noise(1u);
    const auto r = noise(2u);
    const auto l2 = noise(3u);
    const auto r2 = noise(4u);
    // A step of 1 + half an ulp of the binade lies half-way between two sums:
    // the sums round to even, up or down by the position's last bit.
    const Start starts[] = {
        {2.0, 0.91875},
        {3.0 + std::ldexp(1.0, -51), 1.0 + std::ldexp(1.0, -52)}, // a tie, then across 4
        {1000.3, 1.2993},
        {1023.1, 1.0913},                     // crosses 1024
        {4095.9, 0.9999999},                  // crosses 4096 at once
        {5000.25, 1.3329},                    // spreads of four frames in a group
        {5000.5, 1.0 + std::ldexp(1.0, -41)}, // ties at [4096, 8192), every one rounded down
        {5000.5 + std::ldexp(1.0, -40), 1.0 + std::ldexp(1.0, -41)}, // ties rounded up, then down
        {65530.0, 1.0},                                              // whole frames, then across 65536
        {70000.125, 0.5},
        {100000.0 + 1.0 / 3.0, 1.25},
        {131000.7, 1.2},  // crosses 131072
        {9000.0, 1.3334}, // just too fast for the runs
        {9000.0, 2.7},
        {9000.0, -1.1}, // backwards
        {50.0, 0.001},
    };
    const int spans[] = {1, 3, 7, 8, 9, 31, 64, 65, 130, 256};
    for (int second = 0; second < 2; ++second)
        for (int decaying = 0; decaying < 2; ++decaying)
            for (int scaled = 0; scaled < 2; ++scaled)
                for (const auto& a : starts)
                    for (const auto& b : starts)
                        for (const int span : spans)
                        {
                            if (second == 0 && &b != starts)
                                continue; // one layer: the second one's values are never used
                            const double end = a.position + a.step * static_cast<double>(span);
                            const double end2 = b.position + b.step * static_cast<double>(span);
                            if (end < 2.0 || end > frames - 4 || end2 < 2.0 || end2 > frames - 4)
                                continue;
                            zv::LeanRead read;
                            read.left = l.data();
                            read.right = r.data();
                            read.left2 = second ? l2.data() : l.data();
                            read.right2 = second ? r2.data() : r.data();
                            read.position = a.position;
                            read.position2 = b.position;
                            read.step = a.step;
                            read.step2 = b.step;
                            read.decayLevel = 0.8;
                            read.decayStep = 0.99991;
                            read.gain = 0.7f;
                            read.layer2Gain = 0.45f;
                            read.share = 0.3f;
                            read.glideElapsed = 0.001f;
                            read.glideTime = 0.004f;
                            read.glideStep = 1.0f / 48000.0f;
                            zv::LeanRead narrowRead = read;
                            zv::LeanRead wideRead = read;
                            // Lanes 2 and 3 of each sample belong to another voice and stay as they are.
                            std::vector<float> narrow(static_cast<size_t>(4 * span), 5.0f);
                            std::vector<float> wide(static_cast<size_t>(4 * span), 5.0f);
                            zv::narrowLeanReads().run[second][decaying][scaled](narrowRead, span,
                                                                                narrow.data());
                            zv::wideLeanReadKernels.run[second][decaying][scaled](wideRead, span,
                                                                                  wide.data());
                            SCOPED_TRACE(testing::Message()
                                         << "layers " << second + 1 << " decaying " << decaying << " scaled "
                                         << scaled << " from " << a.position << " by " << a.step << ", "
                                         << b.position << " by " << b.step << " span " << span);
                            ASSERT_EQ(std::memcmp(narrow.data(), wide.data(), narrow.size() * sizeof(float)),
                                      0);
                            EXPECT_TRUE(sameBits(narrowRead.position, wideRead.position));
                            EXPECT_TRUE(sameBits(narrowRead.decayLevel, wideRead.decayLevel));
                            EXPECT_TRUE(sameBits(narrowRead.glideElapsed, wideRead.glideElapsed));
                            if (second)
                            {
                                EXPECT_TRUE(sameBits(narrowRead.position2, wideRead.position2));
                            }
                        }
}
