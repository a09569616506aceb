/*
 * Measures the Edge record from outside, by the level of tones, steady inputs and noise sent
 * through it. makeEdge gives a fully wet record at the lowest drive, and each test then changes
 * only the settings it is about. gainAt compares output and input levels and divides out
 * cleanGain, so a frequency that passes unhindered reads as 1 whatever the drives take away.
 */
#include "processor/fx/airwindows/Edge.h"
#include "fx/airwindows/SaturatorHarness.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{

constexpr double twoPi = 6.283185307179586;
// At A = 0 each of the six drives between the stages is × 0.5.
constexpr double cleanGain = 1.0 / 64.0;

aw::Edge makeEdge(double rate, float corner, float highpass = 0.0f)
{
    auto r = makeRecord<aw::Edge>(rate);
    r.A = 0.0f;
    r.B = corner;
    r.C = highpass;
    r.D = 1.0f;
    r.E = 1.0f;
    return r;
}

Stereo sine(double freq, double rate, double level, int frames)
{
    Stereo s(frames);
    for (std::size_t i = 0; i < s.left.size(); ++i)
        s.left[i] = s.right[i] = level * std::sin(twoPi * freq * static_cast<double>(i) / rate);
    return s;
}

// Needs from to be below the vector's size, as the sum is divided by the number of samples left.
double rms(const std::vector<double>& v, std::size_t from)
{
    double sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return std::sqrt(sum / static_cast<double>(v.size() - from));
}

// Steady-state gain at one frequency, relative to the clean gain.
double gainAt(double rate, float corner, double freq)
{
    auto r = makeEdge(rate, corner);
    // The first 4096 of 8192 frames let the filters settle and are left out of both levels. Input
    // and output are measured over the same frames, so a cycle cut off at the edge weighs about
    // equally on each.
    const Stereo in = sine(freq, rate, 0.2, 8192);
    const Stereo out = processInto(r, in);
    return rms(out.left, 4096) / rms(in.left, 4096) / cleanGain;
}

} // namespace

TEST(EdgeRecord, LowPassCornerIsBTimes25kHzAtEveryRate)
{
    struct Case
    {
        double rate;
        float corner;
        double freq;
        bool passes;
    };
    // B = 0.25 puts the corner at 6.25 kHz, so 500 Hz passes and 15 kHz must fall below 1e-4,
    // which is -80 dB. B = 1 puts it at 25 kHz, above half the sample rate at 44.1 kHz, and 15 kHz
    // must still pass within 1 %.
    const Case cases[] = {
        {44100.0, 0.25f, 500.0, true},     {44100.0, 0.25f, 15000.0, false}, {44100.0, 1.0f, 15000.0, true},
        {96000.0, 0.25f, 500.0, true},     {96000.0, 0.25f, 15000.0, false}, {96000.0, 1.0f, 15000.0, true},
        {192000.0, 0.25f, 15000.0, false}, {192000.0, 1.0f, 15000.0, true},
    };
    for (const Case& c : cases)
    {
        const double gain = gainAt(c.rate, c.corner, c.freq);
        if (c.passes)
            EXPECT_NEAR(gain, 1.0, 0.01) << "rate " << c.rate << " B " << c.corner << " f " << c.freq;
        else
            EXPECT_LT(gain, 1e-4) << "rate " << c.rate << " B " << c.corner << " f " << c.freq;
    }
}

TEST(EdgeRecord, HighPassRemovesDcOnlyWhenOpened)
{
    for (double rate : {44100.0, 192000.0})
    {
        auto gentle = makeEdge(rate, 1.0f, 0.0f);
        auto open = makeEdge(rate, 1.0f, 1.0f);
        // With C at 0 the left channel should still hold 0.2 / 64 = 0.003125 after 4000 frames,
        // within 0.1 %. With C at 1 both polarities must have decayed to nothing by then, which is
        // only about 21 ms at 192 kHz.
        const Stereo dc = constant(4000, 0.2, -0.2);
        const Stereo kept = processInto(gentle, dc);
        const Stereo removed = processInto(open, dc);
        EXPECT_NEAR(kept.left.back(), 0.2 * cleanGain, 0.2 * cleanGain * 1e-3) << "rate " << rate;
        EXPECT_NEAR(removed.left.back(), 0.0, 1e-9) << "rate " << rate;
        EXPECT_NEAR(removed.right.back(), 0.0, 1e-9) << "rate " << rate;
    }
}

TEST(EdgeRecord, DriveClipsBetweenStagesAndTheMixFollowsOutputAndDryWet)
{
    // Full drive is × 4.5 before each of six clips: a loud and a quiet tone both
    // come out as the same clipped wave, smoothed by the 7.5 kHz corner.
    for (double level : {0.5, 0.05})
    {
        // Even the quiet tone reaches the clip early: 0.05 becomes 0.225 after the first drive and
        // about 1.01 after the second.
        auto driven = makeEdge(44100.0, 0.3f);
        driven.A = 1.0f;
        const Stereo clipped = processInto(driven, sine(200.0, 44100.0, level, 4410));
        double peak = 0.0;
        // Skips the first 10 ms, two cycles of the tone, so the onset does not count towards the
        // peak.
        for (std::size_t i = 441; i < clipped.left.size(); ++i)
            peak = std::max(peak, std::fabs(clipped.left[i]));
        EXPECT_NEAR(peak, 1.0, 0.02) << "level " << level;
    }

    const Stereo in = noise(300, 0.6);
    auto full = makeEdge(48000.0, 0.6f);
    auto half = makeEdge(48000.0, 0.6f);
    auto dry = makeEdge(48000.0, 0.6f);
    half.D = 0.5f;
    dry.E = 0.0f;
    const Stereo a = processInto(full, in);
    const Stereo b = processInto(half, in);
    const Stereo c = processInto(dry, in);
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        // Halving a double is exact here, so no tolerance is needed, but the two records must
        // otherwise run identically, with the same settings, seeds and input.
        ASSERT_EQ(b.left[i], 0.5 * a.left[i]);
        ASSERT_EQ(c.left[i], in.left[i]);
    }
}
