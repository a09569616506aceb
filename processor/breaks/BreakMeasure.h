#pragma once

namespace zarvo
{

// How many bars a break of the given length holds. brkBars 1-4 fixes it at
// 1, 2, 4 or 8; AUTO (0) takes the first of those whose tempo lies in
// [70, 140) BPM, else the length in bars at 100 BPM.
int breakBars(double seconds, int brkBarsChoice) noexcept;

// The tempo a break of that length and bar count plays at, in BPM.
double breakTempo(double seconds, int bars) noexcept;

} // namespace zarvo
