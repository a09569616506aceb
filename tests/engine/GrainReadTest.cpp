// A grain's run is read eight samples at a time, at positions worked out from
// the run's start instead of one step after the other, whenever that gives the
// same doubles. Both kernels must sum exactly what the sample-by-sample read
// sums, and leave the position where stepping would.
#include "processor/engine/GrainRead.h"
#include "engine/EngineRig.h"
#include "processor/engine/LeanRead.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace enginetest;

namespace
{
struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
};

Stereo noise(int frames)
{
    std::uint32_t seed = 0x9e3779b9u;
    Stereo s;
    for (int i = 0; i < frames; ++i)
    {
        s.left.push_back(static_cast<float>(nextNoise(seed)));
        s.right.push_back(static_cast<float>(nextNoise(seed)));
    }
    return s;
}

// The read one sample at a time, each position one step on from the last.
double stepByStep(const zv::GrainSpan& g, double position, double step, int n, float* acc)
{
    for (int k = 0; k < n; ++k)
    {
        zv::grain::addOne(g, position, pm::hannWindow(g.age + k, g.length), acc + 2 * k);
        position += step;
    }
    return position;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// Wherever evenSteps allows a run, position + k * onGrid is the k-th stepped
// position, bit for bit; it refuses steps halfway between two doubles and runs
// that touch a power of two.
TEST(GrainRead, EvenStepsMatchStepping)
{
    std::uint32_t seed = 77u;
    int allowed = 0;
    int refused = 0;
    for (int trial = 0; trial < 4000; ++trial)
    {
        const double at = std::ldexp(1.0 + 2.0 * (nextNoise(seed) + 0.5), 1 + trial % 20);
        double step = std::ldexp(1.0 + 2.0 * (nextNoise(seed) + 0.5), -(trial % 3));
        if (trial % 5 == 1)
            step = -step;
        if (trial % 7 == 3) // a step exactly halfway between two multiples of the spacing
            step = std::round(step * 1024.0) / 1024.0 + std::ldexp(std::ldexp(1.0, std::ilogb(at)), -53);
        const int n = 1 + trial % 256;
        double onGrid = 0.0;
        if (!zv::grain::evenSteps(at, step, n, onGrid))
        {
            ++refused;
            continue;
        }
        ++allowed;
        double p = at;
        for (int k = 1; k <= n; ++k)
        {
            p += step;
            ASSERT_TRUE(sameBits(p, at + static_cast<double>(k) * onGrid))
                << "trial " << trial << " at " << at << " step " << step << " k " << k;
        }
    }
    EXPECT_GT(allowed, 2000);
    EXPECT_GT(refused, 300);
}

// Both kernels over runs that start and end at the sample's edges, reverse,
// cross a power of two, step halfway between doubles, or are no multiple of
// eight long.
TEST(GrainRead, KernelsSumAsSampleBySample)
{
    constexpr int frames = 140000;
    const Stereo s = noise(frames);
    struct Case
    {
        const char* name;
        double position;
        double step;
    };
    const Case cases[] = {
        {"inside, up", 5000.25, 1.1892071150027210},
        {"inside, down", 90000.7, -0.8408964152537145},
        {"across 65536 going up", 65500.3, 1.4983070768766815},
        {"across 65536 going down", 65600.9, -1.2599210498948732},
        {"from the first frames", 0.0, 0.7937005259840998},
        {"into the first frames", 40.5, -0.6674199270850172},
        {"off the start", 3.2, -1.0},
        {"to the last frames", frames - 200.5, 1.3348398541700344},
        {"off the end", frames - 20.0, 1.0},
        {"halfway step", 70000.0, 1.5 + std::ldexp(1.0, -37)},
        {"whole rate", 1000.0, 1.0},
        {"standing", 800.0, 0.0},
    };
    struct Kernel
    {
        const char* name;
        const zv::LeanReadKernels* kernels;
    };
    std::vector<Kernel> kernels = {{"four lanes", &zv::narrowLeanReads()}};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back({"eight lanes", &zv::wideLeanReadKernels});
    for (const auto& k : kernels)
        for (const auto& c : cases)
            for (const int n : {1, 7, 8, 13, 64, 255, 256})
                for (const int length : {200, 24000})
                {
                    SCOPED_TRACE(testing::Message()
                                 << k.name << ", " << c.name << ", " << n << " samples of " << length);
                    zv::GrainSpan g;
                    g.left = s.left.data();
                    g.right = s.right.data();
                    g.frames = frames;
                    g.panLeft = 0.7f;
                    g.panRight = 1.3f;
                    g.age = length == 200 ? 3 : 11000;
                    g.length = length;
                    std::vector<float> expected(2 * 256 + 16, 0.25f);
                    std::vector<float> got = expected;
                    const double end = stepByStep(g, c.position, c.step, n, expected.data());
                    double position = c.position;
                    k.kernels->grains(g, position, c.step, n, got.data());
                    EXPECT_TRUE(sameBits(position, end)) << position << " against " << end;
                    ASSERT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
                }
}
