#include "processor/fx/EqStage.h"
#include <cmath>

namespace zarvo
{

namespace
{
constexpr float flatDb = 0.05f;
constexpr float rangeDb = 15.0f;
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
}

bool EqStage::isFlat(const EqParams& params) noexcept
{
    return !(std::fabs(params.bassDb) > flatDb || std::fabs(params.trebleDb) > flatDb);
}

void EqStage::process(zv::StereoBus& mainMix, int n, const EqParams& params,
                      AirwindowsBridge& bridge) noexcept
{
    if (isFlat(params))
        return;
    baxandall.A = (params.trebleDb + rangeDb) / (2.0f * rangeDb);
    baxandall.B = (params.bassDb + rangeDb) / (2.0f * rangeDb);
    baxandall.C = 0.5f;
    bridge.run(
        mainMix.l(), mainMix.r(), n,
        [this](double** in, double** out, int f) { baxandall.process(in, out, f); }, 1.0f);
}

} // namespace zarvo
