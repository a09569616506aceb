/*
 * Applies the final gain, stereo width and soft ceiling to the mix in place. Each block first sets
 * the targets of the two gain ramps, then either skips silence or works in runs of up to 64
 * frames: one pass applies gain and width and stores the tanh inputs, and a second bends the
 * samples above the knee. The ramps and the primed flag carry over between blocks, so prepare()
 * has to come before process().
 */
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
    // The next block then jumps straight to its gains instead of ramping from old ones.
    primed = false;
}

float MasterStage::softCeiling(float x, float ceiling) noexcept
{
    const float knee = kneeShare * ceiling;
    const float magnitude = std::abs(x);
    // Written as a negated test so that NaN also returns unchanged. Above the knee the curve
    // starts with slope 1 and flattens towards the ceiling: with a knee of 0.8 and a ceiling of 1,
    // an input of 1.2 gives 0.8 + 0.2 x tanh(2), about 0.993.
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
    // Leaving before the priming step means an empty block does not use up the first jump.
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
        // The ramps move on through skipped frames, so sound returning after silence meets the
        // gain it would have had.
        advanceSmoother(masterGain, numSamples);
        advanceSmoother(ceilingGain, numSamples);
        rest.sleep();
        return;
    }
    rest.wake();

    const float width = params.width;
    // Width is not ramped: a new value takes effect at once from the block's first frame.
    const bool widen = std::abs(width - 1.0f) > unityWidthTolerance;

    // In runs: gain and width first, then the curve's tanh for the whole run
    // at once (samples under the knee pass untouched and their lanes go
    // unused), each sample's steps as softCeiling takes them.
    constexpr int run = 64;
    float samples[2][run];
    float ceilings[run];
    float bends[2][run];
    for (int first = 0; first < numSamples; first += run)
    {
        const int count = std::min(run, numSamples - first);
        for (int j = 0; j < count; ++j)
        {
            // Each ramp is read once per frame and shared by both channels. The ceiling is kept
            // for the second pass, because reading the ramp again would advance it.
            const float m = masterGain.getNextValue();
            const float c = ceilingGain.getNextValue();
            float l = m * left[first + j];
            float r = m * right[first + j];
            if (widen)
            {
                const float mid = (l + r) * 0.5f;
                const float side = (l - r) * 0.5f * width;
                l = mid + side;
                r = mid - side;
            }
            // A non-finite sample would come out of the curve as a full-scale value; it is silence instead.
            samples[0][j] = finiteOrSilent(l);
            samples[1][j] = finiteOrSilent(r);
            ceilings[j] = c;
            const float knee = kneeShare * c;
            const float room = c - knee;
            // Here side is the channel index, 0 left and 1 right, not the difference signal above.
            for (int side = 0; side < 2; ++side)
            {
                const float magnitude = std::abs(samples[side][j]);
                bends[side][j] = magnitude > knee ? (magnitude - knee) / room : 0.0f;
            }
        }
        tanhs(bends[0], bends[0], count);
        tanhs(bends[1], bends[1], count);
        for (int side = 0; side < 2; ++side)
        {
            float* out = (side == 0 ? left : right) + first;
            for (int j = 0; j < count; ++j)
            {
                const float x = samples[side][j];
                const float c = ceilings[j];
                // Rebuilt from the stored ceiling with the same arithmetic, so this pass picks
                // exactly the samples whose tanh input was filled in.
                const float knee = kneeShare * c;
                const float magnitude = std::abs(x);
                float y = x;
                if (magnitude > knee)
                {
                    const float room = c - knee;
                    const float bent = knee + room * bends[side][j];
                    y = std::copysign(std::min(bent, c), x);
                }
                out[j] = finiteOrSilent(y);
            }
        }
    }
}

} // namespace zarvo
