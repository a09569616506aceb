/*
 * Checks the Huge record against a closed formula for the harmonics it adds, against silence at A
 * = 0, and against the untouched input when the signal slews fast. Each test sets up a fresh
 * record at the rate it needs, runs a synthetic signal through the harness and compares the
 * result. The steady and Nyquist tests look past the first frames, because the gates react to slew
 * and need time to settle.
 */
#include "processor/fx/airwindows/Huge.h"
#include "fx/airwindows/SaturatorHarness.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{

// x plus the weighted odd Chebyshev polynomials, T_k(x) = cos(k acos x).
double withHarmonics(double x)
{
    const int orders[] = {3, 5, 7, 9, 11, 13};
    // acos needs x within [-1, 1]. At x = 1 each polynomial is 1, so the sum is 1 - 0.36 + 0.2025
    // - 0.1444 + 0.1225 - 0.1024 + 0.09 = 0.8082.
    const double weights[] = {-0.36, 0.2025, -0.1444, 0.1225, -0.1024, 0.09};
    double sum = x;
    for (int k = 0; k < 6; ++k)
        sum += weights[k] * std::cos(orders[k] * std::acos(x));
    return sum;
}

} // namespace

TEST(HugeRecord, ZeroHugeIsSilence)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        auto r = makeRecord<aw::Huge>(rate);
        r.A = 0.0f;
        r.B = 1.0f;
        Stereo s = noise(500, 1.0);
        processInPlace(r, s);
        for (std::size_t i = 0; i < s.left.size(); ++i)
        {
            ASSERT_EQ(s.left[i], 0.0) << "rate " << rate;
            ASSERT_EQ(s.right[i], 0.0) << "rate " << rate;
        }
    }
}

TEST(HugeRecord, SteadyInputGainsTheWeightedOddChebyshevHarmonics)
{
    for (double rate : {44100.0, 192000.0})
        for (double x : {0.05, 0.2, -0.35, 0.6, 0.95})
        {
            auto r = makeRecord<aw::Huge>(rate);
            r.A = 1.0f;
            Stereo s = constant(200, x, -x);
            processInPlace(r, s);
            EXPECT_NEAR(s.left.back(), withHarmonics(x), 1e-12) << "rate " << rate << " x " << x;
            // The orders are all odd, so a negated input must give the negated result.
            EXPECT_NEAR(s.right.back(), -withHarmonics(x), 1e-12) << "rate " << rate << " x " << x;
        }
}

TEST(HugeRecord, FastSlewsShutTheHarmonicsWhileSlowOnesKeepThem)
{
    // Nyquist: every harmonic slews past the threshold, the gates close and the
    // input passes untouched.
    auto fast = makeRecord<aw::Huge>(44100.0);
    fast.A = 1.0f;
    Stereo nyquist(64);
    for (std::size_t i = 0; i < nyquist.left.size(); ++i)
        nyquist.left[i] = nyquist.right[i] = (i % 2 == 0) ? 0.5 : -0.5;
    const Stereo out = processInto(fast, nyquist);
    // The first 16 frames are left out while the gates close.
    for (std::size_t i = 16; i < out.left.size(); ++i)
        ASSERT_EQ(out.left[i], nyquist.left[i]) << "frame " << i;

    // A slow tone of the same level keeps its harmonics.
    auto slow = makeRecord<aw::Huge>(44100.0);
    slow.A = 1.0f;
    // 4410 frames hold five whole cycles of 50 Hz, whose steepest step is about 0.0036 per frame.
    Stereo tone(4410);
    for (std::size_t i = 0; i < tone.left.size(); ++i)
        tone.left[i] = tone.right[i] =
            0.5 * std::sin(2.0 * 3.141592653589793 * 50.0 * static_cast<double>(i) / 44100.0);
    const Stereo shaped = processInto(slow, tone);
    double largest = 0.0;
    for (std::size_t i = 0; i < tone.left.size(); ++i)
        largest = std::max(largest, std::fabs(shaped.left[i] - tone.left[i]));
    EXPECT_GT(largest, 0.2);
}
