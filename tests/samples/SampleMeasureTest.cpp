#include "processor/samples/SampleMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

zv::Sample constantSample(int frames, double rate, float left, float right)
{
    zv::Sample sample;
    sample.sampleRate = rate;
    sample.left.assign(static_cast<size_t>(frames), left);
    sample.right.assign(static_cast<size_t>(frames), right);
    return sample;
}

float decibels(double meanPower)
{
    return static_cast<float>(10.0 * std::log10(meanPower + 1e-12));
}

TEST(SampleMeasure, PeakIsTheLargestMagnitudeOnEitherChannel)
{
    auto sample = constantSample(500, 1000.0, 0.1f, 0.2f);
    sample.right.back() = -0.75f; // after the loudness window, still counts for the peak
    sample.left[3] = 0.5f;

    zarvo::measureSample(sample);

    EXPECT_EQ(sample.peak, 0.75f);
}

TEST(SampleMeasure, LoudnessAveragesTheFirst80MsOrEveryFrameOfAShorterSample)
{
    struct Case
    {
        int frames;
        double rate;
        double expectedMeanPower;
    };

    // The first 80 frames at 1 kHz hold 0.5 on the left only; anything after them is louder.
    const Case cases[] = {
        {200, 1000.0, 0.125},
        {80, 1000.0, 0.125},
        {40, 1000.0, 0.125},                                // 40 ms: the mean is over its 40 frames, not 80
        {400, 2000.0, (80.0 * 0.125 + 80.0 * 1.0) / 160.0}, // 160-frame window, half of it louder
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate << " Hz");
        auto sample = constantSample(c.frames, c.rate, 1.0f, 1.0f);

        for (size_t i = 0; i < 80 && i < sample.left.size(); ++i)
        {
            sample.left[i] = 0.5f;
            sample.right[i] = 0.0f;
        }

        zarvo::measureSample(sample);

        EXPECT_FLOAT_EQ(sample.loudnessDb, decibels(c.expectedMeanPower));
    }
}

// Each frame's power is summed in single precision and the frames are accumulated in double.
TEST(SampleMeasure, LoudnessFollowsItsPrecisionRule)
{
    struct Case
    {
        float level;
        double expectedMeanPower;
    };

    const Case cases[] = {
        // (1 + 2^-12)^2 rounds to 1 + 2^-11 in single precision; double would keep a 2^-24 more.
        {1.0f + std::ldexp(1.0f, -12), 1.0 + std::ldexp(1.0, -11)},
        // 1 - 2^-23 per frame cannot be accumulated 3528 times in single precision without drift.
        {1.0f - std::ldexp(1.0f, -24), 1.0 - std::ldexp(1.0, -23)},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        auto sample = constantSample(44100, 44100.0, c.level, c.level);

        zarvo::measureSample(sample);

        EXPECT_FLOAT_EQ(sample.loudnessDb, decibels(c.expectedMeanPower));
    }
}

TEST(SampleMeasure, SilenceAndEmptySamplesMeasureMinus120Db)
{
    zv::Sample empty;
    auto silent = constantSample(1000, 44100.0, 0.0f, 0.0f);

    for (auto* sample : {&empty, &silent})
    {
        sample->peak = 1.0f;
        zarvo::measureSample(*sample);

        EXPECT_EQ(sample->peak, 0.0f);
        EXPECT_FLOAT_EQ(sample->loudnessDb, -120.0f);
    }
}

} // namespace
