/*
 * Slows a stereo mix to a halt like a tape and spins it back up by reading a ring of recorded
 * frames at a changing lag. Each frame is recorded, then speed moves, lag gathers the speed lost,
 * and the delayed read replaces the live sound. Once released and back at full speed, a crossfade
 * returns to the live mix and clears the lag. That state carries over between blocks, and prepare
 * must size the ring before process has any effect.
 */
#include "processor/fx/TapeStop.h"
#include "processor/engine/Engine.h"
#include "processor/fx/RingFrame.h"
#include <algorithm>
#include <cmath>

namespace pm
{

namespace
{
constexpr double audibleLag = 0.5;     // below half a frame the live mix passes untouched
constexpr double fadeBelowSpeed = 6.0; // the sound fades out below a sixth of normal speed
constexpr double minStopFrames = 0.05;
constexpr double spinUpFactor = 2.0; // the tape starts twice as fast as it stops
} // namespace

void TapeStop::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // Twice lagMargin as the floor keeps the unsigned subtraction for maxLag in run from wrapping
    // at low sample rates.
    const auto frames =
        std::max<std::size_t>(static_cast<std::size_t>(ringSeconds * sampleRate), 2 * lagMargin);
    ringL.assign(frames, 0.0f);
    ringR.assign(frames, 0.0f);
    reset();
}

void TapeStop::reset() noexcept
{
    std::fill(ringL.begin(), ringL.end(), 0.0f);
    std::fill(ringR.begin(), ringR.end(), 0.0f);
    writeIndex = 0;
    speed = 1.0;
    lag = 0.0;
    catchUp = 1.0f;
    rest.wake();
}

bool TapeStop::recovering() const noexcept
{
    // Stays true after release until the crossfade clears lag, so process goes on playing the tail
    // with params.on false.
    return speed < 1.0 || lag > audibleLag;
}

float TapeStop::readRing(const std::vector<float>& ring, double position) const noexcept
{
    const auto length = static_cast<double>(ring.size());
    // With 100 frames, writeIndex 10 and lag 12.25, position -2.25 wraps to 97.75 and blends
    // frames 97 and 98 at 0.75.
    while (position < 0.0)
        position += length;
    while (position >= length)
        position -= length;
    auto i0 = static_cast<std::size_t>(position);
    if (i0 >= ring.size())
        i0 = ring.size() - 1;
    const std::size_t i1 = i0 + 1 == ring.size() ? 0 : i0 + 1;
    const auto frac = static_cast<float>(position - static_cast<double>(i0));
    return ring[i0] + (ring[i1] - ring[i0]) * frac;
}

void TapeStop::process(zv::StereoBus& mix, int numSamples, const zarvo::TapeStopParams& params) noexcept
{
    if (numSamples > mix.size())
        return;
    process(mix.l(), mix.r(), numSamples, params);
}

void TapeStop::process(float* left, float* right, int numSamples,
                       const zarvo::TapeStopParams& params) noexcept
{
    if (numSamples <= 0 || ringL.empty() || !(params.on || recovering()))
        return;

    const double stopFrames = static_cast<double>(params.time) * sampleRate;
    // A time of 0.5 at 48000 gives 24000 frames to a halt; zero, negative or non-finite times give
    // a step of 20, a halt within one frame.
    const double step = 1.0 / std::max(std::isfinite(stopFrames) ? stopFrames : minStopFrames, minStopFrames);

    const bool silent = zarvo::isSilent(left, right, numSamples);
    if (rest.asleep() && !silent)
        rest.wake();
    if (rest.asleep())
    {
        // Input and ring are both all zeros, so the block already holds the right output; speed,
        // lag and writeIndex still advance as if awake.
        run<false>(left, right, numSamples, params.on, step);
        return;
    }
    run<true>(left, right, numSamples, params.on, step);
    // Once a whole ring of silence has been written, all it can play is silence.
    rest.noteQuiet(silent && rest.skippingAllowed(), numSamples);
    if (rest.quietFor(static_cast<std::int64_t>(ringL.size())))
        rest.sleep();
}

template <bool withAudio>
void TapeStop::run(float* left, float* right, int numSamples, bool engaged, double step) noexcept
{
    const std::size_t ringFrames = ringL.size();
    const double maxLag = static_cast<double>(ringFrames - static_cast<std::size_t>(lagMargin));
    const auto catchUpStep = static_cast<float>(1.0 / (catchUpSeconds * sampleRate));

    for (int i = 0; i < numSamples; ++i)
    {
        float liveL = 0.0f, liveR = 0.0f;
        if constexpr (withAudio)
        {
            liveL = left[i];
            liveR = right[i];
            // Goes before the read: a lag under 1 blends toward this very frame.
            recordFrame(ringL, ringR, writeIndex, liveL, liveR);
        }

        if (engaged)
            speed = std::max(speed - step, 0.0);
        else if (speed < 1.0)
            speed = std::min(speed + spinUpFactor * step, 1.0);

        // At speed 0.75 lag grows by 0.25, so the read point moves 0.75 frames on; at speed 0 it
        // stands still until lag reaches maxLag.
        lag = std::min(lag + (1.0 - speed), maxLag);

        if (!engaged && speed >= 1.0 && lag > 0.0 && catchUp >= 1.0f)
            catchUp = 0.0f;

        if (lag > audibleLag)
        {
            float playedL = 0.0f, playedR = 0.0f;
            if constexpr (withAudio)
            {
                const double readPosition = static_cast<double>(writeIndex) - lag;
                const auto level = static_cast<float>(std::min(fadeBelowSpeed * speed, 1.0));
                playedL = readRing(ringL, readPosition) * level;
                playedR = readRing(ringR, readPosition) * level;
            }
            if (catchUp < 1.0f)
            {
                catchUp = std::min(catchUp + catchUpStep, 1.0f);
                if constexpr (withAudio)
                {
                    left[i] = liveL * catchUp + playedL * (1.0f - catchUp);
                    right[i] = liveR * catchUp + playedR * (1.0f - catchUp);
                }
                // The ring's weight is now 0, so dropping the lag makes no jump.
                if (catchUp >= 1.0f)
                    lag = 0.0;
            }
            else if constexpr (withAudio)
            {
                left[i] = playedL;
                right[i] = playedR;
            }
        }
        else if (catchUp < 1.0f)
        {
            // A tap too short to build half a frame of lag has nothing to catch up:
            // finish at once so the next stop starts from a clean state.
            catchUp = 1.0f;
            lag = 0.0;
        }

        if (++writeIndex >= ringFrames)
            writeIndex = 0;
    }
}

} // namespace pm
