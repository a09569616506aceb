/*
 * Tests the stage that takes the distortion send, runs it through one of ten models and adds the
 * result to the lo-fi bus. Control goes from the parameters to the chosen model's record, which
 * works on doubles through the bridge; the output level and mix then scale what is added. Each
 * record keeps its own state between blocks, and the tests watch its noise state to see which
 * model ran. Rigs built with the same seed start alike, so two of them can be compared frame by
 * frame.
 */
#include "processor/fx/DistortionBus.h"
#include "support/AllocationCounter.h"
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr double pi = 3.14159265358979323846;

// The noise state of every model's record, in model order: a record that
// processed a block has moved its state on.
std::array<std::uint32_t, zarvo::numDistortionModels> noiseStates(const zarvo::DistortionModels& m)
{
    // The position in this array stands for the model index, so a new or moved model must keep the
    // two in step.
    return {m.drive.fpdL, m.density.fpdL,    m.spiral.fpdL,   m.tube.fpdL, m.fracture.fpdL,
            m.grind.fpdL, m.distortion.fpdL, m.tapeHack.fpdL, m.huge.fpdL, m.edge.fpdL};
}

// Full mix at 0 dB leaves the processed send unscaled, so a test changes just the setting it is
// about.
zarvo::DistortionParams onParams(int model)
{
    zarvo::DistortionParams p;
    p.on = true;
    p.model = model;
    p.drive = 0.6f;
    p.tone = 0.4f;
    p.outDb = 0.0f;
    p.mix = 1.0f;
    return p;
}

// A distortion stage with its bridge and the two buses it reads and writes.
// Every stage built with the same seed draws the same noise states.
struct Rig
{
    zarvo::AirwindowsBridge bridge;
    zarvo::DistortionBus stage;
    zv::StereoBus dist, lofi;

    // Seeding comes before the stage is prepared, since that is when the noise states are drawn. A
    // bridgeFrames below the block size gives a bridge that refuses the block.
    explicit Rig(unsigned seed = 1u, int bridgeFrames = block)
    {
        bridge.prepare(bridgeFrames);
        std::srand(seed);
        stage.prepare(rate, block);
        dist.resize(block);
        lofi.resize(block);
    }

    // Fills the send with a tone (frame counted from `start`) and the lo-fi
    // bus with a steady level, then runs one block.
    void fill(long start, float lofiLevel)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
        {
            const double t = static_cast<double>(start + static_cast<long>(i)) / rate;
            dist.left[i] = static_cast<float>(0.7 * std::sin(2.0 * pi * 110.0 * t));
            dist.right[i] = static_cast<float>(0.5 * std::sin(2.0 * pi * 170.0 * t + 1.0));
            lofi.left[i] = lofi.right[i] = lofiLevel;
        }
    }

    void run(const zarvo::DistortionParams& p, long start = 0, float lofiLevel = 0.0f)
    {
        fill(start, lofiLevel);
        process(p);
    }

    // Works on whatever the buses hold. The stage adds to the lo-fi bus, so calling this twice
    // without clearing sums two blocks.
    void process(const zarvo::DistortionParams& p, int n = block) { stage.process(dist, lofi, n, p, bridge); }
};

bool allFinite(const zv::StereoBus& bus)
{
    for (std::size_t i = 0; i < bus.left.size(); ++i)
        if (!std::isfinite(bus.left[i]) || !std::isfinite(bus.right[i]))
            return false;
    return true;
}
} // namespace

TEST(DistortionBus, SwitchedOffTheSendReachesTheLofiBusDryAtFullLevel)
{
    Rig rig;
    auto p = onParams(3);
    p.on = false;
    p.outDb = -24.0f; // neither level nor mix applies while the stage is off
    p.mix = 0.0f;
    const auto before = noiseStates(rig.stage.models());
    rig.fill(0, 0.25f); // other voices already in the lo-fi bus
    // The expected sum is built from a copy, so it does not depend on what the stage leaves in the
    // send.
    const zv::StereoBus send = rig.dist;
    rig.process(p);
    for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
    {
        EXPECT_EQ(rig.lofi.left[i], 0.25f + send.left[i]);
        EXPECT_EQ(rig.lofi.right[i], 0.25f + send.right[i]);
    }
    EXPECT_EQ(noiseStates(rig.stage.models()), before); // no model ran
}

TEST(DistortionBus, MixScalesTheProcessedSendIntoTheLofiBus)
{
    for (int model = 0; model < zarvo::numDistortionModels; ++model)
    {
        // With an empty lo-fi bus this holds the processed send alone, as the reference for the
        // other mixes. The equal seed makes the noise the same in both rigs.
        Rig full(5u);
        full.run(onParams(model));
        // Mix is a level here and not a crossfade with the dry send: at 0 the bus keeps just the
        // 0.25 already in it, and at 0.3 it gains 0.3 of the processed signal.
        for (float mix : {0.0f, 0.3f})
        {
            Rig rig(5u);
            auto p = onParams(model);
            p.mix = mix;
            rig.run(p, 0, 0.25f);
            for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
            {
                ASSERT_NEAR(rig.lofi.left[i], 0.25f + mix * full.lofi.left[i], 1e-6f) << model << " " << mix;
                ASSERT_NEAR(rig.lofi.right[i], 0.25f + mix * full.lofi.right[i], 1e-6f)
                    << model << " " << mix;
            }
        }
    }
}

TEST(DistortionBus, EachModelIndexRunsItsOwnRecord)
{
    struct Case
    {
        int model, record;
    };
    // Indices outside the range go to the nearest model: -3 runs record 0 and 12 runs record 9.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                          {5, 5},  {6, 6}, {7, 7}, {8, 8}, {9, 9}, {12, 9}};
    for (const auto& c : cases)
    {
        Rig rig;
        const auto before = noiseStates(rig.stage.models());
        rig.run(onParams(c.model));
        const auto after = noiseStates(rig.stage.models());
        // Both sides are booleans, so this demands that the chosen record moved on and that every
        // other one stayed still.
        for (std::size_t k = 0; k < before.size(); ++k)
            EXPECT_EQ(before[k] != after[k], k == static_cast<std::size_t>(c.record))
                << "model " << c.model << " record " << k;
    }
}

TEST(DistortionBus, DistortionModelCapsToneSoTheTopSettingIsCharacterFour)
{
    struct Case
    {
        float tone, written;
    };
    // Tone is limited to the range from 0 to 0.999. At the top, 0.999 x 4.999 is about 4.994,
    // which truncates to character 4.
    const Case cases[] = {{1.0f, 0.999f}, {1.5f, 0.999f}, {0.5f, 0.5f}, {-0.5f, 0.0f}};
    for (const auto& c : cases)
    {
        Rig rig;
        auto p = onParams(6);
        p.tone = c.tone;
        rig.run(p);
        // The record keeps the last value written to it, so it can be read after the block.
        const float b = rig.stage.models().distortion.B;
        EXPECT_FLOAT_EQ(b, c.written) << c.tone;
        if (c.tone >= 1.0f)
        {
            EXPECT_EQ(static_cast<int>(b * 4.999), 4);
        }
    }

    // The stage's output is the record's own at B = 0.999, run on a copy of
    // its state.
    Rig rig;
    // Must be copied before the stage runs, since processing moves the record's state on and the
    // two outputs would no longer match.
    aw::Distortion direct = rig.stage.models().distortion;
    rig.fill(0, 0.0f);
    std::vector<double> left(rig.dist.left.begin(), rig.dist.left.end());
    std::vector<double> right(rig.dist.right.begin(), rig.dist.right.end());
    auto p = onParams(6);
    p.tone = 1.0f;
    rig.process(p);

    // These settings have to mirror what the stage writes for this model: a drive of 0.6 becomes
    // 0.8, and the tone of 1.0 becomes the capped 0.999.
    direct.A = p.drive * 0.5f + 0.5f;
    direct.B = 0.999f;
    direct.C = 0.5f;
    direct.D = 1.0f;
    double* channels[2] = {left.data(), right.data()};
    direct.process(channels, channels, block);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_FLOAT_EQ(rig.lofi.left[i], static_cast<float>(left[i])) << i;
        ASSERT_FLOAT_EQ(rig.lofi.right[i], static_cast<float>(right[i])) << i;
    }
}

TEST(DistortionBus, OutputLevelScalesTheProcessedSendAndGlidesOverFiftyMilliseconds)
{
    // DRIVE at zero drive and tone passes a level below full scale unchanged,
    // so the lo-fi bus shows the output gain itself.
    constexpr float level = 0.5f;
    Rig rig;
    auto p = onParams(0);
    p.drive = 0.0f;
    p.tone = 0.0f;
    p.outDb = -24.0f;
    // Refills the send and clears the lo-fi bus each time, because the stage adds to that bus and
    // earlier blocks would pile up in the measured gain.
    auto runDc = [&]
    {
        std::fill(rig.dist.left.begin(), rig.dist.left.end(), level);
        std::fill(rig.dist.right.begin(), rig.dist.right.end(), level);
        std::fill(rig.lofi.left.begin(), rig.lofi.left.end(), 0.0f);
        std::fill(rig.lofi.right.begin(), rig.lofi.right.end(), 0.0f);
        rig.process(p);
    };
    runDc(); // the first block starts at the present level, without a glide
    const float low = std::pow(10.0f, -24.0f / 20.0f);
    EXPECT_NEAR(low, 0.063f, 5e-4f);
    for (float v : rig.lofi.left)
        ASSERT_NEAR(v / level, low, 1e-6f);

    p.outDb = 0.0f;
    std::vector<float> gain;
    for (int b = 0; b < 20; ++b)
    {
        runDc();
        for (std::size_t i = 0; i < rig.lofi.left.size(); ++i)
        {
            gain.push_back(rig.lofi.left[i] / level);
            ASSERT_FLOAT_EQ(rig.lofi.left[i], rig.lofi.right[i]);
        }
    }
    // The glide lasts 48000 x 0.05 = 2400 frames, and the 20 blocks give 5120, enough to see it
    // end. Each step is about 0.937 / 2400, or 0.0004.
    const auto rampFrames = static_cast<std::size_t>(rate * 0.05);
    const float step = (1.0f - low) / static_cast<float>(rampFrames);
    // Starts with the jump from the old level to the first frame, which the loop does not cover.
    // The loop also crosses block borders, so a gain that moved once per block would fail.
    float largestJump = gain[0] - low;
    for (std::size_t i = 1; i < gain.size(); ++i)
        largestJump = std::max(largestJump, std::fabs(gain[i] - gain[i - 1]));
    // Float accumulation in the ramp leaves the last step a little larger.
    EXPECT_LT(largestJump, step * 1.25f);
    // Frame 2398 must still be more than half a step short, so a glide that ends early fails as
    // well as one that ends late.
    EXPECT_LT(gain[rampFrames - 2], 1.0f - step * 0.5f); // still gliding
    EXPECT_NEAR(gain[rampFrames - 1], 1.0f, 1e-5f);      // there after 50 ms
    EXPECT_NEAR(gain.back(), 1.0f, 1e-6f);
}

TEST(DistortionBus, SwitchingModelsAndBackResumesTheFirstModel)
{
    for (int model = 0; model < zarvo::numDistortionModels; ++model)
    {
        // Both rigs share a seed and their first block, so the detour is the one difference
        // between them.
        Rig steady(9u), switched(9u);
        steady.run(onParams(model), 0);
        switched.run(onParams(model), 0);
        // The detour: another model on other material.
        switched.run(onParams((model + 1) % zarvo::numDistortionModels), 12345);
        // The tone carries on from block 1, as if nothing had come between. Equality is exact, so
        // the detour may leave no trace in the first model's state or in the output level.
        for (long b = 1; b < 4; ++b)
        {
            steady.run(onParams(model), b * block);
            switched.run(onParams(model), b * block);
            for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
            {
                ASSERT_EQ(steady.lofi.left[i], switched.lofi.left[i]) << "model " << model << " block " << b;
                ASSERT_EQ(steady.lofi.right[i], switched.lofi.right[i])
                    << "model " << model << " block " << b;
            }
        }
    }
}

TEST(DistortionBus, NonFiniteSendNeverReachesTheLofiBus)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // Hits 16 of the 256 frames per channel. As 17 leaves remainder 2 when divided by 3, the index
    // runs through all three bad values. The right channel is offset by five frames and wraps at
    // the end, so the sides go bad at different frames.
    auto poison = [&](zv::StereoBus& dist)
    {
        for (std::size_t i = 0; i < dist.left.size(); i += 17)
        {
            dist.left[i] = bad[i % 3];
            dist.right[(i + 5) % dist.right.size()] = bad[(i + 1) % 3];
        }
    };
    struct Case
    {
        bool on;
        int bridgeFrames; // a bridge too small for the block leaves the send unprocessed
    };
    // Three ways for the send to reach the lo-fi bus: through a model, dry with the stage off, and
    // unprocessed because the bridge is too small.
    for (const Case c : {Case{true, block}, Case{false, block}, Case{true, block / 2}})
        for (int model = 0; model < zarvo::numDistortionModels; ++model)
        {
            Rig rig(1u, c.bridgeFrames);
            auto p = onParams(model);
            p.on = c.on;
            // A clean block comes first, so the bad values meet a record that already holds
            // running state.
            rig.run(p);
            poison(rig.dist);
            std::fill(rig.lofi.left.begin(), rig.lofi.left.end(), 0.0f);
            std::fill(rig.lofi.right.begin(), rig.lofi.right.end(), 0.0f);
            rig.process(p);
            ASSERT_TRUE(allFinite(rig.lofi)) << "model " << model << " on " << c.on;

            // The records are not left broken by it: the next block still sounds.
            rig.run(p, 2 * block);
            ASSERT_TRUE(allFinite(rig.lofi)) << "model " << model;
            // Silence would also be finite, so a level above 0.001 is needed to show that the
            // stage still passes sound.
            float peak = 0.0f;
            for (float v : rig.lofi.left)
                peak = std::max(peak, std::fabs(v));
            EXPECT_GT(peak, 1e-3f) << "model " << model << " on " << c.on;
        }
}

TEST(DistortionBus, ProcessingNeverAllocates)
{
    Rig rig;
    // Counting starts after the rig is built, since preparing the stage and sizing the buses may
    // allocate.
    testing_support::CountAllocations count;
    // Goes one past either end of the model range, so clamped indices are covered, and runs each
    // model switched on and off.
    for (int model = -1; model <= zarvo::numDistortionModels; ++model)
    {
        auto p = onParams(model);
        rig.process(p);
        p.on = false;
        rig.process(p);
    }
    EXPECT_EQ(count.news(), 0);
    EXPECT_EQ(count.deletes(), 0);
}
