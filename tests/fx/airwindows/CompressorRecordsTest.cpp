#include "fx/MixTestSupport.h"
#include "processor/fx/airwindows/ButterComp2.h"
#include "processor/fx/airwindows/Pressure4.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

template <typename Record>
void runBlock(Record& r, std::vector<double>& left, std::vector<double>& right, int start, int n)
{
    double* ch[2] = {left.data() + start, right.data() + start};
    r.process(ch, ch, n);
}

template <typename Record>
Record prepared(double rate)
{
    Record r;
    r.sampleRate = rate;
    r.reset();
    r.fpdL = 0x2545F491u;
    r.fpdR = 0x9E3779B9u;
    return r;
}

// Silence picks up only the residue; a second compressor running in
// between must not move this one's residue sequence.
TEST(ButterComp2, ResidueCountersBelongToEachInstance)
{
    constexpr int frames = 4096;
    constexpr int block = 128;
    auto alone = prepared<aw::ButterComp2>(44100.0);
    alone.A = 0.7f;
    std::vector<double> refL(frames, 0.0), refR(frames, 0.0);
    for (int s = 0; s < frames; s += block)
        runBlock(alone, refL, refR, s, block);

    auto first = prepared<aw::ButterComp2>(44100.0);
    auto other = prepared<aw::ButterComp2>(44100.0);
    first.A = 0.7f;
    other.A = 0.2f;
    std::vector<double> l(frames, 0.0), r(frames, 0.0);
    std::vector<double> otherL(block, 0.0), otherR(block, 0.0);
    for (int s = 0; s < frames; s += block)
    {
        runBlock(other, otherL, otherR, 0, block);
        runBlock(first, l, r, s, block);
    }
    EXPECT_EQ(l, refL);
    EXPECT_EQ(r, refR);

    // The residue is really there (so the comparison above has teeth) and stays faint.
    double largest = 0.0;
    int nonZero = 0;
    for (double v : refL)
    {
        largest = std::max(largest, std::fabs(v));
        nonZero += v != 0.0;
    }
    EXPECT_GT(nonZero, frames / 2);
    EXPECT_LT(largest, 1.0e-14);
}

// Below the compression range the gain is the input gain over its make-up
// compensation: 10^(14A/20) / ((10^(14A/20) - 1) / 1.5 + 1).
TEST(ButterComp2, QuietSignalGetsOnlyTheMakeUpRatio)
{
    for (float amount : {0.0f, 0.4f, 1.0f})
    {
        auto r = prepared<aw::ButterComp2>(48000.0);
        r.A = amount;
        auto l = mix_testing::sine(1000.0, 48000.0, 0.001, 48000);
        auto rr = l;
        runBlock(r, l, rr, 0, 48000);
        const double inputGain = std::pow(10.0, 14.0 * amount / 20.0);
        const double expected = inputGain / ((inputGain - 1.0) / 1.5 + 1.0);
        EXPECT_NEAR(mix_testing::amplitudeAt(l, 24000, 24000, 1000.0, 48000.0) / 0.001, expected,
                    0.01 * expected)
            << amount;
    }
}

// Pressure4 keeps two gain sets and uses them on alternate samples. Loud
// even samples and quiet odd ones: the set that only sees the quiet samples
// never pulls its gain down, so the quiet samples keep the full make-up gain.
TEST(Pressure4, TwoGainSetsTakeTurnsSampleBySample)
{
    constexpr int frames = 40000;
    constexpr double quiet = 0.01;
    auto r = prepared<aw::Pressure4>(44100.0);
    r.A = 0.5f;
    r.B = 0.5f;
    std::vector<double> l(frames), rr(frames);
    for (int i = 0; i < frames; ++i)
        l[static_cast<std::size_t>(i)] = rr[static_cast<std::size_t>(i)] = i % 2 == 0 ? 0.9 : quiet;
    runBlock(r, l, rr, 0, frames);

    const double threshold = 1.0 - 0.95 * 0.5;
    const double quietOut = l[frames - 1];
    const double loudOut = l[frames - 2];
    EXPECT_NEAR(quietOut, std::sin(quiet / threshold), 1.0e-6);
    // The loud samples' own set has settled near threshold / level.
    EXPECT_LT(loudOut, std::sin(0.9 / threshold) * 0.85);
}

// Quiet material passes with the make-up gain 1 / (1 - 0.95 A) and the
// final sine clip; loud material is pulled down to about the threshold.
TEST(Pressure4, MakeUpBelowThresholdAndReductionAbove)
{
    for (float pressure : {0.0f, 0.4f, 0.9f})
    {
        const double threshold = 1.0 - 0.95 * pressure;
        auto r = prepared<aw::Pressure4>(48000.0);
        r.A = pressure;
        auto l = mix_testing::sine(1000.0, 48000.0, 0.001, 48000);
        auto rr = l;
        runBlock(r, l, rr, 0, 48000);
        EXPECT_NEAR(mix_testing::amplitudeAt(l, 24000, 24000, 1000.0, 48000.0), 0.001 / threshold,
                    0.005 * 0.001 / threshold)
            << pressure;
    }
}

} // namespace
