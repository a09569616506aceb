/*
 * Checks mutatePattern, which changes a pattern in place according to a seed and an amount.
 * busyPattern supplies a fixed starting point, and copyOf and same let a test compare the result
 * with it. A changed step must be one of three kinds: a ghost on an empty step, a soft hit that
 * dropped out, or a hit given a new ratchet count.
 */
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/StepWord.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The complete word written on an empty step, spelled as bits so that it does not depend on how
// makeStep packs its fields.
constexpr std::uint32_t ghost = 0x40964032u;

std::unique_ptr<zv::Pattern> busyPattern()
{
    auto p = std::make_unique<zv::Pattern>();
    std::array<zarvo::Role, 16> roles;
    roles.fill(zarvo::Role::None);
    const zarvo::Role kit[] = {zarvo::Role::Kick, zarvo::Role::Snare, zarvo::Role::HatClosed,
                               zarvo::Role::Perc, zarvo::Role::Tom,   zarvo::Role::Rim,
                               zarvo::Role::Bass};
    for (std::size_t i = 0; i < std::size(kit); ++i)
        roles[i] = kit[i];
    zarvo::generatePattern(*p, 3, roles, 5, 0.0f);
    // Words from elsewhere may lie outside the editing limits.
    p->setWord(6, 3, 0u << 24 | 120u << 17 | 127u << 8 | 110u);
    return p;
}

std::unique_ptr<zv::Pattern> copyOf(const zv::Pattern& p)
{
    auto c = std::make_unique<zv::Pattern>();
    zarvo::copyPattern(p, *c);
    return c;
}

bool same(const zv::Pattern& a, const zv::Pattern& b)
{
    // Covers all 64 steps and the length, but not the row mutes.
    for (int r = 0; r < 16; ++r)
        for (int s = 0; s < 64; ++s)
            if (a.word(r, s) != b.word(r, s))
                return false;
    return a.length.load() == b.length.load();
}
} // namespace

TEST(MutatePattern, AmountZeroAndEmptyPatternsChangeNothing)
{
    const auto original = busyPattern();
    auto p = copyOf(*original);
    zarvo::mutatePattern(*p, 123, 0.0f);
    EXPECT_TRUE(same(*p, *original));

    auto empty = std::make_unique<zv::Pattern>();
    zarvo::mutatePattern(*empty, 123, 10.0f);
    for (int r = 0; r < 16; ++r)
        for (int s = 0; s < 64; ++s)
            ASSERT_EQ(empty->word(r, s), 0u) << "no ghosts in rows without hits";

    auto zeroLength = copyOf(*original);
    // Length 0 leaves no step to visit, so even a large amount must change nothing. Only words are
    // compared below, because same() would also want the original length.
    zeroLength->length.store(0);
    zarvo::mutatePattern(*zeroLength, 123, 10.0f);
    for (int r = 0; r < 16; ++r)
        for (int s = 0; s < 64; ++s)
            ASSERT_EQ(zeroLength->word(r, s), original->word(r, s));
}

TEST(MutatePattern, IsDeterministicAndOnlyMakesTheAllowedChanges)
{
    const auto original = busyPattern();
    int ghosts = 0, drops = 0, ratchets = 0;
    for (unsigned seed = 0; seed < 100; ++seed)
    {
        auto a = copyOf(*original);
        auto b = copyOf(*original);
        zarvo::mutatePattern(*a, seed, 1.0f);
        zarvo::mutatePattern(*b, seed, 1.0f);
        ASSERT_TRUE(same(*a, *b)) << "seed " << seed;
        EXPECT_EQ(a->length.load(), 32);

        for (int r = 0; r < 16; ++r)
            for (int s = 0; s < 64; ++s)
            {
                const std::uint32_t before = original->word(r, s), after = a->word(r, s);
                if (before == after)
                    continue;
                ASSERT_LT(s, 32) << "steps past the length stay";
                const int vel = zarvo::stepVelocity(before);
                // Velocity 0 marks an empty step. What the step held before decides the kind of
                // change, so this test comes ahead of the one for a drop.
                if (vel == 0)
                {
                    ASSERT_EQ(after, ghost);
                    ++ghosts;
                }
                else if (after == 0)
                {
                    ASSERT_LT(vel, 70) << "only soft hits drop out";
                    ++drops;
                }
                else
                {
                    const int hits = zarvo::stepRatchet(after);
                    ASSERT_TRUE(hits == 2 || hits == 3);
                    // The word busyPattern puts on row 6, step 3 lies outside the limits.
                    // withRatchet brings its other fields into range too, so the expected value
                    // has to go through that function.
                    ASSERT_EQ(after, zarvo::withRatchet(before, hits))
                        << "velocity and reverse kept, limits applied";
                    ++ratchets;
                }
            }
    }
    // Each kind must turn up within the 100 seeds, or the branch that checks it would have proved
    // nothing.
    EXPECT_GT(ghosts, 0);
    EXPECT_GT(drops, 0);
    EXPECT_GT(ratchets, 0);
}

TEST(MutatePattern, RatchetCountComesFromTheStateMidwayThroughTheExtraAdvance)
{
    // One loud step and an amount that makes the ratchet certain: the first
    // draw decides, the next advance picks 2 or 3 hits.
    int seen[4] = {};
    for (unsigned seed = 1; seed <= 64; ++seed)
    {
        auto p = std::make_unique<zv::Pattern>();
        p->length.store(1);
        p->setWord(0, 0, zarvo::makeStep(100, 100, 1, true, 7, -9));
        zarvo::mutatePattern(*p, seed, 12.5f);

        pm::Rng rng(seed);
        rng.next();
        // Two of the three xorshift steps are repeated by hand from the state after the first
        // draw. The third, x ^= x << 5, cannot alter bit 0, so the parity used here is also that
        // of the next full state.
        std::uint32_t x = rng.state;
        x ^= x << 13;
        x ^= x >> 17;
        const int expected = (x & 1u) == 0 ? 2 : 3;
        ASSERT_EQ(p->word(0, 0), zarvo::makeStep(100, 100, expected, true, 7, -9)) << "seed " << seed;
        ++seen[expected];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST(MutatePattern, EmptyRowsDrawNothing)
{
    // The same line on row 0, or on row 9 behind nine empty rows, varies alike.
    auto low = std::make_unique<zv::Pattern>();
    auto high = std::make_unique<zv::Pattern>();
    for (int s = 0; s < 16; ++s)
    {
        // Soft hit, loud hit and rest take turns, so all three kinds of change can occur. If empty
        // steps drew once each, nine empty rows of 16 would put row 9 behind by 144 draws.
        const std::uint32_t w = s % 3 == 0 ? zarvo::makeStep(40) : (s % 3 == 1 ? zarvo::makeStep(110) : 0u);
        low->setWord(0, s, w);
        high->setWord(9, s, w);
    }
    zarvo::mutatePattern(*low, 2024, 2.0f);
    zarvo::mutatePattern(*high, 2024, 2.0f);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(low->word(0, s), high->word(9, s)) << "step " << s;
}

TEST(MutatePattern, OnlyHitsBelowVelocity70CanDropOut)
{
    // An amount this large makes every chance certain.
    for (unsigned seed : {1u, 2u, 3u})
    {
        auto p = std::make_unique<zv::Pattern>();
        p->length.store(3);
        // 69 and 70 sit on either side of the limit: the first must drop even though a ratchet
        // would be certain too, the second must stay. Step 2 is empty and becomes a ghost, since
        // its row has hits.
        p->setWord(0, 0, zarvo::makeStep(69));
        p->setWord(0, 1, zarvo::makeStep(70));
        zarvo::mutatePattern(*p, seed, 12.5f);
        EXPECT_EQ(p->word(0, 0), 0u);
        EXPECT_EQ(zarvo::stepVelocity(p->word(0, 1)), 70);
        EXPECT_GE(zarvo::stepRatchet(p->word(0, 1)), 2);
        EXPECT_EQ(p->word(0, 2), ghost);
    }
}
