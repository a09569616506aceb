/*
 * Pins the random sequence to literal values, because a seed has to keep giving the same patterns.
 */
#include "processor/sequencer/Rng.h"
#include <gtest/gtest.h>

TEST(PatternRng, SeedingScramblesTheSeedAndAvoidsTheZeroState)
{
    EXPECT_EQ(pm::Rng(0).state, 12345u);
    EXPECT_EQ(pm::Rng(7).state, 0x53848410u);
    // 2854438647 * 0x9E3779B1 + 12345 wraps to exactly 0, which would lock the generator.
    EXPECT_EQ(pm::Rng(2854438647u).state, 1u);

    pm::Rng r(99);
    r.next();
    r.reseed(7);
    EXPECT_EQ(r.state, 0x53848410u);
}

TEST(PatternRng, FollowsTheXorshiftSequence)
{
    pm::Rng one(0);
    one.state = 1;
    // 1 ^ (1 << 13) is 0x2001, the right shift by 17 adds nothing, and ^ (0x2001 << 5) gives
    // 0x42021, which is 270369.
    EXPECT_EQ(one.next(), 270369u);

    pm::Rng r(7);
    const std::uint32_t expected[] = {2748995571u, 3450613569u, 1086408451u};
    for (auto e : expected)
    {
        EXPECT_EQ(r.next(), e);
        EXPECT_EQ(r.state, e);
    }

    pm::Rng u(7);
    // The first draw, 2748995571, divided by 2^32 is about 0.64005.
    EXPECT_FLOAT_EQ(u.uniform(), 0.6400503516197205f);
    EXPECT_FLOAT_EQ(u.uniform(), 0.8034085631370544f);
    EXPECT_FLOAT_EQ(u.uniform(), 0.25294917821884155f);
}
