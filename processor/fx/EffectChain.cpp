/*
 * Runs nine bus stages in a fixed order, with the lo-fi bus serving as the main mix that they
 * build up and then change in place. The order in process() is the signal path: what joins the mix
 * later misses the stages before it. prepare() has to come first, as it sizes the shared bridge
 * and readies the stages.
 */
#include "processor/fx/EffectChain.h"

namespace zarvo
{

namespace
{
void addInto(zv::StereoBus& dst, const zv::StereoBus& src, int n) noexcept
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    {
        dst.left[i] += src.left[i];
        dst.right[i] += src.right[i];
    }
}
} // namespace

void EffectChain::prepare(double sampleRate, int maxBlock)
{
    // One scratch serves every stage that takes the bridge. They run one after another and each
    // run refills it, so reset() leaves it alone.
    bridge.prepare(maxBlock);
    distortion.prepare(sampleRate, maxBlock);
    lofi.prepare(sampleRate, maxBlock);
    compressor.prepare(sampleRate, maxBlock);
    delay.prepare(sampleRate, maxBlock);
    reverb.prepare(sampleRate, maxBlock);
    eq.prepare(sampleRate, maxBlock);
    glitch.prepare(sampleRate, maxBlock);
    tapeStop.prepare(sampleRate, maxBlock);
    master.prepare(sampleRate, maxBlock);
}

void EffectChain::reset()
{
    distortion.reset();
    lofi.reset();
    compressor.reset();
    delay.reset();
    reverb.reset();
    eq.reset();
    glitch.reset();
    tapeStop.reset();
    master.reset();
}

std::array<RestGate*, 9> EffectChain::gates() noexcept
{
    // A stage missing here would ignore allowSkipping() and go uncounted by restingStages().
    return {&distortion.rest, &lofi.rest,   &compressor.rest, &delay.rest, &reverb.rest,
            &eq.rest,         &glitch.rest, &tapeStop.rest,   &master.rest};
}

void EffectChain::allowSkipping(bool allowed) noexcept
{
    for (auto* gate : gates())
        gate->allowSkipping(allowed);
}

int EffectChain::restingStages() const noexcept
{
    int resting = 0;
    for (const auto* gate : const_cast<EffectChain*>(this)->gates())
        resting += gate->asleep() ? 1 : 0;
    return resting;
}

void EffectChain::process(zv::Engine& engine, int n, const FxSettings& s) noexcept
{
    auto& mix = engine.buses[zv::lofiBus];
    distortion.process(engine.buses[zv::distBus], mix, n, s.distortion, bridge);
    lofi.process(mix, n, s.lofi, bridge);
    // Joins after the lo-fi stage, so the clean bus misses distortion and lo-fi but goes through
    // the compressor.
    addInto(mix, engine.buses[zv::cleanBus], n);
    compressor.process(mix, n, s.compressor, bridge);
    delay.process(engine.buses[zv::delayBus], mix, n, s.delay);
    reverb.process(engine.buses[zv::reverbBus], mix, n, s.reverb, bridge);
    eq.process(mix, n, s.eq, bridge);
    glitch.process(mix, n, s.glitch);
    tapeStop.process(mix, n, s.tapeStop);
    master.process(mix, n, s.master);
}

} // namespace zarvo
