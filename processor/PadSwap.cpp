/*
 * Exchanges two pads by reloading each one's files on the other, then trading their parameters and
 * their rows in every pattern. The files travel through loadPad and arrive when decoded, while
 * parameters and steps change during the call.
 */
#include "processor/PluginProcessor.h"

void ZarvoProcessor::swapPads(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= zv::numPads || b >= zv::numPads)
        return;
    auto& slotA = padSlots[static_cast<std::size_t>(a)];
    auto& slotB = padSlots[static_cast<std::size_t>(b)];
    for (int layer = 0; layer < zv::numLayers; ++layer)
    {
        // Copies: loadPad overwrites the slot's list it is given.
        const auto filesA = slotA.files[static_cast<std::size_t>(layer)];
        const auto filesB = slotB.files[static_cast<std::size_t>(layer)];
        loadPad(a, layer, filesB);
        loadPad(b, layer, filesA);
    }

    for (const auto* suffix : zarvo::padParamSuffixes)
    {
        auto* pa = parameters.getParameter(zarvo::pid(a, suffix));
        auto* pb = parameters.getParameter(zarvo::pid(b, suffix));
        if (pa == nullptr || pb == nullptr)
            continue;
        // Both values are read before either is set; otherwise the second pad would get its own
        // value back.
        const float va = pa->getValue();
        const float vb = pb->getValue();
        pa->setValueNotifyingHost(vb);
        pb->setValueNotifyingHost(va);
    }

    // Each word moves by atomic exchanges, so the sequencer reads either
    // pad's old step or its new one, never a torn word.
    const auto ra = static_cast<std::size_t>(a);
    const auto rb = static_cast<std::size_t>(b);
    for (auto& pattern : engine.patterns)
    {
        for (std::size_t step = 0; step < pattern.steps[ra].size(); ++step)
        {
            // With 5 in A and 9 in B, the first exchange puts 5 in B and returns 9, which the
            // second puts in A. Between the two, both rows briefly hold 5.
            const auto wordA = pattern.steps[ra][step].load(std::memory_order_relaxed);
            const auto wordB = pattern.steps[rb][step].exchange(wordA, std::memory_order_acq_rel);
            pattern.steps[ra][step].exchange(wordB, std::memory_order_acq_rel);
        }
        const auto muteA = pattern.rowMute[ra].load(std::memory_order_relaxed);
        const auto muteB = pattern.rowMute[rb].exchange(muteA, std::memory_order_acq_rel);
        pattern.rowMute[ra].exchange(muteB, std::memory_order_acq_rel);
    }
    // loadPad already raised this before the rows moved; raising it again makes the editor see the
    // final patterns.
    ++uiRevision;
}
