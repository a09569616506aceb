#include "processor/breaks/BreakPlayer.h"
#include "processor/breaks/BreakMeasure.h"
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarvo
{

namespace
{
constexpr double sixteenthsPerQuarter = 4.0;
// Sixteenths within this much of a block edge count as on the edge, so a slice
// meant to fall exactly there is neither lost nor doubled by rounding.
constexpr double edgeTolerance = 1e-9; // sixteenth notes
// Added before a slice's time is floored to a sample, as the sequencer does,
// so a slice and a step on the same sixteenth start on the same sample.
constexpr double timeTolerance = 1e-9; // quarter notes
// The shuffled mode replaces at least this share of the slices.
constexpr float shuffledModeMinShare = 0.5f;
// Positions this far from 0 (quarter notes) are taken as broken host data.
constexpr double farthestPosition = 1.0e12;
// A runaway tempo could put thousands of sixteenths into one block; the
// queue could not hold more than this anyway.
constexpr int maxSlicesPerBlock = zv::TriggerQueue::capacity;

std::int64_t positiveModulo(std::int64_t k, std::int64_t n) noexcept
{
    const std::int64_t m = k % n;
    return m < 0 ? m + n : m;
}
} // namespace

double breakSeconds(const zv::Sample& sample) noexcept
{
    if (sample.isEmpty() || !(sample.sampleRate > 0.0))
        return 0.0;
    return static_cast<double>(sample.numFrames()) / sample.sampleRate;
}

void scheduleBreak(zv::Engine& engine, double blockStartPosition, int numSamples) noexcept
{
    const auto& params = engine.params;
    const zv::Sample* breakSample = engine.ownBreak;
    const double beatsPerSample = engine.beatsPerSample;
    if (!engine.transportRunning || numSamples <= 0 || !(beatsPerSample > 0.0) ||
        params.breakMode == breakOff || breakSample == nullptr || breakSample->isEmpty() ||
        !std::isfinite(blockStartPosition) || std::abs(blockStartPosition) > farthestPosition)
        return;

    const int bars = breakBars(breakSeconds(*breakSample), params.breakBars);
    const int sliceCount = bars * breakSlicesPerBar;
    const double sliceFrames = static_cast<double>(breakSample->numFrames()) / sliceCount;

    const float shuffle = params.breakMode == breakShuffled
                              ? std::max(params.breakShuffle, shuffledModeMinShare)
                              : params.breakShuffle;
    const float stutter = params.breakStutter;
    const float reverse = params.breakReverse;

    const double blockEnd = blockStartPosition + beatsPerSample * numSamples;
    const auto first =
        static_cast<std::int64_t>(std::ceil(blockStartPosition * sixteenthsPerQuarter - edgeTolerance));
    const double last = blockEnd * sixteenthsPerQuarter - edgeTolerance;

    int scheduled = 0;
    for (std::int64_t k = first; static_cast<double>(k) < last && scheduled < maxSlicesPerBlock;
         ++k, ++scheduled)
    {
        int slice = static_cast<int>(positiveModulo(k, sliceCount));

        // Draws in a fixed order: shuffle chance, new index, stutter chance, reverse chance.
        if (shuffle > 0.0f && engine.uniform() < shuffle)
            slice = engine.randomIndex(sliceCount);
        if (stutter > 0.0f && engine.lastBreakSlice >= 0 && engine.uniform() < stutter)
            slice = engine.lastBreakSlice;
        const bool reversed = reverse > 0.0f && engine.uniform() < reverse;
        engine.lastBreakSlice = slice;

        const double at = static_cast<double>(k) / sixteenthsPerQuarter;
        const double offset = std::floor((at - blockStartPosition + timeTolerance) / beatsPerSample);

        zv::Trigger t;
        t.time = engine.clock + std::max<std::int64_t>(0, static_cast<std::int64_t>(offset));
        t.pad = zv::breakPad;
        t.velocity = 1.0f;
        t.slice = slice;
        t.sliceLength = static_cast<int>(sliceFrames);
        t.sliceReverse = reversed;
        t.sliceStart = static_cast<int>(sliceFrames * slice);
        t.pan = 0.0f;
        engine.queueTrigger(t); // a full queue drops the slice

        engine.breakPosition.store(static_cast<float>(slice) / static_cast<float>(sliceCount),
                                   std::memory_order_relaxed);
    }
}

} // namespace zarvo
