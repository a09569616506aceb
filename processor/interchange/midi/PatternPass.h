#pragma once
#include "processor/sequencer/Pattern.h"
#include <vector>

namespace zarvo
{

// How the sequencer plays a pattern: the parameter values that move its hits.
struct PatternPlay
{
    int stepDivision = 0;    // index of the step choices (Divisions.h)
    float swing = 0.0f;      // 0..1
    int reverseDivision = 7; // division index of a reversed step's lead
    float humanize = 0.0f;   // 0..1
};

// One hit of a pattern as the sequencer plays it.
struct PlayedHit
{
    double beats = 0.0; // from the pattern's start, within its loop
    int pad = 0;        // 0..15
    int velocity = 0;   // 1..127
};

// The hits of one pass of a pattern, in time order.
struct PatternPass
{
    std::vector<PlayedHit> hits;
    double stepBeats = 0.25;
    double loopBeats = 4.0;
    // Some step plays by chance or the velocities are humanized: the hits are
    // one draw of the sequencer's generator from its seed, not the notation.
    bool drawn = false;
};

// Runs the sequencer itself over one loop of the pattern, from the engine's
// seed, and keeps what it schedules. Muted rows are left out; a hit pushed
// past the loop's end (micro shift, swing) or before its start (a reversed
// first step) comes at the time it is heard within the loop.
PatternPass firstPass(const zv::Pattern& pattern, const PatternPlay& play);

} // namespace zarvo
