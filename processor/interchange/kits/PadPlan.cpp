#include "processor/interchange/kits/PadPlan.h"
#include "processor/samples/LayerMark.h"
#include "processor/samples/LoadRequest.h"
#include <algorithm>

namespace zarvo
{

PlannedPad planPad(const ImportedKit& kit, int index)
{
    PlannedPad pad;
    if (index < 0 || index >= static_cast<int>(kit.instruments.size()))
        return pad;
    const auto& instrument = kit.instruments[static_cast<std::size_t>(index)];
    pad.instrument = index;
    const auto mark = makeLayerMark(instrument.name);
    for (const auto& layer : instrument.layers)
    {
        if (layer.files.isEmpty())
            continue;
        // Whole layers only, each closed by its mark, within what a pad holds.
        if (pad.files.size() + layer.files.size() + 1 > maxFilesPerPad)
            break;
        pad.files.addArray(layer.files);
        pad.files.add(mark);
    }
    pad.levelDb = std::clamp(importedLevelDb + instrument.gainDb, -60.0f, 6.0f);
    pad.pan = std::clamp(instrument.pan, -1.0f, 1.0f);
    pad.tune = std::clamp(instrument.tuneSemitones, -24.0f, 24.0f);
    pad.start = std::clamp(instrument.startFraction, 0.0f, 0.9f);
    return pad;
}

void numberChokes(const ImportedKit& kit, std::array<PlannedPad, importPadCount>& pads)
{
    juce::StringArray keys;
    for (auto& pad : pads)
    {
        pad.choke = 0;
        if (pad.instrument < 0)
            continue;
        const auto& key = kit.instruments[static_cast<std::size_t>(pad.instrument)].chokeKey;
        if (key.isEmpty())
            continue;
        keys.addIfNotAlreadyThere(key);
        const int group = keys.indexOf(key) + 1;
        pad.choke = group <= importChokeGroups ? group : 0;
    }
}

std::array<PlannedPad, importPadCount> planPads(const ImportedKit& kit, const PadAssignment& assignment)
{
    std::array<PlannedPad, importPadCount> pads;
    for (int i = 0; i < importPadCount; ++i)
        pads[static_cast<std::size_t>(i)] = planPad(kit, assignment.instrument[static_cast<std::size_t>(i)]);
    numberChokes(kit, pads);
    return pads;
}

} // namespace zarvo
