/*
 * Checks the record against a polynomial written out here separately: steady inputs go through the
 * whole record at three rates, the static curve is probed on its own around its clamp, and noise
 * tests the dry/wet blend.
 */
#include "processor/fx/airwindows/TapeHack2.h"
#include "fx/airwindows/SaturatorHarness.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{

// The clamp limit on the driven input. The curve is about 1.077 here, a little under its highest
// value.
constexpr double seriesPeak = 2.305929007734908;

double unclampedSeries(double x)
{
    // Starts like the sine series, but from the fifth power on the divisors are smaller than the
    // factorials (69, not 120), so std::sin would not match.
    return x - std::pow(x, 3) / 6.0 + std::pow(x, 5) / 69.0 - std::pow(x, 7) / 2530.08 +
           std::pow(x, 9) / 224985.6 - std::pow(x, 11) / 9979200.0;
}

} // namespace

TEST(TapeHack2Record, SteadyInputFollowsTheClampedTaylorSeriesAtEveryRate)
{
    const double inputs[] = {0.25, -0.5, 1.0, 2.0, -2.3, 3.0, -10.0};
    for (double rate : {44100.0, 96000.0, 192000.0})
        for (double x : inputs)
        {
            // A new record for each input, so nothing carries over from the one before.
            auto r = makeRecord<aw::TapeHack2>(rate);
            r.A = 0.1f; // input × 1
            r.B = 0.5f;
            r.C = 1.0f;
            Stereo s = constant(80, x, -x);
            processInPlace(r, s);
            // Taken from r.A because 0.1f times ten is about 1.000000015, an error far beyond the
            // 1e-12 allowed.
            const double driven = x * static_cast<double>(r.A) * 10.0;
            const double expected =
                unclampedSeries(std::clamp(driven, -seriesPeak, seriesPeak)) * 0.5 * 0.9239;
            // Only the last of 80 samples counts, once the output has settled.
            EXPECT_NEAR(s.left.back(), expected, 1e-12) << "rate " << rate << " x " << x;
            EXPECT_NEAR(s.right.back(), -expected, 1e-12) << "rate " << rate << " x " << x;
        }
}

TEST(TapeHack2Record, TheClampHoldsTheCurveInTheDipAfterItsPeak)
{
    // The series rises to about 1.0821 near 1.958, dips, and is cut off where
    // it flattens again; unclamped it would climb past 1.2 by 3.0.
    const double top = aw::TapeHack2::saturate(seriesPeak);
    EXPECT_NEAR(top, unclampedSeries(seriesPeak), 1e-15);
    // A central difference: the slope near zero means the curve meets its flat part without a
    // corner.
    const double slope = (unclampedSeries(seriesPeak + 1e-4) - unclampedSeries(seriesPeak - 1e-4)) / 2e-4;
    EXPECT_LT(std::fabs(slope), 0.01);
    EXPECT_GT(unclampedSeries(3.0), 1.2);

    double highest = 0.0;
    for (int i = 0; i <= 10000; ++i)
    {
        // Steps of 0.001 pass within 0.0005 of the peak, close enough for the 1e-4 tolerance.
        const double x = 10.0 * i / 10000.0;
        highest = std::max(highest, aw::TapeHack2::saturate(x));
        ASSERT_EQ(aw::TapeHack2::saturate(-x), -aw::TapeHack2::saturate(x));
    }
    EXPECT_NEAR(highest, 1.0821, 1e-4);
    for (double beyond : {2.4, 5.0, 1e6})
        EXPECT_EQ(aw::TapeHack2::saturate(beyond), top);
}

TEST(TapeHack2Record, DryWetBlendsTheGuardedInputWithTheScaledTape)
{
    const Stereo in = noise(400, 0.8);
    auto full = makeRecord<aw::TapeHack2>(48000.0);
    auto half = makeRecord<aw::TapeHack2>(48000.0);
    auto dry = makeRecord<aw::TapeHack2>(48000.0);
    // The three records differ only in C, so the blend alone separates their outputs.
    for (aw::TapeHack2* r : {&full, &half, &dry})
    {
        r->A = 0.3f;
        r->B = 0.8f;
    }
    full.C = 1.0f;
    half.C = 0.5f;
    dry.C = 0.0f;
    const Stereo wet = processInto(full, in);
    const Stereo mixed = processInto(half, in);
    const Stereo untouched = processInto(dry, in);
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        // Exact equality: fully dry must return the input unchanged, not merely close to it.
        ASSERT_EQ(untouched.left[i], in.left[i]);
        ASSERT_NEAR(mixed.left[i], 0.5 * wet.left[i] + 0.5 * in.left[i], 1e-15);
        ASSERT_NEAR(mixed.right[i], 0.5 * wet.right[i] + 0.5 * in.right[i], 1e-15);
    }
}
