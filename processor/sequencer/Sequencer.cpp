#include "processor/sequencer/Sequencer.h"
#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarvo
{

namespace
{
// Positions within this many quarter notes of a block's start count as inside
// it, so an event meant to fall exactly on a block edge is never lost or
// doubled by rounding. Far below one sample at any tempo.
constexpr double edgeTolerance = 1e-9;

constexpr double percent = 100.0;
constexpr double swingShare = 0.5;   // full swing delays odd steps by half a step
constexpr float laterHitGain = 0.8f; // ratchet hits after the first
constexpr float humanizeDepth = 0.25f;
constexpr float minHumanVelocity = 0.02f;

struct Block
{
    double start;    // quarter notes, minus the tolerance
    double end;      // quarter notes, minus the tolerance
    double position; // the block's real start
    double beatsPerSample;
    std::int64_t clock;
};

// The earliest time t + m * loop (m whole) at or after from.
double firstOccurrence(double t, double loop, double from)
{
    double c = t + loop * std::ceil((from - t) / loop);
    if (c < from)
        c += loop;
    else if (c - loop >= from)
        c -= loop;
    return c;
}

struct SubHit
{
    int pad;
    float velocity;
    int pitch;
    int probability;
    bool reverse;
    double reverseSamples;
};

void queueSubHit(zv::Engine& engine, const SubHit& hit, double at, const Block& block)
{
    if (hit.probability < static_cast<int>(percent) &&
        static_cast<double>(engine.uniform()) >= hit.probability / percent)
        return;

    float v = hit.velocity;
    const float humanize = engine.params.humanize;
    if (humanize > 0.0f)
    {
        const float u = engine.uniform();
        v = std::clamp(v * (1.0f + humanize * humanizeDepth * (2.0f * u - 1.0f)), minHumanVelocity, 1.0f);
    }

    zv::Trigger t;
    t.time = block.clock + static_cast<std::int64_t>(
                               std::floor((at - block.position + edgeTolerance) / block.beatsPerSample));
    t.pad = hit.pad;
    t.velocity = v;
    t.pitch = hit.pitch;
    t.reverse = hit.reverse;
    t.reverseLength = hit.reverse ? hit.reverseSamples : 0.0;
    engine.queueTrigger(t); // a full queue drops the hit
}

// The steps whose hits can fall into the block, as bits of a mask, so the
// words of the others are never read. A step's hits lie within its own span
// widened by the largest micro shifts a word can hold and by the swing; a
// reversed first hit lies in that span moved back by the reverse length. The
// margin is far above the rounding of any position, so no step that is due is
// left out; a step let in that is not due queues nothing, as before.
std::uint64_t stepsNear(const Block& block, double step, int length, double swingDelay, double reverseBeats)
{
    const std::uint64_t all = length >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
    constexpr double lowestMicro = -stepField::centre; // a 7-bit field holds -64..+63
    constexpr double highestMicro = stepField::centre - 1;
    const double low = step * lowestMicro / percent + std::min(0.0, swingDelay);
    const double high = step * (1.0 + highestMicro / percent) + std::max(0.0, swingDelay);
    constexpr double widest = 1.0e12; // steps counted from 0 stay whole numbers far beyond this
    std::uint64_t mask = 0;
    auto add = [&](double from, double to)
    {
        const double margin = 1.0e-6 + 1.0e-12 * (std::abs(from) + std::abs(to));
        const double first = std::ceil((from - margin - high) / step);
        const double last = std::floor((to + margin - low) / step);
        if (!(std::abs(first) < widest && std::abs(last) < widest) || last - first + 1.0 >= length)
        {
            mask = all;
            return;
        }
        for (double u = first; u <= last; ++u)
            mask |= std::uint64_t{1} << static_cast<int>(u - length * std::floor(u / length));
    };
    add(block.start, block.end);
    if (mask != all)
        add(block.start + reverseBeats, block.end + reverseBeats);
    return mask;
}

int stepUnderPosition(double position, double step, double loop, int length)
{
    const double p = position + edgeTolerance;
    double inLoop = p - loop * std::floor(p / loop);
    if (!(inLoop >= 0.0 && inLoop < loop))
        inLoop = 0.0;
    return std::clamp(static_cast<int>(std::floor(inLoop / step)), 0, length - 1);
}
} // namespace

void scheduleSteps(zv::Engine& engine, double blockStartPosition, int numSamples) noexcept
{
    const auto& params = engine.params;
    const double beatsPerSample = engine.beatsPerSample;
    if (numSamples <= 0 || !(beatsPerSample > 0.0) || params.sequencerMode == seqOff ||
        !std::isfinite(blockStartPosition))
    {
        engine.currentStep.store(-1, std::memory_order_relaxed);
        return;
    }

    const auto& pattern =
        engine.patterns[static_cast<std::size_t>(std::clamp(params.pattern, 0, zv::numPatterns - 1))];
    const double step = stepDivisionBeats(params.stepDivision);
    const int length = std::clamp(static_cast<int>(pattern.length.load(std::memory_order_acquire)), 1,
                                  zv::Pattern::maxSteps);
    const double loop = step * length;
    const double reverseBeats = divisionBeats(params.reverseDivision);
    const double reverseSamples = reverseBeats / beatsPerSample;
    const double swingDelay = step * static_cast<double>(params.swing) * swingShare;

    const Block block{blockStartPosition - edgeTolerance,
                      blockStartPosition + beatsPerSample * numSamples - edgeTolerance, blockStartPosition,
                      beatsPerSample, engine.clock};

    const std::uint64_t near = stepsNear(block, step, length, swingDelay, reverseBeats);
    for (int row = 0; row < zv::Pattern::numRows && near != 0; ++row)
    {
        if (pattern.isRowMuted(row))
            continue;
        for (std::uint64_t left = near; left != 0; left &= left - 1)
        {
            const int j = __builtin_ctzll(left);
            const std::uint32_t w = pattern.word(row, j);
            if (!stepIsOn(w))
                continue;

            double t0 = step * j + step * stepMicro(w) / percent;
            if (j % 2 == 1)
                t0 += swingDelay;

            const int hits = stepRatchet(w);
            const float velocity =
                static_cast<float>(stepVelocity(w)) / static_cast<float>(stepField::maxVelocity);
            for (int k = 0; k < hits; ++k)
            {
                // Only the first hit of a step is reversed; it starts early so it ends on the step.
                const bool reversed = k == 0 && stepReverse(w);
                double t = t0 + step * k / hits;
                if (reversed)
                    t -= reverseBeats;

                const SubHit hit{row,          k == 0 ? velocity : velocity * laterHitGain,
                                 stepPitch(w), stepProbability(w),
                                 reversed,     reverseSamples};
                // A block longer than the pattern meets the same hit more than once.
                for (double c = firstOccurrence(t, loop, block.start); c < block.end; c += loop)
                    queueSubHit(engine, hit, c, block);
            }
        }
    }

    engine.currentStep.store(stepUnderPosition(blockStartPosition, step, loop, length),
                             std::memory_order_relaxed);
}

} // namespace zarvo
