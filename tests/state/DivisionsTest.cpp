/*
 * Checks the musical division tables against lengths worked out from their display names, so that
 * a name and its beat count cannot drift apart, and pins what an index outside a table gives.
 */
#include "processor/state/Divisions.h"
#include "processor/state/ParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
// Reads a division text as musicians do: "1/N" is 4/N quarter notes, "T" makes it a
// triplet (two thirds), "." dots it (one and a half), "k bar" is k bars of four.
double quarterNotesOf(const juce::String& text)
{
    // Bars go first because their text has no slash: "2 bar" gives 4 * 2 = 8.
    if (text.endsWith(" bar"))
        return 4.0 * text.upToFirstOccurrenceOf(" ", false, false).getDoubleValue();
    // "1/8T" gives 4 / 8 = 0.5 here, then two thirds of that, about 0.333.
    double length = 4.0 / text.fromFirstOccurrenceOf("/", false, false).getDoubleValue();
    if (text.endsWith("T"))
        length *= 2.0 / 3.0;
    if (text.endsWith("."))
        length *= 1.5;
    return length;
}

TEST(Divisions, NamesAndLengthsAgree)
{
    const juce::StringArray names = zarvo::divNames();
    const juce::StringArray expected{"1/64", "1/32", "1/32T", "1/16T", "1/16", "1/16.",
                                     "1/8T", "1/8",  "1/8.",  "1/4T",  "1/4",  "1/4.",
                                     "1/2",  "1/2.", "1 bar", "2 bar", "4 bar"};
    ASSERT_EQ(names, expected);
    for (int i = 0; i < pm::numDivisions; ++i)
        EXPECT_DOUBLE_EQ(pm::divisionBeats[i], quarterNotesOf(names[i])) << names[i];
}

TEST(Divisions, IndexOutsideTheListReadsAsTheNearestEnd)
{
    const struct
    {
        // The list has 17 entries, so 16 is the last valid index and 17 the first to be pulled
        // back.
        int index;
        int clamped;
    } cases[] = {{-5, 0}, {-1, 0}, {0, 0}, {7, 7}, {16, 16}, {17, 16}, {1000, 16}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(zarvo::clampDivision(c.index), c.clamped) << c.index;
        EXPECT_DOUBLE_EQ(zarvo::divisionBeats(c.index), pm::divisionBeats[c.clamped]) << c.index;
    }
}

TEST(Divisions, StepLengthsFollowTheStepChoices)
{
    for (int i = 0; i < pm::numStepDivisions; ++i)
        EXPECT_DOUBLE_EQ(zarvo::stepDivisionBeats(i), quarterNotesOf(zarvo::stepDivisionNames[i]))
            << zarvo::stepDivisionNames[i];

    // Unlike the main list, an unknown step index does not go to the nearest end: -1 and 99 both
    // read as a sixteenth.
    constexpr double sixteenth = 0.25;
    for (int unknown : {-1, 5, 99})
        EXPECT_DOUBLE_EQ(zarvo::stepDivisionBeats(unknown), sixteenth) << unknown;
}
} // namespace
