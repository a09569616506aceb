#include "processor/engine/Engine.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zv
{

namespace
{
constexpr float minAmount = 0.001f; // a pad's repeat amount below this never fires
constexpr int maxRepeats = 8;
constexpr float quietestRepeat = 0.03f;  // velocity under which the echoes stop
constexpr double onLineTolerance = 1e-6; // of a grid step: a hit this close counts as on its line

enum IntervalScale
{
    fifthsScale,
    thirdsScale,
    allScale,
    downScale
};

constexpr int fifths[] = {7, 12, -12, -5, 5};
constexpr int thirds[] = {3, 4, -3, -4, 7};
constexpr int all[] = {3, 4, 5, 7, 12, -12, -5, 10};
constexpr int down[] = {-12, -5, -7, -24, -3};
constexpr std::uint32_t allMask = 7; // eight entries: the low three bits pick one

constexpr int countOf5 = 5;
static_assert(sizeof(fifths) / sizeof(int) == countOf5 && sizeof(thirds) / sizeof(int) == countOf5 &&
              sizeof(down) / sizeof(int) == countOf5 && sizeof(all) / sizeof(int) == allMask + 1);
} // namespace

int Engine::pickInterval(int scale) noexcept
{
    switch (std::clamp(scale, static_cast<int>(fifthsScale), static_cast<int>(downScale)))
    {
    case thirdsScale:
        return thirds[randomIndex(countOf5)];
    case allScale:
        return all[nextRandom() & allMask];
    case downScale:
        return down[randomIndex(countOf5)];
    default:
        return fifths[randomIndex(countOf5)];
    }
}

// A pad hit may answer with echoes of itself on the following grid lines, each
// quieter than the last. They are queued as ordinary triggers marked as repeats,
// so they never echo again.
void Engine::runRepeatGenerator(const Trigger& t) noexcept
{
    if (!params.repeatOn || t.repeat || t.reverse || t.pad < 0 || t.pad >= numPads)
        return;
    const PadParams& pad = pads[static_cast<std::size_t>(t.pad)];
    if (pad.mute || !(pad.gen > minAmount))
        return;

    // The draws come in a fixed order: the chance, then per repeat its pitch
    // (and interval), its direction and its pan.
    const float chance = uniform();
    if (!(pad.gen * params.repeatChance > chance) || !(beatsPerSample > 0.0))
        return;

    const double grid = zarvo::divisionBeats(params.repeatDivision);
    // A trigger is played at its time, or at the block start when it is late.
    const std::int64_t hitSample = std::max(t.time, clock);
    const double hitBeat = blockStartPosition + static_cast<double>(hitSample - clock) * beatsPerSample;
    const double firstLine = grid * (std::floor(hitBeat / grid + onLineTolerance) + 1.0);
    const int count = std::clamp(params.repeatCount, 1, maxRepeats);
    const double gridSamples = grid / beatsPerSample;

    float velocity = t.velocity;
    int pitch = t.pitch;
    for (int k = 0; k < count; ++k)
    {
        velocity *= params.repeatDecay;
        if (velocity < quietestRepeat)
            break;

        if (uniform() < params.repeatPitchChance)
            pitch = t.pitch + pickInterval(params.repeatScale);

        Trigger r;
        r.pad = t.pad;
        r.velocity = velocity;
        r.pitch = pitch;
        r.repeat = true;
        r.note = -1;
        r.slice = -1;
        const double line = firstLine + k * grid;
        r.time = hitSample + std::llround((line - hitBeat) / beatsPerSample);

        if (uniform() < params.repeatReverseChance)
        {
            // A reversed repeat swells into its grid line instead of starting on
            // it. One that would have to begin before the hit cannot reach its
            // line and ends on the line after it.
            r.reverse = true;
            r.reverseLength = gridSamples;
            std::int64_t start = r.time - std::llround(gridSamples);
            if (start < hitSample)
                start = hitSample + std::llround((line + grid - hitBeat) / beatsPerSample) -
                        std::llround(gridSamples);
            r.time = std::max<std::int64_t>(start, clock + 1);
        }

        r.pan = (2.0f * uniform() - 1.0f) * params.repeatSpread;
        queueTrigger(r);
    }
}

} // namespace zv
