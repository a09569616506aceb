/*
 * Runs the main mix in place through one of two compressors, and stops doing so once silence has
 * let the running one settle. process() maps the settings onto the selected record, hands it to
 * the shared bridge and then asks whether the record is at rest; later blocks check that state
 * first. prepare() must come before process(), since it passes the sample rate to both records.
 */
#include "processor/fx/CompressorStage.h"

namespace
{
// How near its resting gain a compressor must come before it rests: gains
// this close move even a full-scale input made up by 26 dB by less than the
// bound.
constexpr double restTolerance = 2e-9;

// Leaves out mix, which has no bearing while a resting stage leaves the buffer alone.
bool sameSettings(const zarvo::CompressorParams& a, const zarvo::CompressorParams& b) noexcept
{
    return a.model == b.model && a.amount == b.amount && a.speed == b.speed;
}
} // namespace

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
    rest.wake();
}

void CompressorStage::process(zv::StereoBus& mainMix, int n, const CompressorParams& params,
                              AirwindowsBridge& bridge) noexcept
{
    if (!params.on)
        return;

    // Taken before the bridge overwrites the mix, because the decision to rest depends on the
    // input.
    const bool silent = isSilent(mainMix.l(), mainMix.r(), n);
    if (rest.asleep())
    {
        if (silent && sameSettings(params, restingParams))
        {
            if (params.model != 0)
                pressure.skipFrames(n);
            else
                butterComp.skipFrames(n);
            return;
        }
        rest.wake();
    }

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

    if (!silent || !rest.skippingAllowed())
        return;
    const bool settled =
        params.model != 0 ? pressure.atRest(restTolerance) : butterComp.atRest(restTolerance);
    if (settled)
    {
        if (params.model != 0)
            pressure.settle();
        else
            butterComp.settle();
        // Kept for the comparison at the top of the next block, which wakes the stage if they
        // differ.
        restingParams = params;
        rest.sleep();
    }
}

} // namespace zarvo
