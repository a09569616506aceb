#include "processor/breaks/BreakMeasure.h"
#include "processor/breaks/BreakPlayer.h"
#include "processor/engine/Engine.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zv
{

namespace
{
// The sounding slice fades this fast when the next one starts.
constexpr double sliceReleaseSeconds = 0.004;
// Each slice plays this much of its own material past its end, so the fade
// into the next slice never drops into silence.
constexpr double sliceTailSeconds = 0.004;
constexpr float sliceAttackSeconds = 0.0015f;
constexpr float lowPassOffFrom = 19500.0f; // Hz
constexpr double maxFilterShare = 0.45;    // of the sample rate
constexpr float breakLowPassDamping = 1.81f;
constexpr double pi = 3.14159265358979323846;

float lowPassCoefficient(float hz, double sampleRate) noexcept
{
    const double f = std::min(static_cast<double>(hz), maxFilterShare * sampleRate);
    return static_cast<float>(std::tan(pi * f / sampleRate));
}
} // namespace

void Engine::startBreakSlice(const Trigger& t) noexcept
{
    // A slice that arrives after the break was removed plays nothing.
    const Sample* brk = ownBreak;
    if (brk == nullptr || brk->isEmpty())
        return;

    for (auto& v : voices)
        if (v.active && !v.releasing && v.pad == breakPad)
            releaseVoice(v, sliceReleaseSeconds);

    const double breakRate = brk->sampleRate > 0.0 ? brk->sampleRate : sampleRate;
    const std::int64_t lastFrame = brk->numFrames() - 1;
    const auto tail = static_cast<std::int64_t>(breakRate * sliceTailSeconds);
    const std::int64_t first = std::max(0, t.sliceStart);
    const std::int64_t stop = std::min(first + std::max(0, t.sliceLength) + tail, lastFrame);

    Voice& v = freeVoice();
    v = Voice{};
    v.active = true;
    v.pad = breakPad;
    v.note = -1;
    v.sample = brk;
    v.sample2 = nullptr;
    v.velocity = 1.0f;
    v.panLeft = 1.0f;
    v.panRight = 1.0f;
    v.maxLength = unlimitedLength;
    v.grainAmount = 0.0f;

    // The break voice keeps this rate for its whole life: pitch and varispeed
    // are fixed when the slice starts, and the bend never reaches it.
    v.baseRate = breakRate / sampleRate;
    double rate = v.baseRate * semitoneRatio(params.breakPitch);
    if (params.breakMode == zarvo::breakVarispeed)
    {
        const double seconds = zarvo::breakSeconds(*brk);
        const double breakTempo = zarvo::breakTempo(seconds, zarvo::breakBars(seconds, params.breakBars));
        if (breakTempo > 0.0)
            rate *= tempo / breakTempo;
    }
    v.rate = rate;
    v.pitchCountdown = 0;

    // A slice beyond the end of a shorter break starts past its end point and
    // so ends at its first sample without a sound.
    v.start = static_cast<double>(first);
    v.reverse = t.sliceReverse;
    v.position = static_cast<double>(v.reverse ? stop : first);
    v.end = static_cast<double>(v.reverse ? first : stop);
    v.grainReadPosition = v.position;

    v.gain = params.breakGain;
    v.attack = sliceAttackSeconds;
    v.decay = noDecay;

    v.sendDist = params.breakDist;
    v.sendReverb = params.breakReverb;
    v.sendDelay = params.breakDelay;
    v.toLofi = params.breakToLofi;

    v.lpOn = params.breakCutoff < lowPassOffFrom;
    v.lpCoef = lowPassCoefficient(params.breakCutoff, sampleRate);
    v.lpDamping = breakLowPassDamping;
    v.hpOn = false;
}

} // namespace zv
