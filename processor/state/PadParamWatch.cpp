/*
 * Keeps one atomic flag per pad, set by that pad's listener when a parameter changes and cleared
 * by takeChanged.
 */
#include "processor/state/PadParamWatch.h"
#include "processor/state/ParameterLayout.h"
#include "processor/state/ParameterTable.h"

namespace zarvo
{

PadParamWatch::PadParamWatch(juce::AudioProcessorValueTreeState& t) : tree(t)
{
    for (int pad = 0; pad < 16; ++pad)
        for (int i = 0; i < numPadParams; ++i)
            tree.addParameterListener(pid(pad, padParamSuffixes[i]),
                                      &listeners[static_cast<std::size_t>(pad)]);
}

// The tree must still exist here. Removal runs before the listeners array is destroyed, so the
// tree keeps no pointer to a dead listener.
PadParamWatch::~PadParamWatch()
{
    for (int pad = 0; pad < 16; ++pad)
        for (int i = 0; i < numPadParams; ++i)
            tree.removeParameterListener(pid(pad, padParamSuffixes[i]),
                                         &listeners[static_cast<std::size_t>(pad)]);
}

bool PadParamWatch::takeChanged(int pad) noexcept
{
    // A plain load first: most blocks find nothing changed, and the exchange is a locked instruction.
    auto& changed = listeners[static_cast<std::size_t>(pad)].changed;
    // The mark is cleared before the caller reads the values, so a change arriving during that
    // read marks the pad again for the next call.
    return changed.load(std::memory_order_acquire) && changed.exchange(false, std::memory_order_acq_rel);
}

void PadParamWatch::PadListener::parameterChanged(const juce::String&, float)
{
    changed.store(true, std::memory_order_release);
}

} // namespace zarvo
