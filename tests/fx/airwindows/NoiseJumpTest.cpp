#include "processor/fx/airwindows/NoiseJump.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cstdint>
#include <gtest/gtest.h>

// A jump of n steps lands where n single steps of the records' own noise do,
// across powers of two, their neighbours and counts past the largest table entry.
TEST(NoiseJump, LandsWhereSteppingOneAtATimeLands)
{
    const std::uint64_t counts[] = {
        0, 1, 2, 3, 61, 127, 255, 256, 257, 1024, 65537, (1u << 23) + 5, (1u << 24) + 3};
    for (const auto n : counts)
    {
        std::uint32_t stepped = 0x9E3779B9u;
        for (std::uint64_t i = 0; i < n; ++i)
            aw::advanceNoise(stepped);
        std::uint32_t jumped = 0x9E3779B9u;
        aw::jumpNoise(jumped, n);
        EXPECT_EQ(jumped, stepped) << n << " steps";
    }
}

TEST(NoiseJump, BothChannelsAndTheAlternationMoveTogether)
{
    std::uint32_t left = 12345u, right = 67890u;
    bool flip = false;
    aw::jumpNoiseAndFlip(left, right, flip, 3);
    std::uint32_t l = 12345u, r = 67890u;
    for (int i = 0; i < 3; ++i)
    {
        aw::advanceNoise(l);
        aw::advanceNoise(r);
    }
    EXPECT_EQ(left, l);
    EXPECT_EQ(right, r);
    EXPECT_TRUE(flip);
    aw::jumpNoiseAndFlip(left, right, flip, -4); // nothing moves for no frames
    EXPECT_EQ(left, l);
    EXPECT_TRUE(flip);
}
