/*
 * Checks that clear resets a whole pattern and that copyPattern transfers words, row mutes and
 * length. scribble fills a pattern with values derived from a salt, so a field that either
 * function missed would show up afterwards.
 */
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/StepWord.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Fills every word, flag and the length with values that differ from a cleared pattern.
void scribble(zv::Pattern& p, std::uint32_t salt)
{
    for (int r = 0; r < zv::Pattern::numRows; ++r)
    {
        // The velocities run from 1 to 127 and are never 0, so no step starts out empty. With
        // salts 3 and 11 each word differs between the two patterns.
        for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            p.setWord(r, s,
                      zarvo::makeStep(
                          1 + static_cast<int>((salt + static_cast<std::uint32_t>(r * 64 + s)) % 127u)));
        p.setRowMuted(r, (r + static_cast<int>(salt)) % 3 == 0);
    }
    // The result lies between 20 and 59, so it cannot be mistaken for the cleared length of 16.
    p.length.store(static_cast<int>(20 + salt % 40));
}

void expectSame(const zv::Pattern& a, const zv::Pattern& b)
{
    for (int r = 0; r < zv::Pattern::numRows; ++r)
    {
        for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            ASSERT_EQ(a.word(r, s), b.word(r, s)) << "row " << r << " step " << s;
        EXPECT_EQ(a.isRowMuted(r), b.isRowMuted(r)) << "row " << r;
    }
    EXPECT_EQ(a.length.load(), b.length.load());
}
} // namespace

TEST(Pattern, ClearTurnsEverythingOffAtLength16)
{
    auto p = std::make_unique<zv::Pattern>();
    EXPECT_EQ(p->length.load(), 16);
    scribble(*p, 5);
    p->clear();
    for (int r = 0; r < zv::Pattern::numRows; ++r)
    {
        for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            ASSERT_EQ(p->word(r, s), 0u);
        EXPECT_FALSE(p->isRowMuted(r));
    }
    EXPECT_EQ(p->length.load(), 16);
}

TEST(Pattern, CopyMakesAnExactCopyIncludingMutesAndLength)
{
    auto patterns = std::make_unique<std::array<zv::Pattern, 8>>();
    auto& a = (*patterns)[0];
    auto& h = (*patterns)[7];
    scribble(a, 3);
    scribble(h, 11);
    zarvo::copyPattern(a, h);
    expectSame(a, h);

    // Copying a pattern onto itself leaves it as it was.
    auto reference = std::make_unique<zv::Pattern>();
    // The reference is taken first, since a damaged pattern could not be compared with itself.
    zarvo::copyPattern(a, *reference);
    zarvo::copyPattern(a, a);
    expectSame(a, *reference);
}
