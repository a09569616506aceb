/*
 * Converts between a break's length, its bar count and its tempo, in 4/4.
 */
#include "processor/breaks/BreakMeasure.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr int barChoices[] = {1, 2, 4, 8};
constexpr double slowestBpm = 70.0, fastestBpm = 140.0, fallbackBpm = 100.0;
constexpr double beatsPerBar = 4.0;
} // namespace

int breakBars(double seconds, int choice) noexcept
{
    if (choice >= 1 && choice <= 4)
        return barChoices[choice - 1];
    if (!(seconds > 0.0))
        return 1;
    for (int bars : barChoices)
    {
        // Four seconds would be 60 BPM as one bar, so two bars at 120 are taken.
        const double bpm = 240.0 * bars / seconds;
        if (bpm >= slowestBpm && bpm < fastestBpm)
            return bars;
    }
    // Thirty seconds gives 12.5, rounded to 13 bars; one second rounds to 0 and is raised to 1.
    const double atFallback = seconds * fallbackBpm / (60.0 * beatsPerBar);
    return std::max(1, static_cast<int>(std::min(std::round(atFallback), 1.0e6)));
}

double breakTempo(double seconds, int bars) noexcept
{
    return seconds > 0.0 ? bars * beatsPerBar * 60.0 / seconds : 0.0;
}

} // namespace zarvo
