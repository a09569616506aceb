#pragma once

// Tempo divisions: the 17 note lengths shared by the grain, generator, reverse,
// delay and glitch rates, and the five step lengths of the sequencer.
// All lengths are in quarter notes.

namespace pm
{
inline constexpr int numDivisions = 17;

inline constexpr double divisionBeats[numDivisions] = {
    0.0625,     // 1/64
    0.125,      // 1/32
    1.0 / 12.0, // 1/32T
    1.0 / 6.0,  // 1/16T
    0.25,       // 1/16
    0.375,      // 1/16.
    1.0 / 3.0,  // 1/8T
    0.5,        // 1/8
    0.75,       // 1/8.
    2.0 / 3.0,  // 1/4T
    1.0,        // 1/4
    1.5,        // 1/4.
    2.0,        // 1/2
    3.0,        // 1/2.
    4.0,        // 1 bar
    8.0,        // 2 bar
    16.0,       // 4 bar
};

inline constexpr int numStepDivisions = 5;

// Order of the sequencer's step choices: "1/16", "1/32", "1/8", "1/16T", "1/8T".
inline constexpr double stepDivisionBeats[numStepDivisions] = {0.25, 0.125, 0.5, 1.0 / 6.0, 1.0 / 3.0};
} // namespace pm

namespace zarvo
{
// Item texts, index for index with pm::divisionBeats and pm::stepDivisionBeats.
inline constexpr const char* divisionNames[pm::numDivisions] = {
    "1/64", "1/32", "1/32T", "1/16T", "1/16", "1/16.", "1/8T",  "1/8",  "1/8.",
    "1/4T", "1/4",  "1/4.",  "1/2",   "1/2.", "1 bar", "2 bar", "4 bar"};

inline constexpr const char* stepDivisionNames[pm::numStepDivisions] = {"1/16", "1/32", "1/8", "1/16T",
                                                                        "1/8T"};

// A stored or automated division index may lie outside the list; it reads as the nearest end.
constexpr int clampDivision(int index)
{
    return index < 0 ? 0 : (index >= pm::numDivisions ? pm::numDivisions - 1 : index);
}

// Length in quarter notes of a division index, clamped first.
constexpr double divisionBeats(int index)
{
    return pm::divisionBeats[clampDivision(index)];
}

// Length in quarter notes of a sequencer step choice; an unknown choice counts as a sixteenth.
constexpr double stepDivisionBeats(int stepDivIndex)
{
    constexpr double sixteenth = 0.25;
    return stepDivIndex >= 0 && stepDivIndex < pm::numStepDivisions ? pm::stepDivisionBeats[stepDivIndex]
                                                                    : sixteenth;
}
} // namespace zarvo
