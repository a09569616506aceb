#include "processor/interchange/kits/PadMapping.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
zarvo::ImportedInstrument instrument(const char* name, int note = -1)
{
    zarvo::ImportedInstrument i;
    i.name = name;
    i.note = note;
    i.layers.push_back({{"/x/" + juce::String(name) + ".wav"}, 0.0f});
    return i;
}

int padOf(const zarvo::PadAssignment& a, int index)
{
    for (int pad = 0; pad < zarvo::importPadCount; ++pad)
        if (a.instrument[static_cast<std::size_t>(pad)] == index)
            return pad + 1;
    return 0;
}
} // namespace

// Pads count from 1, as the editor shows them; the first factory kit has
// kicks on 1-2, snares on 3 and 7, rim 4, hats 5, 8 (pedal) and 6 (open),
// toms 9, 10, 12, the crash 11, the clap 14 and percussion 15.
TEST(PadMapping, GmNoteOrNameReachesThePadTheFactoryKitsGiveItsPart)
{
    const struct
    {
        const char* name;
        int note;
        int pad;
    } cases[] = {
        {"x", 36, 1},          {"x", 35, 1},          {"x", 38, 3},        {"x", 40, 3},
        {"x", 37, 4},          {"x", 42, 5},          {"x", 46, 6},        {"x", 44, 8},
        {"x", 41, 9},          {"x", 47, 10},         {"x", 50, 12},       {"x", 49, 11},
        {"x", 39, 14},         {"x", 56, 15},         {"Kick", -1, 1},     {"Bass Drum 1", -1, 1},
        {"Snare Rim", -1, 4},  {"Side Stick", -1, 4}, {"Hat Open", -1, 6}, {"HH Pedal", -1, 8},
        {"Closed Hat", -1, 5}, {"Floor Tom", -1, 9},  {"Tom 2", -1, 10},   {"High Tom", -1, 12},
        {"Crash", -1, 11},     {"China", -1, 11},     {"Clap", -1, 14},    {"Cowbell", -1, 15},
    };
    for (const auto& c : cases)
    {
        zarvo::ImportedKit kit;
        kit.instruments.push_back(instrument(c.name, c.note));
        EXPECT_EQ(padOf(zarvo::assignPads(kit), 0), c.pad) << c.name << " " << c.note;
    }
}

TEST(PadMapping, TheSixteenADrumPartMostNeedsAndTheRestCounted)
{
    zarvo::ImportedKit kit;
    // Twelve percussion instruments first, then a second kick, then the core parts.
    for (int i = 0; i < 12; ++i)
        kit.instruments.push_back(instrument("Conga", 60 + i));
    kit.instruments.push_back(instrument("Kick 2", 35));
    for (const int note : {36, 38, 42, 46, 44, 48, 45, 43, 49, 51, 37, 39})
        kit.instruments.push_back(instrument("core", note));
    kit.instruments.push_back(instrument("Empty")); // no files: never placed, never counted
    kit.instruments.back().layers.clear();

    const auto a = zarvo::assignPads(kit);
    EXPECT_EQ(a.leftOut, 25 - 16);
    for (int i = 14; i < 25; ++i)
        EXPECT_GT(padOf(a, i), 0) << "core part " << i;
    EXPECT_EQ(padOf(a, 12), 1) << "the kit's first kick";
    EXPECT_EQ(padOf(a, 13), 2) << "the second kick, on the factory kits' second kick pad";
    // One of each part comes first, then second ones: three congas fit.
    int percussion = 0;
    for (int i = 0; i < 12; ++i)
        percussion += padOf(a, i) > 0 ? 1 : 0;
    EXPECT_EQ(percussion, 3);
    EXPECT_GT(padOf(a, 0), 0);
    EXPECT_EQ(padOf(a, 11), 0);

    // Every pad holds a different instrument.
    std::set<int> used;
    for (const int i : a.instrument)
    {
        if (i >= 0)
        {
            EXPECT_TRUE(used.insert(i).second);
        }
    }
    EXPECT_EQ(used.size(), 16u);
}
