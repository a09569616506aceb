#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>

namespace zv
{

// Pad strikes: layer choice, round robin, choke, glide and the 808 come with
// the voice engine. Until then a strike only flashes its pad.
void Engine::startPad(const Trigger& t) noexcept
{
    if (pads[static_cast<std::size_t>(t.pad)].mute)
        return;
    padFlash[static_cast<std::size_t>(t.pad)].store(std::max(t.velocity, 0.25f), std::memory_order_relaxed);
}

void Engine::startPreview(const Sample&) noexcept {}

void Engine::startBreakSlice(const Trigger&) noexcept {}

} // namespace zv
