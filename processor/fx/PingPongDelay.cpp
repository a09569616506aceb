#include "processor/fx/PingPongDelay.h"
#include "processor/engine/Engine.h"
#include "processor/state/Divisions.h"
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace pm
{

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double startSeconds = 0.375; // delay time before the first block's target is known
constexpr double glideSeconds = 0.08;  // time constant of delay time changes
constexpr double minDelayFrames = 16.0;
constexpr double wobbleHz = 0.6;
constexpr double wobbleSeconds = 0.00025; // ±0.25 ms of tape-like drift
constexpr double toneBaseHz = 1500.0;
constexpr double toneRangeHz = 12000.0;
constexpr double lowCutHz = 120.0;
constexpr double levelRampSeconds = 0.05;
// Echoes below this never reach the mix above the 1e-7 bound, even at the
// highest return level.
constexpr float floorLevel = 2e-8f;

inline float finiteOrSilent(float x) noexcept
{
    return std::isfinite(x) ? x : 0.0f;
}
} // namespace

void PingPongDelay::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const auto frames =
        static_cast<std::size_t>(lineSeconds * sampleRate) + static_cast<std::size_t>(guardFrames);
    lineL.assign(frames, 0.0f);
    lineR.assign(frames, 0.0f);
    smoothing = static_cast<float>(1.0 - std::exp(-1.0 / (glideSeconds * sampleRate)));
    level.reset(static_cast<int>(sampleRate * levelRampSeconds));
    reset();
}

void PingPongDelay::reset() noexcept
{
    std::fill(lineL.begin(), lineL.end(), 0.0f);
    std::fill(lineR.begin(), lineR.end(), 0.0f);
    writeIndex = 0;
    currentDelay = targetDelay = static_cast<float>(startSeconds * sampleRate);
    toneL = toneR = lowL = lowR = 0.0f;
    phase = 0.0;
    levelPrimed = false;
    rest.wake();
}

void PingPongDelay::restFrames(int n) noexcept
{
    // The glide stops for good once a step no longer changes the time.
    for (int i = 0; i < n; ++i)
    {
        const float next = currentDelay + (targetDelay - currentDelay) * smoothing;
        if (next == currentDelay)
            break;
        currentDelay = next;
    }
    // In one step instead of n: the wobble's phase may differ in its last
    // bits from a running delay's, which moves the read by far less than
    // a millionth of a frame.
    phase += static_cast<double>(n) * (wobbleHz / sampleRate);
    phase -= std::floor(phase);
    writeIndex = (writeIndex + static_cast<std::uint64_t>(n)) % lineL.size();
    zarvo::advanceSmoother(level, n);
}

void PingPongDelay::settleIfQuiet(float written, int n) noexcept
{
    rest.noteQuiet(written < floorLevel, n);
    if (!rest.quietFor(static_cast<std::int64_t>(lineL.size())))
        return;
    // Everything in the lines was written below the floor: they become silence.
    std::fill(lineL.begin(), lineL.end(), 0.0f);
    std::fill(lineR.begin(), lineR.end(), 0.0f);
    toneL = toneR = lowL = lowR = 0.0f;
    rest.sleep();
}

double PingPongDelay::targetFrames(const zarvo::DelayParams& params) const noexcept
{
    const double tempo = std::isfinite(params.tempo) ? std::max(params.tempo, minTempo) : minTempo;
    const double seconds = zarvo::divisionBeats(params.division) * 60.0 / tempo;
    const double longest = static_cast<double>(lineL.size()) - guardFrames;
    return std::clamp(seconds * sampleRate, minDelayFrames, std::max(longest, minDelayFrames));
}

float PingPongDelay::readLine(const std::vector<float>& line, double position) const noexcept
{
    const auto length = static_cast<double>(line.size());
    while (position < 0.0)
        position += length;
    auto i0 = static_cast<std::size_t>(position);
    if (i0 >= line.size())
        i0 %= line.size();
    const std::size_t i1 = i0 + 1 == line.size() ? 0 : i0 + 1;
    const auto frac = static_cast<float>(position - std::floor(position));
    return line[i0] + (line[i1] - line[i0]) * frac;
}

void PingPongDelay::process(zv::StereoBus& send, zv::StereoBus& main, int numSamples,
                            const zarvo::DelayParams& params) noexcept
{
    if (numSamples > send.size() || numSamples > main.size())
        return;
    process(send.l(), send.r(), main.l(), main.r(), numSamples, params);
}

void PingPongDelay::process(float* sendL, float* sendR, float* mainL, float* mainR, int numSamples,
                            const zarvo::DelayParams& params) noexcept
{
    if (numSamples <= 0 || lineL.empty())
        return;

    const float gain = zarvo::levelToGain(params.levelDb);
    if (levelPrimed)
    {
        level.setTargetValue(gain);
    }
    else
    {
        level.setCurrentAndTargetValue(gain);
        levelPrimed = true;
    }

    targetDelay = static_cast<float>(targetFrames(params));
    const bool silentSend = zarvo::isSilent(sendL, sendR, numSamples);
    if (rest.asleep())
    {
        if (silentSend)
        {
            restFrames(numSamples);
            return;
        }
        rest.wake();
    }

    toneCoefficient = static_cast<float>(
        std::exp(-twoPi * (toneRangeHz * static_cast<double>(params.tone) + toneBaseHz) / sampleRate));
    lowCoefficient = static_cast<float>(std::exp(-twoPi * lowCutHz / sampleRate));

    const std::size_t lineFrames = lineL.size();
    const double phaseStep = wobbleHz / sampleRate;
    const double wobbleDepth = wobbleSeconds * sampleRate;
    const double nearest = guardFrames;
    const double farthest = static_cast<double>(lineFrames) - guardFrames;
    const float feedback = params.feedback;
    const float ping = params.pingPong;
    const float a = toneCoefficient;
    const float b = lowCoefficient;
    float written = 0.0f;

    // The frames go in runs short enough that no read reaches a frame the same
    // run writes (every read is at least the shortest time the glide and the
    // wobble can reach behind), so the feedback's tanh takes a whole run at
    // once; each frame's steps are the same as one at a time.
    const double closest =
        std::max(nearest, static_cast<double>(std::min(currentDelay, targetDelay)) - wobbleDepth);
    const int runLength = std::clamp(static_cast<int>(closest) - 2, 1, maxRun);
    float tapL[maxRun], tapR[maxRun], fbL[maxRun], fbR[maxRun];

    for (int first = 0; first < numSamples; first += runLength)
    {
        const int count = std::min(runLength, numSamples - first);
        auto readIndex = writeIndex;
        for (int j = 0; j < count; ++j)
        {
            currentDelay += (targetDelay - currentDelay) * smoothing;
            phase += phaseStep;
            if (phase > 1.0)
                phase -= 1.0;
            const double wobbled = static_cast<double>(currentDelay) + std::sin(twoPi * phase) * wobbleDepth;
            const double d = std::clamp(wobbled, nearest, farthest);
            const double readPosition = static_cast<double>(readIndex) - d;
            tapL[j] = readLine(lineL, readPosition);
            tapR[j] = readLine(lineR, readPosition);

            // Feedback keeps only the band between 120 Hz and the tone cut-off, softly saturated.
            toneL = tapL[j] + (toneL - tapL[j]) * a;
            toneR = tapR[j] + (toneR - tapR[j]) * a;
            lowL = toneL + (lowL - toneL) * b;
            lowR = toneR + (lowR - toneR) * b;
            fbL[j] = (toneL - lowL) * feedback;
            fbR[j] = (toneR - lowR) * feedback;
            if (++readIndex >= lineFrames)
                readIndex = 0;
        }
        tanhs(fbL, fbL, count);
        tanhs(fbR, fbR, count);

        for (int j = 0; j < count; ++j)
        {
            const int i = first + j;
            const float inL = sendL[i];
            const float inR = sendR[i];
            // A non-finite send would circulate in the feedback for good; the line takes silence instead.
            lineL[writeIndex] =
                finiteOrSilent((inL + fbL[j]) * (1.0f - ping) + ((inL + inR) * 0.5f + fbR[j]) * ping);
            lineR[writeIndex] = finiteOrSilent((inR + fbR[j]) * (1.0f - ping) + fbL[j] * ping);
            written = std::max({written, std::fabs(lineL[writeIndex]), std::fabs(lineR[writeIndex])});

            sendL[i] = inL + tapL[j];
            sendR[i] = inR + tapR[j];
            const float g = level.getNextValue();
            mainL[i] += g * (sendL[i] - inL);
            mainR[i] += g * (sendR[i] - inR);

            if (++writeIndex >= lineFrames)
                writeIndex = 0;
        }
    }

    if (silentSend && rest.skippingAllowed())
        settleIfQuiet(written, numSamples);
    else
        rest.noteQuiet(false, numSamples);
}

} // namespace pm
