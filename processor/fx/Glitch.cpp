/*
 * Records the mix into a ring and, on some steps of the beat grid, replaces it with a looped piece
 * of what was just recorded, possibly reversed or at half or double speed. process() turns tempo
 * and divisions into frame counts, and run() then takes one frame at a time through recording, the
 * step decision, the piece read and a smoothed gate between dry and piece. After a ring's length
 * of silence a variant without audio takes over, which still makes the draws and moves the
 * counters, so events fall where they would have.
 */
#include "processor/fx/Glitch.h"
#include "processor/engine/Engine.h"
#include "processor/fx/RingFrame.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>

namespace pm
{

namespace
{
constexpr double maxPieceShare = 0.45; // a piece never reaches the frames being overwritten
constexpr double minPieceFrames = 64.0;
constexpr double edgeFadeSeconds = 0.002; // pieces fade 2 ms at each edge so the loop point is not heard
constexpr float gateCoefficient = 0.02f;
constexpr double gridTolerance = 1e-9;
// Positions and step lengths beyond these are not a usable transport.
constexpr double maxUsableBeats = 1e15;
constexpr double maxStepFrames = 1e15;
} // namespace

void Glitch::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const auto frames = std::max<std::size_t>(static_cast<std::size_t>(ringSeconds * sampleRate), 2);
    ringL.assign(frames, 0.0f);
    ringR.assign(frames, 0.0f);
    reset();
}

void Glitch::reset() noexcept
{
    std::fill(ringL.begin(), ringL.end(), 0.0f);
    std::fill(ringR.begin(), ringR.end(), 0.0f);
    writeIndex = 0;
    active = false;
    reverse = false;
    pieceLength = minPieceFrames;
    pieceStart = 0.0;
    readOffset = 0.0;
    speed = 1.0;
    remaining = 0;
    total = 0;
    lastStep = -1;
    gate = 0.0f;
    randomState = defaultSeed;
    eventCount = 0;
    rest.wake();
}

std::uint32_t Glitch::nextRandom() noexcept
{
    // These shifts cannot lead out of zero, so the state must start from a non-zero seed.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
}

float Glitch::readRing(const std::vector<float>& ring, double position) const noexcept
{
    const auto length = static_cast<double>(ring.size());
    // A piece may start before frame 0: with writeIndex at 100 and a length of 1000 it starts at
    // -900, which wraps to the end of the ring.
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

void Glitch::startEvent(const zarvo::GlitchParams& params, double pieceFrames,
                        std::int64_t stepFrames) noexcept
{
    // The draws always come in this order, so a seed gives one event sequence.
    if (unitDraw() < static_cast<double>(params.stutter))
    {
        // The divisor is 2, 4 or 8, so a piece of 6000 frames becomes 3000, 1500 or 750, but not
        // shorter than the minimum.
        const std::uint32_t r = nextRandom();
        const double divisor = std::ldexp(1.0, 1 + static_cast<int>(r % 3u));
        pieceLength = std::max(pieceFrames / divisor, minPieceFrames);
    }
    else
    {
        pieceLength = pieceFrames;
    }
    // The piece ends just before the frame being written now.
    pieceStart = static_cast<double>(writeIndex) - pieceLength;
    reverse = unitDraw() < static_cast<double>(params.reverse);
    if (unitDraw() < static_cast<double>(params.pitch))
        speed = unitDraw() < 0.5 ? 2.0 : 0.5;
    else
        speed = 1.0;
    (void)nextRandom(); // one spare draw per event keeps the sequence aligned
    readOffset = 0.0;
    remaining = total = stepFrames;
    active = true;
    ++eventCount;
}

void Glitch::process(zv::StereoBus& mix, int numSamples, const zarvo::GlitchParams& params) noexcept
{
    if (numSamples > mix.size())
        return;
    process(mix.l(), mix.r(), numSamples, params);
}

void Glitch::process(float* left, float* right, int numSamples, const zarvo::GlitchParams& params) noexcept
{
    if (!params.on || !params.running || numSamples <= 0 || ringL.empty())
        return;
    const double beatsPerSample = params.tempo / 60.0 / sampleRate;
    const double blockEnd = params.positionBeats + beatsPerSample * numSamples;
    // The negated comparison also catches a NaN tempo. These checks come before run() casts a step
    // number to an integer, which would be undefined for NaN or a value out of range.
    if (!(beatsPerSample > 0.0) || !std::isfinite(beatsPerSample) || !std::isfinite(blockEnd) ||
        std::abs(params.positionBeats) > maxUsableBeats || std::abs(blockEnd) > maxUsableBeats)
        return;

    const std::size_t ringFrames = ringL.size();
    const double step = zarvo::divisionBeats(params.division);
    // At 120 BPM and 48000 Hz a beat is 24000 frames, so a half-beat step is 12000. The cap comes
    // before the cast, as the value must fit the integer.
    const auto stepFrames = static_cast<std::int64_t>(std::min(step / beatsPerSample, maxStepFrames));
    double pieceFrames = std::min(zarvo::divisionBeats(params.length) / beatsPerSample,
                                  maxPieceShare * static_cast<double>(ringFrames));
    if (pieceFrames < minPieceFrames)
        pieceFrames = minPieceFrames;
    const Grid grid{beatsPerSample, step, pieceFrames, edgeFadeSeconds * sampleRate, stepFrames};

    const bool silent = zarvo::isSilent(left, right, numSamples);
    if (rest.asleep() && !silent)
        rest.wake();
    if (rest.asleep())
    {
        run<false>(left, right, numSamples, params, grid);
        return;
    }
    run<true>(left, right, numSamples, params, grid);
    // Once a whole ring of silence has been written, every piece is silence.
    rest.noteQuiet(silent && rest.skippingAllowed(), numSamples);
    if (rest.quietFor(static_cast<std::int64_t>(ringFrames)))
        rest.sleep();
}

template <bool withAudio>
void Glitch::run(float* left, float* right, int numSamples, const zarvo::GlitchParams& params,
                 const Grid& grid) noexcept
{
    const std::size_t ringFrames = ringL.size();
    for (int i = 0; i < numSamples; ++i)
    {
        float dryL = 0.0f, dryR = 0.0f;
        if constexpr (withAudio)
        {
            dryL = left[i];
            dryR = right[i];
            recordFrame(ringL, ringR, writeIndex, dryL, dryR);
        }

        const double beat = params.positionBeats + static_cast<double>(i) * grid.beatsPerSample;
        // The tolerance keeps rounding from delaying a step: 2.9999999999 counts as 3.
        const auto k = static_cast<std::int64_t>(std::floor(beat / grid.step + gridTolerance));
        // A change backwards counts too, so a transport jump into another step draws anew. A step
        // that loses the draw also ends an event still running.
        if (k != lastStep)
        {
            lastStep = k;
            if (unitDraw() < static_cast<double>(params.probability))
                startEvent(params, grid.pieceFrames, grid.stepFrames);
            else
                active = false;
        }

        float eventL = 0.0f, eventR = 0.0f;
        if (active)
        {
            if constexpr (withAudio)
            {
                double q = std::fmod(readOffset, pieceLength);
                // Reversed, a q within the last frame gives a small negative value; the edge fade
                // below clamps to 0 there, so it is not heard.
                if (reverse)
                    q = pieceLength - 1.0 - q;
                // Distance to the nearer end over the fade length: with 96 fade frames, a q of 48
                // in a long piece gives 0.5.
                const double edge =
                    std::clamp(std::min(q, pieceLength - 1.0 - q) / grid.fadeFrames, 0.0, 1.0);
                const auto e = static_cast<float>(edge);
                eventL = readRing(ringL, pieceStart + q) * e;
                eventR = readRing(ringR, pieceStart + q) * e;
            }
            readOffset += speed;
            if (remaining-- <= 1)
                active = false;
        }

        const float target = active ? 1.0f : 0.0f;
        // Covers 2% of the remaining distance per frame, so a little over a third of it is left
        // after 50 frames. This softens the switch between dry and piece when an event starts or
        // ends.
        gate += (target - gate) * gateCoefficient;
        if constexpr (withAudio)
        {
            const float m = gate * params.mix;
            left[i] = dryL * (1.0f - m) + eventL * m;
            right[i] = dryR * (1.0f - m) + eventR * m;
        }

        // Moves on in both variants, since the next piece is placed relative to it.
        if (++writeIndex >= ringFrames)
            writeIndex = 0;
    }
}

} // namespace pm
