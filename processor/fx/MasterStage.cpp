#include "processor/fx/MasterStage.h"
#include "processor/engine/Engine.h"
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double levelRampSeconds = 0.05;
constexpr float unityWidthTolerance = 0.001f;

inline float finiteOrSilent(float x) noexcept
{
    return std::isfinite(x) ? x : 0.0f;
}
} // namespace

void MasterStage::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const int rampFrames = static_cast<int>(sampleRate * levelRampSeconds);
    masterGain.reset(rampFrames);
    ceilingGain.reset(rampFrames);
    reset();
}

void MasterStage::reset() noexcept
{
    primed = false;
}

float MasterStage::softCeiling(float x, float ceiling) noexcept
{
    const float knee = kneeShare * ceiling;
    const float magnitude = std::abs(x);
    if (!(magnitude > knee))
        return x;
    const float room = ceiling - knee;
    const float bent = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(std::min(bent, ceiling), x);
}

void MasterStage::process(zv::StereoBus& mix, int numSamples, const MasterParams& params) noexcept
{
    if (numSamples > mix.size())
        return;
    process(mix.l(), mix.r(), numSamples, params);
}

void MasterStage::process(float* left, float* right, int numSamples, const MasterParams& params) noexcept
{
    if (numSamples <= 0)
        return;
    const float master = levelToGain(params.masterDb);
    const float ceiling = levelToGain(params.ceilingDb);
    if (primed)
    {
        masterGain.setTargetValue(master);
        ceilingGain.setTargetValue(ceiling);
    }
    else
    {
        masterGain.setCurrentAndTargetValue(master);
        ceilingGain.setCurrentAndTargetValue(ceiling);
        primed = true;
    }

    // Gain, width and ceiling all keep silence as it is.
    if (rest.skippingAllowed() && isSilent(left, right, numSamples))
    {
        advanceSmoother(masterGain, numSamples);
        advanceSmoother(ceilingGain, numSamples);
        rest.sleep();
        return;
    }
    rest.wake();

    const float width = params.width;
    const bool widen = std::abs(width - 1.0f) > unityWidthTolerance;

    for (int i = 0; i < numSamples; ++i)
    {
        const float m = masterGain.getNextValue();
        const float c = ceilingGain.getNextValue();
        float l = m * left[i];
        float r = m * right[i];
        if (widen)
        {
            const float mid = (l + r) * 0.5f;
            const float side = (l - r) * 0.5f * width;
            l = mid + side;
            r = mid - side;
        }
        // A non-finite sample would come out of the curve as a full-scale value; it is silence instead.
        l = finiteOrSilent(softCeiling(finiteOrSilent(l), c));
        r = finiteOrSilent(softCeiling(finiteOrSilent(r), c));
        left[i] = l;
        right[i] = r;
    }
}

} // namespace zarvo
