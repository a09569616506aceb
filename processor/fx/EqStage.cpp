/*
 * Applies a bass and treble control to the main mix in place, and stops filtering once the input
 * is silent and the filter histories have died away. A flat setting returns before anything else
 * in process(), so the filters and the rest state then stay as they were.
 */
#include "processor/fx/EqStage.h"
#include <cmath>

namespace zarvo
{

namespace
{
constexpr float flatDb = 0.05f;
constexpr float rangeDb = 15.0f;
// Filter histories below this give less than a hundredth of the bound even
// through +15 dB of bass and treble.
constexpr double historyFloor = 1e-10;
} // namespace

void EqStage::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate;
    reset();
}

void EqStage::reset()
{
    baxandall.sampleRate = sampleRate;
    baxandall.reset();
    rest.wake();
}

bool EqStage::isFlat(const EqParams& params) noexcept
{
    // The comparison is negated so that two NaN levels count as flat.
    return !(std::fabs(params.bassDb) > flatDb || std::fabs(params.trebleDb) > flatDb);
}

void EqStage::process(zv::StereoBus& mainMix, int n, const EqParams& params,
                      AirwindowsBridge& bridge) noexcept
{
    if (isFlat(params))
        return;
    const bool silent = isSilent(mainMix.l(), mainMix.r(), n);
    if (rest.asleep())
    {
        if (silent)
        {
            baxandall.skipFrames(n);
            return;
        }
        rest.wake();
    }
    // Maps -15 to +15 dB onto 0 to 1: 0 dB gives 0.5 and +6 dB gives 0.7.
    baxandall.A = (params.trebleDb + rangeDb) / (2.0f * rangeDb);
    baxandall.B = (params.bassDb + rangeDb) / (2.0f * rangeDb);
    baxandall.C = 0.5f;
    bridge.run(
        mainMix.l(), mainMix.r(), n,
        [this](double** in, double** out, int f) { baxandall.process(in, out, f); }, 1.0f);
    if (silent && rest.skippingAllowed() && baxandall.historyBelow(historyFloor))
    {
        baxandall.clearHistory();
        rest.sleep();
    }
}

} // namespace zarvo
