#include "processor/fx/ReverbStage.h"
#include "fx/MixTestSupport.h"
#include "support/AllocationCounter.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int rampFrames = 2400; // 50 ms at 48 kHz

struct ReverbRig
{
    zarvo::ReverbStage stage;
    zarvo::AirwindowsBridge bridge;
    zv::StereoBus send, main;

    ReverbRig()
    {
        std::srand(21); // the reverb's noise seeds come from the library generator
        stage.prepare(rate, block);
        bridge.prepare(block);
        send.resize(block);
        main.resize(block);
    }

    // Feeds `input` (mono, both sides) through the send block by block with
    // the level chosen per block; returns the main mix's left channel.
    template <typename LevelForBlock>
    std::vector<float> run(const std::vector<double>& input, zarvo::ReverbParams p, LevelForBlock levelDb)
    {
        std::vector<float> out(input.size());
        for (std::size_t start = 0, b = 0; start + block <= input.size(); start += block, ++b)
        {
            for (std::size_t i = 0; i < block; ++i)
            {
                send.left[i] = send.right[i] = static_cast<float>(input[start + i]);
                main.left[i] = main.right[i] = 0.0f;
            }
            p.levelDb = levelDb(b);
            stage.process(send, main, block, p, bridge);
            std::copy(main.left.begin(), main.left.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
        }
        return out;
    }

    std::vector<float> run(const std::vector<double>& input, zarvo::ReverbParams p)
    {
        const float db = p.levelDb;
        return run(input, p, [db](std::size_t) { return db; });
    }
};

std::vector<double> impulse(int frames)
{
    std::vector<double> v(static_cast<std::size_t>(frames), 0.0);
    v[0] = 1.0;
    return v;
}

TEST(ReverbStage, ImpulseGivesATailThatDecays)
{
    ReverbRig rig;
    zarvo::ReverbParams p;
    p.levelDb = 0.0f;
    const int window = 12000;                          // 250 ms
    const auto out = rig.run(impulse(block * 750), p); // 4 s
    std::vector<double> e;
    for (int start = 0; start + window <= static_cast<int>(out.size()); start += window)
        e.push_back(mix_testing::energy(out, start, window));
    ASSERT_GE(e.size(), 15u);
    EXPECT_GT(e[0], 1.0e-6);
    EXPECT_GT(e[2], 0.0); // still ringing well after the impulse
    for (std::size_t k = 2; k < e.size(); ++k)
        EXPECT_LT(e[k], e[k - 2]) << "window " << k;
    EXPECT_LT(e.back(), e[0] * 1.0e-3);
}

// After prepare() the return starts at its level (no fade-in) and carries
// Verbity2 run fully wet with size, sustain and mulch as given.
TEST(ReverbStage, ReturnIsTheWetReverbAtItsLevelFromTheFirstFrame)
{
    aw::Verbity2 reference;
    ReverbRig rig; // seeds its reverb from the library generator after srand(21)
    std::srand(21);
    reference.sampleRate = rate;
    reference.reset();
    reference.A = 0.8f;
    reference.B = 0.3f;
    reference.C = 0.9f;
    reference.D = 1.0f;

    zarvo::ReverbParams p;
    p.size = 0.8f;
    p.sustain = 0.3f;
    p.damp = 0.9f;
    p.levelDb = 0.0f;
    const auto input = mix_testing::noise(block * 30, 31u);
    const auto out = rig.run(input, p);

    std::vector<double> l(input.size()), r(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        l[i] = r[i] = static_cast<double>(static_cast<float>(input[i]));
    double* ch[2] = {l.data(), r.data()};
    for (std::size_t start = 0; start < input.size(); start += block)
    {
        double* at[2] = {ch[0] + start, ch[1] + start};
        reference.process(at, at, block);
    }
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(out[i], static_cast<float>(l[i])) << i;
}

TEST(ReverbStage, MinusSixtyDecibelsReturnsNothing)
{
    ReverbRig rig;
    zarvo::ReverbParams p;
    p.levelDb = -60.0f;
    const auto out = rig.run(mix_testing::noise(block * 40, 8u), p);
    for (float v : out)
        ASSERT_EQ(v, 0.0f);
}

// Two identical reverbs; one moves its level after a while. The ratio of the
// two returns is the level ramp: linear over 50 ms, no step, then silence.
TEST(ReverbStage, LevelChangeRampsOverFiftyMillisecondsWithoutAStep)
{
    const auto input = mix_testing::noise(block * 60, 13u);
    zarvo::ReverbParams p;
    p.levelDb = -6.0f;
    const double before = std::pow(10.0, -6.0 / 20.0);
    for (float targetDb : {-60.0f, 0.0f})
    {
        const double after = targetDb <= -59.9f ? 0.0 : std::pow(10.0, targetDb / 20.0);
        const std::size_t switchBlock = 20;
        ReverbRig steady, moving;
        const auto reference = steady.run(input, p);
        const auto out =
            moving.run(input, p, [&](std::size_t b) { return b < switchBlock ? -6.0f : targetDb; });
        const std::size_t n0 = switchBlock * block;
        double largestError = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            const double wet = reference[i] / before;
            const double k = i < n0 ? 0.0 : std::min(1.0, static_cast<double>(i - n0 + 1) / rampFrames);
            const double expected = wet * (before + (after - before) * k);
            largestError = std::max(largestError, std::fabs(out[i] - expected) / (std::fabs(wet) + 1.0e-3));
        }
        EXPECT_LT(largestError, 1.0e-5) << targetDb;
        if (after == 0.0)
        {
            for (std::size_t i = n0 + rampFrames; i < out.size(); ++i)
                ASSERT_EQ(out[i], 0.0f) << i;
        }
    }
}

// The reverb keeps running while its return is silent, so raising the level
// brings back a tail that was already there.
TEST(ReverbStage, TailRunsOnWhileTheReturnIsSilent)
{
    ReverbRig rig;
    zarvo::ReverbParams p;
    const auto out = rig.run(impulse(block * 60), p, [](std::size_t b) { return b < 10 ? -60.0f : 0.0f; });
    EXPECT_GT(mix_testing::energy(out, block * 30, block * 30), 1.0e-8);
}

// A send far beyond full scale at full sustain drives the published network
// into runaway; the return must stay bounded and the reverb must come back
// once the send is sane again.
TEST(ReverbStage, RunawayIsClearedAndTheReverbRecovers)
{
    ReverbRig rig;
    zarvo::ReverbParams p;
    p.sustain = 1.0f;
    p.levelDb = 0.0f;
    std::vector<double> input(static_cast<std::size_t>(block) * 1500, 0.0); // 8 s
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = i < 48000 * 4 ? ((i / 50) % 2 ? 1.0e3 : -1.0e3) : (i % 9600 == 0 ? 1.0 : 0.0);
    const auto out = rig.run(input, p);
    float largest = 0.0f;
    for (float v : out)
    {
        ASSERT_TRUE(std::isfinite(v));
        largest = std::max(largest, std::fabs(v));
    }
    EXPECT_LE(largest, 100.0f);
    // The clicks of the last seconds ring again.
    EXPECT_GT(mix_testing::energy(out, 48000 * 6, 48000 * 2), 1.0e-6);
}

TEST(ReverbStage, ProcessingNeverAllocates)
{
    ReverbRig rig;
    zarvo::ReverbParams p;
    const auto input = mix_testing::noise(block, 4u);
    for (std::size_t i = 0; i < block; ++i)
        rig.send.left[i] = rig.send.right[i] = static_cast<float>(input[i]);
    testing_support::CountAllocations count;
    for (int b = 0; b < 50; ++b)
    {
        p.levelDb = b % 2 ? -3.0f : -20.0f;
        p.size = static_cast<float>(b % 5) / 4.0f;
        rig.stage.process(rig.send, rig.main, block, p, rig.bridge);
    }
    EXPECT_EQ(count.news(), 0);
}

} // namespace
