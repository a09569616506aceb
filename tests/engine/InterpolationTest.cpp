/*
 * Checks the four-point interpolation against an independent formula, against curves it must
 * reproduce and at the ends of a buffer, and then the filter's response to a constant input.
 */
#include "processor/engine/Interpolation.h"
#include "processor/engine/Svf.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Catmull-Rom written out in its textbook polynomial form.
float catmullRom(float ym1, float y0, float y1, float y2, float f)
{
    // At f = 0 this gives y0 and at f = 1 it gives y1, so neighbouring segments join.
    return 0.5f * (2.0f * y0 + (y1 - ym1) * f + (2.0f * ym1 - 5.0f * y0 + 4.0f * y1 - y2) * f * f +
                   (3.0f * y0 - ym1 - 3.0f * y1 + y2) * f * f * f);
}
} // namespace

TEST(Interpolation, MatchesCatmullRomAndReproducesLinesAndParabolas)
{
    const float points[][4] = {
        {0.3f, -0.7f, 0.9f, 0.1f}, {1.0f, 1.0f, 1.0f, 1.0f}, {-1.0f, 0.5f, -0.25f, 0.75f}};
    for (const auto& p : points)
        for (float f = 0.0f; f < 1.0f; f += 0.125f)
            EXPECT_NEAR(pm::hermite4(p[0], p[1], p[2], p[3], f), catmullRom(p[0], p[1], p[2], p[3], f),
                        1e-6f);

    std::vector<float> ramp(64);
    std::vector<float> parabola(64);
    for (int i = 0; i < 64; ++i)
    {
        ramp[static_cast<size_t>(i)] = 0.25f * static_cast<float>(i) - 3.0f;
        parabola[static_cast<size_t>(i)] = 0.01f * static_cast<float>(i * i);
    }
    // Each position has all four frames around it, from 0 to 3 at x = 1.0 up to 60 to 63 at x =
    // 61.75, so edge handling plays no part here.
    for (double x : {1.0, 1.5, 2.25, 10.125, 31.9, 61.75})
    {
        EXPECT_NEAR(pm::readHermite(ramp.data(), 64, x), 0.25 * x - 3.0, 1e-5) << x;
        EXPECT_NEAR(pm::readHermite(parabola.data(), 64, x), 0.01 * x * x, 1e-4) << x;
    }
}

TEST(Interpolation, EdgesRepeatTheOuterFrames)
{
    const std::vector<float> x = {1.0f, 2.0f, 4.0f};
    EXPECT_FLOAT_EQ(pm::readHermite(x.data(), 3, 0.0), 1.0f);
    EXPECT_FLOAT_EQ(pm::readHermite(x.data(), 3, 2.0), 4.0f);
    // Near the first frame the missing left neighbour counts as frame 0.
    EXPECT_FLOAT_EQ(pm::readHermite(x.data(), 3, 0.5), pm::hermite4(1.0f, 1.0f, 2.0f, 4.0f, 0.5f));
    // Past the last frame the value 4 is used again: (-1 + 9 * 2 + 9 * 4 - 4) / 16 = 3.0625.
    EXPECT_FLOAT_EQ(pm::readHermite(x.data(), 3, 1.5), pm::hermite4(1.0f, 2.0f, 4.0f, 4.0f, 0.5f));
}

TEST(StateVariableFilter, LowPassPassesDcAndHighPassBlocksIt)
{
    const float g = static_cast<float>(std::tan(3.14159265358979 * 500.0 / 48000.0));
    const auto gains = pm::svfGains(g, 1.4f);
    // Each filter needs its own pair of states, because both run side by side in one loop.
    float ls1 = 0.0f, ls2 = 0.0f, hs1 = 0.0f, hs2 = 0.0f;
    float low = 0.0f, high = 0.0f;
    // One second is thousands of times the settling time of a 500 Hz filter, so only the steady
    // state is left to compare.
    for (int i = 0; i < 48000; ++i)
    {
        low = pm::svfLowPass(1.0f, ls1, ls2, gains);
        high = pm::svfHighPass(1.0f, hs1, hs2, gains, 1.4f);
    }
    EXPECT_NEAR(low, 1.0f, 1e-5f);
    EXPECT_NEAR(high, 0.0f, 1e-5f);
}
