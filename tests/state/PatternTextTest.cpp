#include "processor/state/PatternText.h"
#include <gtest/gtest.h>

TEST(PatternText, WritesLengthMutesAndLowerCaseWords)
{
    zv::Pattern p;
    EXPECT_EQ(zarvo::patternToLine(p), "16||");
    p.length = 32;
    p.rowMute[0] = 1;
    p.rowMute[12] = 1;
    p.steps[0][4] = 0x40C84064u;
    p.steps[15][63] = 0x1u;
    p.steps[3][0] = 0x7fffffffu;
    EXPECT_EQ(zarvo::patternToLine(p), "32|0,12,|0.4.40c84064 3.0.7fffffff 15.63.1");
}

TEST(PatternText, RoundTripIsBitForBit)
{
    zv::Pattern a;
    a.length = 48;
    for (int row = 0; row < 16; ++row)
    {
        a.rowMute[static_cast<size_t>(row)] = row % 5 == 0;
        for (int step = 0; step < 64; step += row + 1)
            a.steps[static_cast<size_t>(row)][static_cast<size_t>(step)] =
                0x40C84064u ^ static_cast<std::uint32_t>(row * 977 + step * 31);
    }
    zv::Pattern b;
    zarvo::patternFromLine(b, zarvo::patternToLine(a));
    EXPECT_EQ(b.length.load(), 48);
    for (size_t row = 0; row < 16; ++row)
    {
        EXPECT_EQ(b.rowMute[row].load(), a.rowMute[row].load());
        for (size_t step = 0; step < 64; ++step)
            ASSERT_EQ(b.steps[row][step].load(), a.steps[row][step].load()) << row << "." << step;
    }
}

TEST(PatternText, HandEditedAndOutOfRangeLines)
{
    struct Case
    {
        const char* line;
        int length;
        int mutedRow;           // -1: none
        int row, step;          // a step to check, -1 for none
        std::uint32_t word;
    };
    const Case cases[] = {
        {"99||", 64, -1, -1, 0, 0},
        {"0||", 1, -1, -1, 0, 0},
        {"-5||", 1, -1, -1, 0, 0},
        {"16|17,|", 16, 15, -1, 0, 0},
        {"16|-3,|", 16, 0, -1, 0, 0},
        {"16||0.4.40C84064", 16, -1, 0, 4, 0x40C84064u},
        {"16||0.4.40x c8", 16, -1, 0, 4, 0x40u}, // only the first token counts; "x" is skipped
        {"16||16.0.1 0.64.1 1.2.3.4 bad 2.5.ff", 16, -1, 2, 5, 0xffu},
        {"", 16, -1, -1, 0, 0},
        {"32|", 16, -1, -1, 0, 0}, // fewer than three fields: cleared
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        zv::Pattern p;
        p.steps[7][7] = 5; // stale content is cleared first
        p.rowMute[9] = 1;
        zarvo::patternFromLine(p, c.line);
        EXPECT_EQ(p.length.load(), c.length);
        EXPECT_EQ(p.steps[7][7].load(), 0u);
        for (int row = 0; row < 16; ++row)
            EXPECT_EQ(p.rowMute[static_cast<size_t>(row)].load() != 0, row == c.mutedRow) << row;
        if (c.row >= 0)
        {
            EXPECT_EQ(p.steps[static_cast<size_t>(c.row)][static_cast<size_t>(c.step)].load(), c.word);
        }
    }
}
