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

void EffectChain::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate;
    reset();
}

void EffectChain::reset() {}

void EffectChain::process(zv::Engine& engine, int n) noexcept
{
    auto& lofi = engine.buses[zv::lofiBus];
    addInto(lofi, engine.buses[zv::distBus], n);
    addInto(lofi, engine.buses[zv::cleanBus], n);
}

} // namespace zarvo
