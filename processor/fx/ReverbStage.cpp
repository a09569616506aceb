#include "processor/fx/ReverbStage.h"
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double rampSeconds = 0.05;
// Verbity2's feedback softening turns over once its lines run far above full
// scale (a loud send at high sustain), and from there the network grows
// without bound. No real tail comes near this level; a block that reaches it
// is dropped and the reverb starts again from silence.
constexpr double runawayLevel = 100.0;

// Verbity2's guard noise alone rings at about 1e-7 of full scale before the
// return level: at the default return the reverb may rest, at the loudest it
// keeps running.
// Longer than a sound takes through all five stages at the largest room.
constexpr double settleSeconds = 1.2;

bool ranAway(double** out, int n) noexcept
{
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            if (!(std::fabs(out[c][i]) <= runawayLevel))
                return true;
    return false;
}
} // namespace

void ReverbStage::prepare(double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate;
    const auto frames = static_cast<std::size_t>(std::max(maxBlock, 0));
    wetLeft.assign(frames, 0.0f);
    wetRight.assign(frames, 0.0f);
    reset();
}

void ReverbStage::reset()
{
    verbity.sampleRate = sampleRate;
    verbity.reset();
    level.reset(sampleRate, rampSeconds);
    levelPending = true;
    rest.wake();
}

void ReverbStage::process(const zv::StereoBus& send, zv::StereoBus& mainMix, int n,
                          const ReverbParams& params, AirwindowsBridge& bridge) noexcept
{
    if (n <= 0)
        return;

    const float target = levelToGain(params.levelDb);
    if (levelPending)
        level.setCurrentAndTargetValue(target);
    else
        level.setTargetValue(target);
    levelPending = false;

    const bool silentSend = isSilent(send.left.data(), send.right.data(), n);
    if (rest.asleep())
    {
        if (silentSend && target <= sleepGain)
        {
            verbity.skipFrames(n);
            advanceSmoother(level, n);
            return;
        }
        rest.wake();
    }

    verbity.A = params.size;
    verbity.B = params.sustain;
    verbity.C = params.damp;
    verbity.D = 1.0f;

    const auto frames = static_cast<std::size_t>(n);
    const float* wetL = send.left.data();
    const float* wetR = send.right.data();
    // A block longer than the copy goes back unprocessed, as the bridge would leave it.
    if (frames <= wetLeft.size())
    {
        std::copy_n(send.left.data(), frames, wetLeft.data());
        std::copy_n(send.right.data(), frames, wetRight.data());
        auto reverb = [this](double** in, double** out, int f)
        {
            verbity.process(in, out, f);
            if (ranAway(out, f))
            {
                verbity.clearHistory();
                for (int c = 0; c < 2; ++c)
                    std::fill(out[c], out[c] + f, 0.0);
            }
        };
        bridge.run(wetLeft.data(), wetRight.data(), n, reverb, 1.0f);
        wetL = wetLeft.data();
        wetR = wetRight.data();
    }

    if (silentSend && rest.skippingAllowed())
    {
        const float gain = std::max(target, level.getCurrentValue());
        rest.noteQuiet(peakOf(wetL, wetR, n) * gain <= restFloor, n);
        if (rest.quietFor(static_cast<std::int64_t>(settleSeconds * sampleRate)))
        {
            verbity.flushHistory();
            sleepGain = gain;
            rest.sleep();
        }
    }
    else
    {
        rest.noteQuiet(false, n);
    }

    float* mainL = mainMix.l();
    float* mainR = mainMix.r();
    for (std::size_t i = 0; i < frames; ++i)
    {
        const float g = level.getNextValue();
        mainL[i] += g * wetL[i];
        mainR[i] += g * wetR[i];
    }
}

} // namespace zarvo
