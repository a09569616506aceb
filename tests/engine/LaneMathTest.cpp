// The side-by-side forms of the read and window helpers must give exactly the
// values of their one-at-a-time forms, so a voice sounds the same whichever
// path renders it.
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The seed must not be 0, or the generator stays at 0 and each value becomes -1. Otherwise the top
// 24 bits map onto [-1, 1) without rounding.
std::vector<float> noise(int n, std::uint32_t seed)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (auto& v : x)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}

// Stricter than ==, since it tells 0.0 from -0.0.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(LaneMath, HermiteLanesMatchTheSingleReadBitForBit)
{
    const auto a = noise(64, 1u);
    const auto b = noise(64, 2u);
    const auto c = noise(64, 3u);
    const auto d = noise(64, 4u);
    const auto fractions = noise(400, 5u);
    for (int k = 0; k < 100; ++k)
    {
        // Stays in 1..60, so the frames i - 1 to i + 2 lie within the 64. The second index moves
        // in steps of 7 to differ from the first: k = 9 gives 10 and 4.
        const int i = 1 + k % 60;
        const int i2 = 1 + (k * 7) % 60;
        // Brings the noise from [-1, 1) to a fraction in [0, 1).
        const float f = 0.5f * (fractions[static_cast<size_t>(4 * k)] + 1.0f);
        const float f2 = 0.5f * (fractions[static_cast<size_t>(4 * k + 1)] + 1.0f);
        // Each pointer names the first of four frames, one before the index. Lanes 0 and 1 share
        // one position and fraction, lanes 2 and 3 another, so a mix-up between the pairs shows.
        const pm::Floats r = pm::hermiteLanes(a.data() + i - 1, b.data() + i - 1, c.data() + i2 - 1,
                                              d.data() + i2 - 1, pm::Floats{f, f, f2, f2});
        auto one = [](const std::vector<float>& x, int at, float frac)
        {
            const auto s = static_cast<size_t>(at);
            return pm::hermite4(x[s - 1], x[s], x[s + 1], x[s + 2], frac);
        };
        EXPECT_TRUE(sameBits(r[0], one(a, i, f))) << k;
        EXPECT_TRUE(sameBits(r[1], one(b, i, f))) << k;
        EXPECT_TRUE(sameBits(r[2], one(c, i2, f2))) << k;
        EXPECT_TRUE(sameBits(r[3], one(d, i2, f2))) << k;
    }
}

TEST(LaneMath, StereoReadMatchesTheClampedReadAtEveryPosition)
{
    const auto l = noise(16, 6u);
    const auto r = noise(16, 7u);
    // Eighths are exact in binary, so the loop really reaches 15.0, the last frame, and covers
    // both edges, where neighbours are missing.
    for (double p = 0.0; p <= 15.0; p += 0.125)
    {
        float left = 0.0f;
        float right = 0.0f;
        pm::readHermiteStereo(l.data(), r.data(), 16, p, left, right);
        EXPECT_TRUE(sameBits(left, pm::readHermite(l.data(), 16, p))) << p;
        EXPECT_TRUE(sameBits(right, pm::readHermite(r.data(), 16, p))) << p;
    }
}

TEST(LaneMath, WindowRunMatchesTheWindowAtEveryAge)
{
    // Short, odd, long and so long that the last ages round onto the table's end.
    for (const int length : {64, 441, 24000, 40000001})
    {
        SCOPED_TRACE(length);
        for (const int from : {0, 3, std::max(length - 70, 0)})
        {
            // 67 is no multiple of four or eight, so a run in groups also has a remainder to
            // handle.
            float run[67];
            pm::hannWindowRun(from, length, 67, run);
            // For length 64 the run goes past the window's end; ages from 64 on are not compared.
            for (int k = 0; k < 67 && from + k < length; ++k)
                ASSERT_TRUE(sameBits(run[k], pm::hannWindow(from + k, length))) << from + k;
        }
    }
}
