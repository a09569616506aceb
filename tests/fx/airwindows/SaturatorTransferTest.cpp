/*
 * Checks points and trends of five saturator curves against values worked out from their formulas,
 * not against recorded output. Every test takes its records from makeRecord, which resets and
 * seeds them, and sets parameters afterwards; those it does not set keep what the new record
 * holds. processInPlace overwrites the signal, so tests that still need the input keep a copy.
 * Steady levels pin single points of a curve, while sines and noise are judged by rms or by
 * bounds.
 */
#include "fx/airwindows/SaturatorHarness.h"
#include "processor/fx/airwindows/Density2.h"
#include "processor/fx/airwindows/Drive.h"
#include "processor/fx/airwindows/Fracture2.h"
#include "processor/fx/airwindows/Spiral2.h"
#include "processor/fx/airwindows/Tube2.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{
constexpr double pi = 3.14159265358979323846;

Stereo sine(int frames, double hz, double level, double rate)
{
    Stereo s(frames);
    for (std::size_t i = 0; i < s.left.size(); ++i)
        s.left[i] = s.right[i] = level * std::sin(2.0 * pi * hz * static_cast<double>(i) / rate);
    return s;
}

// The average runs from index `from` to the end, which lets callers skip a start-up stretch.
// `from` must be below v.size(), otherwise the division has no valid count.
double rms(const std::vector<double>& v, std::size_t from)
{
    double sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return std::sqrt(sum / static_cast<double>(v.size() - from));
}

// The expected noise state is stepped here independently of the record. The shifts 13, 17 and 5
// must keep this order: a state of 1 becomes 270369. Zero would stay zero for good, so seeds have
// to be nonzero.
std::uint32_t xorshift(std::uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}
} // namespace

TEST(SaturatorTransfer, DriveAtZeroIsAClampedWire)
{
    auto r = makeRecord<aw::Drive>(44100.0);
    r.A = 0.0f;
    r.B = 0.0f;
    Stereo s(6);
    s.left = {0.25, -0.5, 0.999, 1.5, -3.0, 0.0};
    s.right = s.left;
    // The seed has to be read before processing, because the record advances fpdL as it runs.
    const std::uint32_t seed = r.fpdL;
    processInPlace(r, s);
    // 1.5 and -3.0 are held at 1 and -1 while the rest pass unchanged. The sixth sample is left
    // out because silence does not come back as zero.
    const std::vector<double> expected = {0.25, -0.5, 0.999, 1.0, -1.0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(s.left[i], expected[i]) << i;
    // Silence becomes the guard value from the state after five advances.
    std::uint32_t state = seed;
    // One advance for each of the five frames ahead of the silent one.
    for (int i = 0; i < 5; ++i)
        state = xorshift(state);
    EXPECT_DOUBLE_EQ(s.left[5], state * 1.18e-17);
}

TEST(SaturatorTransfer, DriveBendsByTheSquaredDrive)
{
    // A = 0.25: drive (2A)^2 = 0.25, below one 0.6 stage, so
    // y = 1.25 * (x - x * (0.25|x|)^2).
    struct Case
    {
        double x, y;
    };
    // For 0.8 the bend is (0.25 * 0.8)^2 = 0.04, giving 1.25 * 0.768 = 0.96. Full scale gives
    // 1.171875, above one, so the clamp seen at zero drive does not bound the output here.
    const Case cases[] = {
        {0.8, 1.25 * (0.8 - 0.8 * 0.04)}, {-0.4, 1.25 * (-0.4 + 0.4 * 0.01)}, {1.0, 1.25 * 0.9375}};
    for (const auto& c : cases)
    {
        auto r = makeRecord<aw::Drive>(44100.0);
        r.A = 0.25f;
        Stereo s = constant(1, c.x, c.x);
        processInPlace(r, s);
        EXPECT_NEAR(s.left[0], c.y, 1e-12) << c.x;
    }
}

TEST(SaturatorTransfer, DriveHighPassRemovesDcAtEveryRate)
{
    for (double rate : {44100.0, 192000.0})
    {
        auto r = makeRecord<aw::Drive>(rate);
        r.A = 0.0f;
        r.B = 0.4f;
        // One second of a steady level, as many frames as the rate, so both rates get the same
        // time to settle. The first sample must still pass nearly whole; only the last must have
        // decayed.
        Stereo s = constant(static_cast<int>(rate), 0.5, -0.5);
        processInPlace(r, s);
        EXPECT_GT(s.left[0], 0.45);
        EXPECT_LT(std::fabs(s.left.back()), 1e-3) << rate;
        EXPECT_LT(std::fabs(s.right.back()), 1e-3) << rate;
    }
}

TEST(SaturatorTransfer, DensityZeroWithoutHighPassIsTransparent)
{
    auto r = makeRecord<aw::Density2>(48000.0);
    r.A = 0.2f; // density 5A - 1 = 0
    r.B = 0.0f;
    const Stereo input = noise(400, 0.9);
    Stereo s = input;
    processInPlace(r, s);
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        ASSERT_NEAR(s.left[i], input.left[i], 1e-6) << i; // 5 * 0.2f is not exactly 1
        ASSERT_NEAR(s.right[i], input.right[i], 1e-6) << i;
    }
}

TEST(SaturatorTransfer, DensityBoostsAboveZeroAndStarvesBelow)
{
    const Stereo input = sine(4800, 220.0, 0.5, 48000.0);
    // Skipping 480 frames leaves out the first 10 ms. The outputs are measured over the same span,
    // so the ratios compare like with like.
    const double inputRms = rms(input.left, 480);
    auto boosted = makeRecord<aw::Density2>(48000.0);
    boosted.A = 0.4f; // density 1
    auto starved = makeRecord<aw::Density2>(48000.0);
    starved.A = 0.0f; // density -1
    Stereo b = input, s = input;
    processInPlace(boosted, b);
    processInPlace(starved, s);
    EXPECT_GT(rms(b.left, 480), inputRms * 1.1);
    EXPECT_LT(rms(s.left, 480), inputRms * 0.9);
}

TEST(SaturatorTransfer, SpiralCurveAndItsOneSampleLateScaling)
{
    auto plain = makeRecord<aw::Spiral2>(44100.0);
    plain.A = 0.5f; // gain 1
    plain.B = 0.0f;
    plain.C = 0.0f; // no presence: sin(x|x|)/|x|
    Stereo s(3);
    s.left = {0.5, -0.8, 1.0};
    s.right = s.left;
    processInPlace(plain, s);
    // For 0.5 the sine takes 0.5 * 0.5 = 0.25 and the result is divided by 0.5, about 0.495. The
    // sign comes from the sine's argument, since the divisor is a magnitude.
    EXPECT_NEAR(s.left[0], std::sin(0.25) / 0.5, 1e-12);
    EXPECT_NEAR(s.left[1], std::sin(-0.64) / 0.8, 1e-12);
    EXPECT_NEAR(s.left[2], std::sin(1.0), 1e-12);

    // Full presence scales by the previous input, itself gained again:
    // with gain 4 the second sample gives sin(3.2 * 2) / 2.
    auto presence = makeRecord<aw::Spiral2>(44100.0);
    presence.A = 1.0f;
    presence.B = 0.0f;
    presence.C = 1.0f;
    Stereo p(2);
    // With gain 4 the samples act as 2 and 3.2. The second is scaled by the earlier 2 rather than
    // by itself, giving sin(6.4) / 2, about 0.058. The first is scaled by an empty history and
    // comes out as zero.
    p.left = {0.5, 0.8};
    p.right = p.left;
    processInPlace(presence, p);
    EXPECT_NEAR(p.left[0], 0.0, 1e-12); // no previous sample yet
    EXPECT_NEAR(p.left[1], std::sin(3.2 * 2.0) / 2.0, 1e-12);
}

TEST(SaturatorTransfer, TubeNeverPassesFullScaleAndFlattensTheBottom)
{
    for (float tube : {0.0f, 0.5f, 1.0f})
    {
        auto r = makeRecord<aw::Tube2>(44100.0);
        r.A = 1.0f;
        r.B = tube;
        // Noise up to four times full scale drives the input well past the limit; the 1e-12
        // allowance covers rounding only.
        Stereo s = noise(4000, 4.0);
        processInPlace(r, s);
        for (std::size_t i = 0; i < s.left.size(); ++i)
            ASSERT_LE(std::fabs(s.left[i]), 1.0 + 1e-12) << i;

        // The curve flattens the bottom of the wave: a steady negative level
        // comes out smaller than the same positive one.
        auto a = makeRecord<aw::Tube2>(44100.0);
        a.A = 1.0f;
        a.B = tube;
        Stereo dc = constant(16, 0.3, -0.3);
        processInPlace(a, dc);
        // The channels carry opposite levels, so a symmetric curve would make this sum zero. A
        // positive sum means the negative side came out smaller.
        EXPECT_GT(dc.left.back() + dc.right.back(), 1e-3) << "tube " << tube;
    }
}

TEST(SaturatorTransfer, TubeAveragesAboveTwiceTheReferenceRate)
{
    // A tone at the Nyquist frequency is mostly averaged away at 96 kHz.
    auto atRef = makeRecord<aw::Tube2>(44100.0);
    auto atHigh = makeRecord<aw::Tube2>(96000.0);
    for (auto* r : {&atRef, &atHigh})
    {
        r->A = 1.0f;
        r->B = 0.5f;
    }
    Stereo ref(200), high(200);
    // Alternating signs put the tone at half the sample rate whatever the rate is. Averaging
    // neighbours then cancels 0.5 against -0.5, which is why the 96 kHz record must come out
    // nearly silent.
    for (std::size_t i = 0; i < ref.left.size(); ++i)
        ref.left[i] = ref.right[i] = high.left[i] = high.right[i] = i % 2 ? -0.5 : 0.5;
    processInPlace(atRef, ref);
    processInPlace(atHigh, high);
    EXPECT_GT(rms(ref.left, 20), 0.3);
    EXPECT_LT(rms(high.left, 20), 0.05);
}

TEST(SaturatorTransfer, FractureExpandsThenFoldsBeyondAQuarterTurn)
{
    struct Case
    {
        float stagesB;
        double x, y;
    };
    // 0.7 lies below a quarter turn (about 1.571) and gets a plain sine. 2.0 lies beyond it, so
    // the sine is halved and moved by 0.5 to about 0.955, mirrored for -2.0. In the last case 0.3
    // grows to 0.39 and then 0.5421 before the sine.
    const Case cases[] = {
        {0.0f, 0.7, std::sin(0.7)},
        {0.0f, 2.0, std::sin(2.0) * 0.5 + 0.5},
        {0.0f, -2.0, std::sin(-2.0) * 0.5 - 0.5},
        {0.25f, 0.3, std::sin(0.3 * 1.3 * 1.39)}, // two x(|x| + 1) stages
    };
    for (const auto& c : cases)
    {
        auto r = makeRecord<aw::Fracture2>(44100.0);
        r.A = 0.1f; // density 1, as after reset, so nothing glides
        r.B = c.stagesB;
        Stereo s = constant(4, c.x, c.x);
        processInPlace(r, s);
        EXPECT_NEAR(s.left[3], c.y, 1e-6) << c.x;
    }
}

TEST(SaturatorTransfer, FractureGlidesFromThePreviousBlock)
{
    constexpr int n = 100;
    constexpr double x = 1e-4; // small enough that sin(d x) is d x
    auto r = makeRecord<aw::Fracture2>(44100.0);
    r.A = 0.1f;
    Stereo first = constant(n, x, x);
    processInPlace(r, first);
    // The parameter changes between two calls on the same record, without a reset, because the
    // glide starts from the density the previous block ended on.
    r.A = 0.2f; // density from 1 to 2 across the next block
    Stereo second = constant(n, x, x);
    processInPlace(r, second);
    Stereo third = constant(n, x, x);
    processInPlace(r, third);

    EXPECT_NEAR(first.left[0], x, 1e-9);
    // Frame 0 already moves one step: 0.99 * 1 + 0.01 * 2 = 1.01. Frame 50 gives 0.49 * 1 + 0.51 *
    // 2 = 1.51.
    EXPECT_NEAR(second.left[0] / x, 1.0 + 1.0 / n, 1e-6);
    // Frame i weighs the old value by (n - 1 - i) / n.
    EXPECT_NEAR(second.left[50] / x, 2.0 - 49.0 / n, 1e-6);
    // The old value has no weight left on the last frame, so the new density is reached inside the
    // block and the third block starts at 2 without a step.
    EXPECT_NEAR(second.left[n - 1] / x, 2.0, 1e-6);
    for (int i = 1; i < n; ++i)
        ASSERT_GT(second.left[static_cast<std::size_t>(i)], second.left[static_cast<std::size_t>(i - 1)]);
    EXPECT_NEAR(third.left[0] / x, 2.0, 1e-6);
}
