/*
 * Maps the optional pad buses to channels of the process block. One function judges a proposed
 * layout; activePadBuses turns the current layout into a bit mask, and writePadBuses copies
 * samples for the bits set. The mask has to come from the same layout and channel count as the
 * block, because writePadBuses does not check the channel indices again.
 */
#include "processor/routing/PadBuses.h"
#include <cmath>

namespace zarvo
{

bool isPadLayoutSupported(const juce::AudioProcessor::BusesLayout& layout)
{
    const auto main = layout.getMainOutputChannelSet();
    const bool mono = main == juce::AudioChannelSet::mono();
    if (main != juce::AudioChannelSet::stereo() && !mono)
        return false;
    // Fewer pad buses than numPads are accepted.
    if (layout.outputBuses.size() > firstPadBus + zv::numPads)
        return false;
    for (int bus = firstPadBus; bus < layout.outputBuses.size(); ++bus)
    {
        const auto& set = layout.outputBuses.getReference(bus);
        if (!set.isDisabled() && (mono || set != juce::AudioChannelSet::stereo()))
            return false;
    }
    return true;
}

std::uint32_t activePadBuses(const juce::AudioProcessor& processor, int numChannels) noexcept
{
    std::uint32_t active = 0;
    // A processor with only the main bus gives a count of 0 and so an empty mask.
    const int count = std::min(processor.getBusCount(false) - firstPadBus, zv::numPads);
    for (int b = 0; b < count; ++b)
    {
        const auto* bus = processor.getBus(false, firstPadBus + b);
        if (bus == nullptr || !bus->isEnabled() || bus->getNumberOfChannels() != 2)
            continue;
        // Disabled buses take no channels. With a stereo main and only pads 1 and 3 on, pad 3
        // starts at channel 4: a block of 6 channels gives mask 5, one of 5 channels only mask 1.
        const int first = processor.getChannelIndexInProcessBlockBuffer(false, firstPadBus + b, 0);
        if (first >= 0 && first + 1 < numChannels)
            active |= 1u << b;
    }
    return active;
}

void writePadBuses(const juce::AudioProcessor& processor, const zv::PadOutputs& outputs, std::uint32_t active,
                   juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    auto clean = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    for (int b = 0; b < zv::numPads; ++b)
    {
        if ((active >> b & 1u) == 0 || !outputs.inUse(b))
            continue;
        const int first = processor.getChannelIndexInProcessBlockBuffer(false, firstPadBus + b, 0);
        const auto& bus = outputs.buses[static_cast<std::size_t>(b)];
        auto* l = block.getWritePointer(first);
        auto* r = block.getWritePointer(first + 1);
        for (int i = 0; i < numSamples; ++i)
        {
            l[i] = clean(bus.left[static_cast<std::size_t>(i)]);
            r[i] = clean(bus.right[static_cast<std::size_t>(i)]);
        }
    }
}

bool enablePadBuses(juce::AudioProcessor& processor, bool on)
{
    // Starting from the current layout keeps the main bus as it is.
    auto layout = processor.getBusesLayout();
    for (int bus = firstPadBus; bus < layout.outputBuses.size(); ++bus)
        layout.outputBuses.getReference(bus) =
            on ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
    return processor.setBusesLayout(layout);
}

} // namespace zarvo
