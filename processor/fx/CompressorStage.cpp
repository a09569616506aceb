#include "processor/fx/CompressorStage.h"

namespace zarvo
{

void CompressorStage::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate;
    reset();
}

void CompressorStage::reset()
{
    butterComp.sampleRate = sampleRate;
    butterComp.reset();
    pressure.sampleRate = sampleRate;
    pressure.reset();
}

void CompressorStage::process(zv::StereoBus& mainMix, int n, const CompressorParams& params,
                              AirwindowsBridge& bridge) noexcept
{
    if (!params.on)
        return;

    if (params.model != 0)
    {
        pressure.A = params.amount;
        pressure.B = params.speed;
        pressure.C = 1.0f;
        pressure.D = 1.0f;
        bridge.run(
            mainMix.l(), mainMix.r(), n,
            [this](double** in, double** out, int f) { pressure.process(in, out, f); }, params.mix);
    }
    else
    {
        butterComp.A = params.amount;
        butterComp.B = 0.5f;
        butterComp.C = 1.0f;
        bridge.run(
            mainMix.l(), mainMix.r(), n,
            [this](double** in, double** out, int f) { butterComp.process(in, out, f); }, params.mix);
    }
}

} // namespace zarvo
