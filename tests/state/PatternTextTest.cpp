/*
 * Exercises the text form of a step pattern, "length|muted rows|row.step.word", in both
 * directions. patternToLine writes one line, patternFromLine reads it back while clamping or
 * skipping what does not fit, and isPatternText judges beforehand whether a field of several lines
 * is acceptable. The tests move from exact output and a round trip to edited, broken and
 * overflowing input.
 */
#include "processor/state/PatternText.h"
#include "processor/state/Utf8Text.h"
#include <gtest/gtest.h>

TEST(PatternText, WritesLengthMutesAndLowerCaseWords)
{
    zv::Pattern p;
    EXPECT_EQ(zarvo::patternToLine(p), "16||");
    p.length = 32;
    p.rowMute[0] = 1;
    p.rowMute[12] = 1;
    // Set out of order on purpose: the line lists steps by row and then by step. Words are hex
    // without leading zeros, so 0x1 at row 15, step 63 becomes "15.63.1".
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
        // The stride grows with the row: row 0 fills every step, row 15 just steps 0, 16, 32 and
        // 48.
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
        int mutedRow;  // -1: none
        int row, step; // a step to check, -1 for none
        std::uint32_t word;
    };
    // Lengths clamp to 1..64 and muted rows to 0..15, so "17," mutes row 15 and "-3," mutes row 0.
    // Steps off the grid are dropped instead, and 2.5.ff is still read after the bad tokens before
    // it.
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

TEST(PatternText, BrokenTextIsNotReadAtAll)
{
    // Truncated and stray UTF-8 sequences sit where JUCE's walkers would step
    // past the end of the token or the line.
    const std::string lines[] = {
        "16||0.4.40c8\xF0", "16||0.4.ff\xE2\x82",
        "16|\xC3|0.4.1",    "16||0.4.1 \x80\x80\x80",
        "16||0.4.1\t",      "16||" + std::string(zarvo::maxPatternLineBytes, ' ') + "0.4.1",
    };
    for (const auto& line : lines)
    {
        SCOPED_TRACE(line.substr(0, 40));
        zv::Pattern p;
        // Content that differs from a fresh pattern, so the checks below show that unreadable text
        // clears the pattern instead of leaving the old one.
        p.steps[0][4] = 9;
        p.length = 40;
        // The bytes as they are, as a parser copies them out of a document.
        const juce::String text(juce::CharPointer_UTF8(line.data()),
                                juce::CharPointer_UTF8(line.data() + line.size()));
        // The string must hold the damaged bytes unchanged, or the reader would be tested on
        // repaired text.
        ASSERT_EQ(zarvo::rawByteCount(text), line.size());
        zarvo::patternFromLine(p, text);
        EXPECT_EQ(p.length.load(), 16);
        EXPECT_EQ(p.steps[0][4].load(), 0u);
    }
}

TEST(PatternText, HugeNumbersSaturateInsteadOfWrapping)
{
    zv::Pattern p;
    // In 32 bits 4294967296 would wrap to 0 and put a word on row 0, step 0. The valid 1.1.2 at
    // the end must still be read.
    zarvo::patternFromLine(p, "99999999999|99999999999,|0.4294967297.1 4294967296.0.1 -2147483648.0.1 1.1.2");
    EXPECT_EQ(p.length.load(), 64);
    EXPECT_TRUE(p.isRowMuted(15));
    EXPECT_EQ(p.steps[1][1].load(), 2u);
    EXPECT_EQ(p.steps[0][0].load(), 0u) << "rows and steps past the grid are skipped, not wrapped onto it";

    zarvo::patternFromLine(p, "-2147483648||");
    EXPECT_EQ(p.length.load(), 1);
}

TEST(PatternText, WhatAStatesPatternFieldMayHold)
{
    const auto longLine = juce::String::repeatedString("1", static_cast<int>(zarvo::maxPatternLineBytes));
    struct Case
    {
        juce::String text;
        bool accepted;
    };
    // Characters, line length and line count decide here, not ranges: "-5|-3,|" passes because
    // patternFromLine clamps such numbers later. Both limits are inclusive.
    const Case cases[] = {
        {"", true},
        {"16||\n32|0,12,|0.4.40c84064 15.63.1", true},
        {"16||0.4.40C84064\r\n-5|-3,|", true}, // hand-edited
        {longLine, true},
        {longLine + "1", false},
        {"16||0.4.40x", false},
        {"16||0.4.1\t", false},
        {juce::String::fromUTF8("16||0.4.\xC3\xA8"), false},
        {"1\n2\n3\n4\n5\n6\n7\n8", true},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9", false}, // more lines than patterns
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substring(0, 40));
        EXPECT_EQ(zarvo::isPatternText(c.text, 8), c.accepted);
    }
}
