/*
 * Runs test signals through the compressor stage in fixed blocks and compares the left channel
 * with what went in. The fixture owns the stage, the bridge it works through and the bus it
 * processes in place. The stage carries state from block to block, so tests that compare two runs
 * call SetUp between them to start both from the same point. Models 0 and 1 go through the same
 * checks, except where speed should act on just one of them.
 */
#include "processor/fx/CompressorStage.h"
#include "fx/MixTestSupport.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr double rate = 48000.0;
constexpr int block = 256;

class CompressorStageTest : public ::testing::Test
{
protected:
    // Also called in the middle of tests as a reset. The seed is set before prepare, so that
    // anything drawn from rand() there repeats from run to run.
    void SetUp() override
    {
        std::srand(7);
        stage.prepare(rate, block);
        bridge.prepare(block);
        bus.resize(block);
    }

    // Runs a whole signal through the stage block by block, returning the left channel.
    std::vector<float> run(const std::vector<double>& input, const zarvo::CompressorParams& p)
    {
        std::vector<float> out(input.size());
        // A last part shorter than a block is not processed and stays 0 in the result, so inputs
        // should be a multiple of 256 frames: four seconds are 192000 frames, or 750 blocks.
        for (std::size_t start = 0; start + block <= input.size(); start += block)
        {
            for (std::size_t i = 0; i < block; ++i)
                bus.left[i] = bus.right[i] = static_cast<float>(input[start + i]);
            stage.process(bus, block, p, bridge);
            std::copy(bus.left.begin(), bus.left.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
        }
        return out;
    }

    zarvo::CompressorStage stage;
    zarvo::AirwindowsBridge bridge;
    zv::StereoBus bus;
};

zarvo::CompressorParams onWith(int model, float amount)
{
    zarvo::CompressorParams p;
    p.on = true;
    p.model = model;
    p.amount = amount;
    return p;
}

// The gain of a steady 1 kHz sine once the compressor has settled.
double settledGain(const std::vector<float>& out, double amplitude)
{
    // Measures the last second, which holds 1000 whole cycles, so the signal must be at least that
    // long. The four-second inputs leave three seconds to settle.
    const int n = static_cast<int>(out.size());
    return mix_testing::amplitudeAt(out, n - 48000, 48000, 1000.0, rate) / amplitude;
}

TEST_F(CompressorStageTest, LoudSineIsReducedQuietSineKeepsTheMakeUpGain)
{
    struct Case
    {
        int model;
        double quietGain; // the model's make-up at amount 0.4
    };
    // At amount 0.4 the input gain is 5.6 dB, or about 1.905. Model 0 then gives 1.905 / 1.604 =
    // 1.188, about 1.5 dB, and model 1 gives 1 / 0.62 = 1.613, about 4.2 dB.
    const double butterIn = std::pow(10.0, 14.0 * 0.4 / 20.0);
    const Case cases[] = {{0, butterIn / ((butterIn - 1.0) / 1.5 + 1.0)}, {1, 1.0 / (1.0 - 0.95 * 0.4)}};
    for (const auto& c : cases)
    {
        SetUp();
        const auto quiet = run(mix_testing::sine(1000.0, rate, 0.003, 4 * 48000), onWith(c.model, 0.4f));
        SetUp();
        const auto loud = run(mix_testing::sine(1000.0, rate, 0.9, 4 * 48000), onWith(c.model, 0.4f));
        const double quietDb = mix_testing::toDb(settledGain(quiet, 0.003));
        const double loudDb = mix_testing::toDb(settledGain(loud, 0.9));
        EXPECT_NEAR(quietDb, mix_testing::toDb(c.quietGain), 0.1) << "model " << c.model;
        // The loud sine must end at least 3 dB below the quiet one in gain and also below its own
        // input level, so make-up gain alone cannot pass.
        EXPECT_LT(loudDb, quietDb - 3.0) << "model " << c.model;
        EXPECT_LT(loudDb, 0.0) << "model " << c.model;
    }
}

TEST_F(CompressorStageTest, OffLeavesTheMixUntouchedAndOnChangesIt)
{
    const auto input = mix_testing::noise(block * 8, 3u);
    for (int model : {0, 1})
    {
        auto p = onWith(model, 0.8f);
        p.on = false;
        const auto off = run(input, p);
        // The comparison is exact, so a disabled stage may not even round the samples.
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(off[i], static_cast<float>(input[i])) << i;
        p.on = true;
        const auto on = run(input, p);
        int changed = 0;
        for (std::size_t i = 0; i < input.size(); ++i)
            changed += on[i] != static_cast<float>(input[i]);
        // Asks for more than nine tenths of the 2048 frames to differ, as a few may come out equal
        // by chance.
        EXPECT_GT(changed, static_cast<int>(input.size()) * 9 / 10) << "model " << model;
    }
}

TEST_F(CompressorStageTest, MixZeroPassesTheDryMixExactly)
{
    const auto input = mix_testing::noise(block * 8, 11u);
    for (int model : {0, 1})
    {
        auto p = onWith(model, 1.0f);
        // The stage is on at full amount here, so this covers the blend itself and not the off
        // switch.
        p.mix = 0.0f;
        const auto out = run(input, p);
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(out[i], static_cast<float>(input[i])) << "model " << model << " at " << i;
    }
}

// Half mix lies half-way between the dry mix and the fully compressed one.
TEST_F(CompressorStageTest, MixCrossfadesDryAndCompressed)
{
    const auto input = mix_testing::sine(1000.0, rate, 0.8, block * 40);
    for (int model : {0, 1})
    {
        // The blend is compared frame by frame, so both runs need the same starting state.
        SetUp();
        const auto full = run(input, onWith(model, 0.7f));
        SetUp();
        auto p = onWith(model, 0.7f);
        p.mix = 0.5f;
        const auto half = run(input, p);
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(half[i], 0.5 * (input[i] + full[i]), 1.0e-6) << "model " << model << " at " << i;
    }
}

TEST_F(CompressorStageTest, SpeedOnlyActsOnPressure4)
{
    const auto input = mix_testing::sine(200.0, rate, 0.9, block * 40);
    std::vector<std::vector<float>> outs[2];
    for (int model : {0, 1})
        for (float speed : {0.0f, 1.0f})
        {
            // Without this reset, model 0 could differ between the two speeds merely through state
            // left by the previous run.
            SetUp();
            auto p = onWith(model, 0.8f);
            p.speed = speed;
            outs[model].push_back(run(input, p));
        }
    EXPECT_EQ(outs[0][0], outs[0][1]);
    EXPECT_NE(outs[1][0], outs[1][1]);
}

} // namespace
