#include "processor/interchange/midi/PatternPass.h"
#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/sequencer/Sequencer.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace zarvo
{

namespace
{
// The scratch sequencer counts in 1/16 of a 960 ppq tick, so a hit's sample
// time is its exact time to far better than a file tick.
constexpr double samplesPerBeat = 960.0 * 16.0;
constexpr int maxVelocity = 127;

bool drawsChance(const zv::Pattern& pattern, int length, float humanize)
{
    for (int row = 0; row < zv::Pattern::numRows; ++row)
    {
        if (pattern.isRowMuted(row))
            continue;
        for (int j = 0; j < length; ++j)
        {
            const auto w = pattern.word(row, j);
            if (stepIsOn(w) && (humanize > 0.0f || stepProbability(w) < stepField::maxProbability))
                return true;
        }
    }
    return false;
}
} // namespace

PatternPass firstPass(const zv::Pattern& pattern, const PatternPlay& play)
{
    PatternPass pass;
    const int length = std::clamp(static_cast<int>(pattern.length.load(std::memory_order_acquire)), 1,
                                  zv::Pattern::maxSteps);
    pass.stepBeats = stepDivisionBeats(play.stepDivision);
    pass.loopBeats = pass.stepBeats * length;
    pass.drawn = drawsChance(pattern, length, play.humanize);

    auto engine = std::make_unique<zv::Engine>();
    auto& params = engine->params;
    params.sequencerMode = seqWithHost;
    params.pattern = 0;
    params.stepDivision = play.stepDivision;
    params.swing = play.swing;
    params.reverseDivision = play.reverseDivision;
    params.humanize = play.humanize;
    engine->beatsPerSample = 1.0 / samplesPerBeat;
    engine->tempo = 120.0;

    auto& copy = engine->patterns[0];
    copy.length.store(length);
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int j = 0; j < length; ++j)
            copy.setWord(row, j, pattern.word(row, j));

    // One row at a time keeps the trigger queue from filling; the rows still
    // come in the sequencer's own order, so the generator draws as in one
    // block that holds the whole loop.
    const auto numSamples = static_cast<int>(std::ceil(pass.loopBeats * samplesPerBeat));
    for (int row = 0; row < zv::Pattern::numRows; ++row)
    {
        if (pattern.isRowMuted(row))
            continue;
        for (int other = 0; other < zv::Pattern::numRows; ++other)
            copy.setRowMuted(other, other != row);
        engine->queue.clear();
        scheduleSteps(*engine, 0.0, numSamples);
        while (!engine->queue.empty())
        {
            const auto t = engine->queue.pop();
            const int velocity =
                std::clamp(static_cast<int>(std::lround(t.velocity * maxVelocity)), 1, maxVelocity);
            pass.hits.push_back({static_cast<double>(t.time) / samplesPerBeat, t.pad, velocity});
        }
    }
    std::stable_sort(pass.hits.begin(), pass.hits.end(),
                     [](const PlayedHit& a, const PlayedHit& b) { return a.beats < b.beats; });
    return pass;
}

} // namespace zarvo
