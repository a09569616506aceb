#include "processor/fx/airwindows/Verbity2.h"
#include "fx/MixTestSupport.h"
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

aw::Verbity2 prepared(double rate)
{
    aw::Verbity2 r;
    r.sampleRate = rate;
    r.reset();
    r.fpdL = 0x2545F491u;
    r.fpdR = 0x9E3779B9u;
    return r;
}

void runAll(aw::Verbity2& r, std::vector<double>& l, std::vector<double>& rr)
{
    double* ch[2] = {l.data(), rr.data()};
    r.process(ch, ch, static_cast<int>(l.size()));
}

int firstNonZero(const std::vector<double>& v)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0)
            return static_cast<int>(i);
    return -1;
}

TEST(Verbity2, DelayStoreIsTheSizeOfTheFullRoom)
{
    EXPECT_EQ(aw::Verbity2::lineStorePerChannel(), 67415);
}

// The network is five stages deep and every line of a stage feeds every
// line of the next, so a fully wet impulse first comes out after the sum of
// each stage's shortest delay, int(base * size) with size = 0.9 A^2 + 0.1.
TEST(Verbity2, ImpulseArrivesAfterTheShortestPathThroughFiveStages)
{
    const std::array<int, 5> shortestBase = {677, 643, 439, 349, 281};
    for (float room : {0.0f, 0.5f, 1.0f})
    {
        auto r = prepared(44100.0);
        r.A = room;
        r.D = 1.0f;
        const double size = 0.9 * room * room + 0.1;
        int expected = 0;
        for (int base : shortestBase)
            expected += static_cast<int>(base * size);

        std::vector<double> l(8000, 0.0), rr(8000, 0.0);
        l[0] = 1.0;
        rr[0] = -1.0;
        runAll(r, l, rr);
        EXPECT_EQ(firstNonZero(l), expected) << room;
        EXPECT_EQ(firstNonZero(rr), expected) << room;
        EXPECT_GT(std::fabs(l[static_cast<std::size_t>(expected)]), 1.0e-6) << room;
    }
}

// Wetness 0 is dry only, 0.5 full dry plus full wet, 1 wet only.
TEST(Verbity2, WetnessAddsTheReverbOnTopOfTheDrySignal)
{
    const auto input = mix_testing::noise(6000, 5u);
    std::vector<std::vector<double>> outs;
    for (float wetness : {0.0f, 0.5f, 1.0f})
    {
        auto r = prepared(48000.0);
        r.D = wetness;
        auto l = input;
        auto rr = input;
        runAll(r, l, rr);
        outs.push_back(l);
    }
    EXPECT_EQ(outs[0], input);
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(outs[1][i] - input[i], outs[2][i], 1.0e-12) << i;
}

// At 176.4 kHz and above the network runs on every fourth sample and the
// samples in between are straight-line steps between its outputs, before
// the final low-pass smooths them.
TEST(Verbity2, HighRatesRunTheNetworkUndersampled)
{
    auto at44 = prepared(44100.0);
    auto at176 = prepared(176400.0);
    std::vector<double> l44(2000, 0.0), r44(2000, 0.0);
    std::vector<double> l176(8000, 0.0), r176(8000, 0.0);
    l44[0] = r44[0] = 1.0;
    l176[0] = r176[0] = 1.0;
    runAll(at44, l44, r44);
    runAll(at176, l176, r176);
    const int first44 = firstNonZero(l44);
    const int first176 = firstNonZero(l176);
    ASSERT_GT(first44, 0);
    // The same number of network steps, each four samples long.
    EXPECT_NEAR(first176, 4 * first44, 8);
}

// At 88.2 and 176.4 kHz the network runs on every second or fourth sample
// and the samples between are straight-line steps between its outputs.
// Undoing the final one-pole low-pass (coefficient 1 / sqrt(rate / 44100)
// at mulch 0) must give a signal whose slope changes only on network samples.
TEST(Verbity2, UndersampledNetworkIsJoinedByStraightLines)
{
    for (int cycle : {2, 4})
    {
        const double rate = 44100.0 * cycle;
        auto r = prepared(rate);
        r.C = 0.0f;
        r.D = 1.0f;
        auto l = mix_testing::noise(20000, 3u);
        auto rr = l;
        runAll(r, l, rr);
        const double lp = 1.0 / std::sqrt(static_cast<double>(cycle));
        std::vector<double> before(l.size(), 0.0);
        for (std::size_t i = 1; i < l.size(); ++i)
            before[i] = (l[i] - (1.0 - lp) * l[i - 1]) / lp;

        std::vector<int> bendsByPhase(static_cast<std::size_t>(cycle), 0);
        for (std::size_t i = 2; i < before.size(); ++i)
        {
            const double bend = before[i] - 2.0 * before[i - 1] + before[i - 2];
            if (std::fabs(bend) > 1.0e-9 * (std::fabs(before[i]) + 1.0e-3))
                ++bendsByPhase[i % static_cast<std::size_t>(cycle)];
        }
        int phasesWithBends = 0;
        for (int b : bendsByPhase)
            phasesWithBends += b > 0;
        EXPECT_EQ(phasesWithBends, 1) << cycle;
    }
}

// Both channels run the same network on their own lines.
TEST(Verbity2, ChannelsAreIndependentAndAlike)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        auto r = prepared(rate);
        r.fpdR = r.fpdL;
        auto l = mix_testing::noise(10000, 9u);
        auto rr = l;
        runAll(r, l, rr);
        EXPECT_EQ(l, rr) << rate;
    }
}

} // namespace
