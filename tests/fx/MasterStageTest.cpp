/*
 * Checks the last stage of the chain: a master gain and a ceiling that ramp, a width control, a
 * soft ceiling curve and the removal of non-finite samples. MasterRun prepares one stage and feeds
 * it whole signals in blocks, keeping the latest output for inspection. Its stage persists between
 * calls, which the ramp test relies on: the first call sets the starting gains and the second one
 * moves them.
 */
#include "processor/fx/MasterStage.h"
#include "FxSignals.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// Amplitude decibels: -6 dB gives about 0.501 and -36 dB about 0.0158.
float dbToGain(float db)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

zarvo::MasterParams unity(float ceilingDb = 0.0f, float width = 1.0f)
{
    // The values are master dB, ceiling dB and width, in that order; a master of 0 dB is a gain of
    // 1.
    return {0.0f, ceilingDb, width};
}

struct MasterRun
{
    zarvo::MasterStage stage;
    std::vector<float> left, right;

    explicit MasterRun(double rate = 48000.0) { stage.prepare(rate, 512); }

    // Takes the signals by value, so the caller's vectors stay intact, and overwrites the previous
    // output. Both channels must have the same length, since the loop follows the left one.
    void process(std::vector<float> l, std::vector<float> r, const zarvo::MasterParams& p, int block = 256)
    {
        left = std::move(l);
        right = std::move(r);
        for (std::size_t pos = 0; pos < left.size(); pos += static_cast<std::size_t>(block))
        {
            const int n =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), left.size() - pos));
            stage.process(left.data() + pos, right.data() + pos, n, p);
        }
    }
};

} // namespace

TEST(MasterStage, GainsRampLinearlyOver50ms)
{
    struct Case
    {
        double rate;
        float fromMaster, toMaster, fromCeiling, toCeiling;
        float input; // a steady level
    } cases[] = {
        {48000.0, -36.0f, 6.0f, 0.0f, 0.0f, 0.01f},
        {44100.0, 6.0f, -36.0f, 0.0f, 0.0f, 0.01f},
        {192000.0, 0.0f, 0.0f, -12.0f, 0.0f, 50.0f}, // far above the knee the output is the ceiling
        {96000.0, 0.0f, 0.0f, 0.0f, -12.0f, -50.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz");
        MasterRun run(c.rate);
        // 100 ms, twice the ramp, so the second half also checks that the gain stays at its
        // target.
        const auto frames = static_cast<std::size_t>(0.1 * c.rate);
        zarvo::MasterParams p{c.fromMaster, c.fromCeiling, 1.0f};
        run.process(std::vector<float>(frames, c.input), std::vector<float>(frames, c.input), p);
        // The first blocks after prepare already sit at their values.
        const bool ceilingRamp = c.fromCeiling != c.toCeiling;
        // For a ceiling case the loud input pins the output to the ceiling with the input's sign.
        // For a master case the 0.01 input stays far below the knee and is simply scaled.
        const float startValue =
            ceilingRamp ? std::copysign(dbToGain(c.fromCeiling), c.input) : c.input * dbToGain(c.fromMaster);
        ASSERT_NEAR(run.left.front(), startValue, 1e-5f * std::abs(startValue));

        p = {c.toMaster, c.toCeiling, 1.0f};
        run.process(std::vector<float>(frames, c.input), std::vector<float>(frames, c.input), p);
        const auto ramp = static_cast<std::size_t>(0.05 * c.rate);
        const double from = ceilingRamp ? dbToGain(c.fromCeiling) : dbToGain(c.fromMaster);
        const double to = ceilingRamp ? dbToGain(c.toCeiling) : dbToGain(c.toMaster);
        const double scale = ceilingRamp ? std::copysign(1.0, c.input) : c.input;
        for (std::size_t j = 0; j < frames; ++j)
        {
            // The first frame has already moved one step, and the target is reached on frame ramp
            // - 1: at 48 kHz the ramp is 2400 frames, so j = 2399 gives 1.
            const double share = std::min(1.0, static_cast<double>(j + 1) / static_cast<double>(ramp));
            // The ramp is linear in gain, not in decibels: from -36 to 6 dB the halfway gain is
            // (0.0158 + 1.9953) / 2, about 1.0056.
            const double expected = scale * (from + (to - from) * share);
            ASSERT_NEAR(run.left[j], expected, 1e-3 * std::abs(scale) * std::max(from, to)) << j;
        }
    }
}

TEST(MasterStage, MinimumMasterAttenuatesToAboutOneSixtieth)
{
    MasterRun run;
    zarvo::MasterParams p{-36.0f, 0.0f, 1.0f};
    run.process(std::vector<float>(512, 0.5f), std::vector<float>(512, -0.5f), p);
    EXPECT_NEAR(run.left.back(), 0.5f * 0.01585f, 1e-5f);
    EXPECT_NEAR(run.right.back(), -0.5f * 0.01585f, 1e-5f);
}

TEST(MasterStage, WidthNarrowsAndWidensTheSide)
{
    const std::vector<float> l = {0.3f, -0.2f, 0.05f, 0.0f};
    const std::vector<float> r = {0.1f, 0.25f, -0.4f, 0.0f};
    struct Case
    {
        float width;
        bool unchanged; // passes bit for bit
    } cases[] = {{0.0f, false}, {0.5f, false}, {1.0f, true}, {1.0005f, true}, {1.5f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        MasterRun run;
        run.process(l, r, unity(0.0f, c.width));
        // Width 1.0005 counts as 1, so the stage must return the input itself and not a result
        // 0.05 per cent wider.
        const float w = c.unchanged ? 1.0f : c.width;
        for (std::size_t i = 0; i < l.size(); ++i)
        {
            const float mid = 0.5f * (l[i] + r[i]);
            // For 0.3 and 0.1 at width 0.5, mid is 0.2 and side 0.05, giving 0.25 and 0.15. The
            // results stay below the 0.7 knee even at width 1.5, so the ceiling does not bend
            // them.
            const float side = 0.5f * (l[i] - r[i]) * w;
            EXPECT_NEAR(run.left[i], mid + side, 1e-6f);
            EXPECT_NEAR(run.right[i], mid - side, 1e-6f);
            if (c.width == 0.0f)
            {
                EXPECT_EQ(run.left[i], run.right[i]);
            }
            if (c.unchanged)
            {
                EXPECT_EQ(run.left[i], l[i]);
                EXPECT_EQ(run.right[i], r[i]);
            }
        }
    }
}

TEST(MasterStage, SoftCeilingIsLinearBelowTheKneeAndNeverPassesTheCeiling)
{
    for (float ceilingDb : {-12.0f, -6.0f, -0.3f, 0.0f})
    {
        SCOPED_TRACE(ceilingDb);
        const float ceiling = dbToGain(ceilingDb);
        const float knee = 0.7f * ceiling;
        // Ascending values i x |i| x 1e-6, from -400 to 400: dense around zero and the knee,
        // coarse far above. The order matters for the fold-back check.
        std::vector<float> sweep;
        for (int i = -20000; i <= 20000; ++i)
            sweep.push_back(static_cast<float>(i) * 1e-4f * std::abs(static_cast<float>(i)) * 1e-2f);
        // These three break the ascending order, so the main loop stops before them and they are
        // checked separately.
        sweep.push_back(1e30f);
        sweep.push_back(-1e30f);
        sweep.push_back(std::numeric_limits<float>::max());

        MasterRun run;
        // The block is longer than the sweep of 40004 samples, so the stage gets it all in one
        // call.
        run.process(sweep, sweep, unity(ceilingDb), 1 << 16);
        float previous = -ceiling;
        for (std::size_t i = 0; i + 3 < sweep.size(); ++i)
        {
            const float x = sweep[i], y = run.left[i];
            ASSERT_LE(std::abs(y), ceiling) << x;
            if (std::abs(x) <= knee)
            {
                ASSERT_EQ(y, x);
            }
            else
            {
                ASSERT_LE(std::abs(y), std::abs(x)) << x;
            }
            ASSERT_GE(y, previous) << x; // never folds back
            // The curve must be odd, and calling it directly also ties the processed output to the
            // static function.
            ASSERT_EQ(-zarvo::MasterStage::softCeiling(-x, ceiling), y);
            previous = y;
        }
        for (std::size_t i = sweep.size() - 3; i < sweep.size(); ++i)
            EXPECT_NEAR(std::abs(run.left[i]), ceiling, 1e-6f);

        // Above the knee the curve is knee + (ceiling - knee) × tanh((x - knee) / (ceiling - knee)).
        for (float share : {0.71f, 0.75f, 1.0f, 1.5f, 3.0f})
        {
            const double x = share * ceiling, k = 0.7 * ceiling, room = ceiling - k;
            // At a ceiling of 1 and share 1, k is 0.7 and room 0.3, so the result is 0.7 + 0.3
            // tanh(1), about 0.928.
            const double expected = k + room * std::tanh((x - k) / room);
            EXPECT_NEAR(zarvo::MasterStage::softCeiling(static_cast<float>(x), ceiling), expected, 1e-6)
                << share;
        }
        // Just above the knee the curve still follows the input closely.
        const float justAbove = knee * 1.001f;
        // tanh has slope 1 at zero, so the curve leaves the straight part without a corner.
        EXPECT_NEAR(zarvo::MasterStage::softCeiling(justAbove, ceiling), justAbove, 1e-5f * knee);
    }
}

TEST(MasterStage, ALoudMixStaysUnderTheDefaultCeiling)
{
    const float ceiling = dbToGain(-0.3f); // about 0.966
    MasterRun run;
    const auto loud = fxtest::sine(48000, 97.0, 48000.0, 20.0f);
    run.process(loud, loud, {6.0f, -0.3f, 1.0f});
    for (float y : run.left)
        ASSERT_LE(std::abs(y), ceiling);
    // Staying under the ceiling would also hold for a stage that just turns the level down; this
    // asks that the peaks get within one per cent of it.
    EXPECT_GT(*std::max_element(run.left.begin(), run.left.end()), 0.99f * ceiling);
}

TEST(MasterStage, NonFiniteSamplesLeaveAsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float l, r, width;
        float outL, outR;
    } cases[] = {
        {nan, 0.3f, 1.0f, 0.0f, 0.3f}, {inf, 0.3f, 1.0f, 0.0f, 0.3f}, {-inf, -0.2f, 1.0f, 0.0f, -0.2f},
        {inf, 0.3f, 0.5f, 0.0f, 0.0f}, {0.1f, nan, 1.5f, 0.0f, 0.0f}, {nan, nan, 1.0f, 0.0f, 0.0f},
        {inf, -inf, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.l << ", " << c.r << " at width " << c.width);
        MasterRun run;
        // The bad sample sits between two good ones, which shows whether it leaves anything behind
        // in the stage.
        run.process({0.2f, c.l, 0.2f}, {0.2f, c.r, 0.2f}, unity(0.0f, c.width));
        EXPECT_EQ(run.left[1], c.outL);
        EXPECT_EQ(run.right[1], c.outR);
        // The neighbours are untouched by the bad sample.
        EXPECT_NEAR(run.left[2], 0.2f, 1e-6f);
        EXPECT_NEAR(run.right[2], 0.2f, 1e-6f);
    }
}
