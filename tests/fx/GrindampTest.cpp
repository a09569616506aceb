#include "processor/fx/airwindows/Grindamp.h"
#include "fx/airwindows/SaturatorHarness.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{

aw::Grindamp makeGrindamp(double rate, float gain, float wet)
{
    auto r = makeRecord<aw::Grindamp>(rate);
    r.A = gain;
    r.B = 0.5f;
    r.C = 0.8f;
    r.D = wet;
    return r;
}

} // namespace

TEST(GrindampRecord, FullyDryIsTheInputAtTheOutputLevel)
{
    // At 44.1 kHz the cabinet runs every sample, so the dry path has no delay.
    auto r = makeGrindamp(44100.0, 0.7f, 0.0f);
    const Stereo in = noise(500, 0.9);
    const Stereo out = processInto(r, in);
    const double level = 0.8f;
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        ASSERT_EQ(out.left[i], in.left[i] * level) << "frame " << i;
        ASSERT_EQ(out.right[i], in.right[i] * level) << "frame " << i;
    }

    // Above it the output is interpolated between cabinet turns but settles on the same level.
    for (double rate : {96000.0, 192000.0})
    {
        auto high = makeGrindamp(rate, 0.7f, 0.0f);
        Stereo dc = constant(64, 0.4, -0.4);
        processInPlace(high, dc);
        EXPECT_NEAR(dc.left.back(), 0.4 * level, 1e-15) << "rate " << rate;
        EXPECT_NEAR(dc.right.back(), -0.4 * level, 1e-15) << "rate " << rate;
    }
}

TEST(GrindampRecord, CabinetTakesOneSamplePerReferencePeriod)
{
    // Fully dry, only the samples on the cabinet's turn reach the output: the
    // last of every two at 96 kHz, of every four at 192 kHz.
    struct Case
    {
        double rate;
        std::size_t period;
    };
    for (const Case& c : {Case{96000.0, 2}, Case{192000.0, 4}})
    {
        const Stereo in = noise(400, 0.9, 3u);
        Stereo offTurn = in;
        Stereo onTurn = in;
        const Stereo other = noise(400, 0.9, 4u);
        for (std::size_t i = 0; i < in.left.size(); ++i)
            if (i % c.period != c.period - 1)
                offTurn.left[i] = other.left[i];
        const std::size_t turn = 50 * c.period + c.period - 1;
        onTurn.left[turn] = other.left[turn];
        auto a = makeGrindamp(c.rate, 0.7f, 0.0f);
        auto b = makeGrindamp(c.rate, 0.7f, 0.0f);
        auto d = makeGrindamp(c.rate, 0.7f, 0.0f);
        const Stereo base = processInto(a, in);
        EXPECT_EQ(processInto(b, offTurn).left, base.left) << "rate " << c.rate;
        EXPECT_NE(processInto(d, onTurn).left, base.left) << "rate " << c.rate;
    }
}

TEST(GrindampRecord, ZeroGainIsSilenceThroughTheWholeAmpAndCabinet)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        auto r = makeGrindamp(rate, 0.0f, 1.0f);
        Stereo s = noise(600, 1.0);
        processInPlace(r, s);
        for (std::size_t i = 0; i < s.left.size(); ++i)
        {
            ASSERT_EQ(s.left[i], 0.0) << "rate " << rate;
            ASSERT_EQ(s.right[i], 0.0) << "rate " << rate;
        }
    }
}
