/*
 * Settles once per block which bus each pad's voices leave through, and meters those buses.
 * beginBlock must come before any voice is mixed, as it fixes the routes dryBus looks up and
 * clears the buses; measure comes after the mixing. A choice stored during a block waits for the
 * next beginBlock.
 */
#include "processor/engine/PadOutputs.h"
#include "processor/engine/Engine.h"
#include <algorithm>
#include <cmath>
#include <juce_audio_basics/juce_audio_basics.h>

namespace zv
{

namespace
{
constexpr float levelFallback = 0.85f; // per block, as the main meters fall
} // namespace

int routeFor(int voicePad, int choice, bool busActive) noexcept
{
    if (voicePad < 0 || voicePad >= numPads || choice <= mainOutput || choice > numPads || !busActive)
        return -1;
    return choice - 1;
}

void PadOutputs::prepare(std::size_t maxBlock)
{
    for (auto& b : buses)
        b.resize(maxBlock);
    route = everyPadOnMain();
    used = 0;
}

void PadOutputs::choose(int pad, int output) noexcept
{
    if (pad < 0 || pad >= numPads)
        return;
    choice[static_cast<std::size_t>(pad)].store(
        output > mainOutput && output <= numPads ? output : mainOutput, std::memory_order_relaxed);
}

int PadOutputs::chosen(int pad) const noexcept
{
    return pad >= 0 && pad < numPads ? choice[static_cast<std::size_t>(pad)].load(std::memory_order_relaxed)
                                     : mainOutput;
}

void PadOutputs::beginBlock(std::uint32_t activeBuses, int n) noexcept
{
    used = 0;
    for (int pad = 0; pad < numPads; ++pad)
    {
        const int c = choice[static_cast<std::size_t>(pad)].load(std::memory_order_relaxed);
        // The range test must come before the shift: choice 0 would shift by -1, which is
        // undefined. Choice 3 tests bit 2.
        const bool active = c > mainOutput && c <= numPads && (activeBuses >> (c - 1) & 1u) != 0;
        const int bus = routeFor(pad, c, active);
        route[static_cast<std::size_t>(pad)] = bus;
        if (bus >= 0)
            used |= 1u << bus;
    }
    // Buses not in use keep their old samples, so check inUse before reading one.
    for (int bus = 0; bus < numPads; ++bus)
        if (inUse(bus))
            buses[static_cast<std::size_t>(bus)].clear(n);
}

void PadOutputs::measure(int n) noexcept
{
    for (int bus = 0; bus < numPads; ++bus)
    {
        auto& shown = level[static_cast<std::size_t>(bus)];
        float peak = 0.0f;
        if (inUse(bus))
        {
            const auto& b = buses[static_cast<std::size_t>(bus)];
            for (const auto* channel : {b.left.data(), b.right.data()})
            {
                const auto range = juce::FloatVectorOperations::findMinAndMax(channel, n);
                // The minimum is negated so negative swings count: -0.8 to 0.5 peaks at 0.8.
                peak = std::max({peak, -range.getStart(), range.getEnd()});
            }
            // An infinite level would never fall, since 0.85 times infinity is still infinity.
            if (!std::isfinite(peak))
                peak = 0.0f;
        }
        // A louder peak shows at once; after 1.0, silence reads 0.85, then about 0.72.
        shown.store(std::max(peak, levelFallback * shown.load(std::memory_order_relaxed)),
                    std::memory_order_relaxed);
    }
}

StereoBus& Engine::dryBus(const Voice& v) noexcept
{
    const int bus = padOutputs.busFor(v.pad);
    if (bus >= 0)
        return padOutputs.buses[static_cast<std::size_t>(bus)];
    // The lofi or clean choice matters only for voices without a pad bus.
    return buses[static_cast<std::size_t>(v.toLofi ? lofiBus : cleanBus)];
}

} // namespace zv
