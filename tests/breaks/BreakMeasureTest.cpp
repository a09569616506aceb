/*
 * Checks the bar count and tempo worked out from a loop's length, for automatic and forced bar
 * choices.
 */
#include "processor/breaks/BreakMeasure.h"
#include <gtest/gtest.h>

TEST(BreakMeasure, BarsAndTempoFromLength)
{
    struct Case
    {
        double seconds;
        int choice;
        int bars;
        double bpm;
    };
    // Choice 0 is automatic; 1 to 4 force 1, 2, 4 or 8 bars. Tempo is bars * 240 / seconds, so 5 s
    // as 4 bars gives 192.
    const Case cases[] = {
        {2.0, 0, 1, 120.0},         {4.0, 0, 2, 120.0}, {30.0, 0, 13, 104.0}, {1.75, 0, 1, 240.0 / 1.75},
        {3.43, 0, 2, 480.0 / 3.43}, {2.0, 2, 2, 240.0}, {2.0, 4, 8, 960.0},   {10.0, 1, 1, 24.0},
        {5.0, 3, 4, 192.0},         {0.5, 0, 1, 480.0}, // nothing fits: round(0.5 * 100 / 240) = 0 -> at
                                                        // least 1
    };
    for (const auto& c : cases)
    {
        const int bars = zarvo::breakBars(c.seconds, c.choice);
        EXPECT_EQ(bars, c.bars) << c.seconds << " s, choice " << c.choice;
        EXPECT_NEAR(zarvo::breakTempo(c.seconds, bars), c.bpm, 1e-9) << c.seconds;
    }
}
