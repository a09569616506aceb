#include "processor/interchange/kits/PadMapping.h"
#include "processor/library/FactoryKitFiles.h"
#include "processor/samples/RoleFromName.h"
#include <algorithm>

namespace zarvo
{

namespace
{
// The part each pad of the first factory kit plays, from its file's name; its
// synthetic bass pad plays none.
const std::array<DrumPart, importPadCount>& factoryPadParts()
{
    static const auto parts = []
    {
        std::array<DrumPart, importPadCount> out{};
        out.fill(DrumPart::None);
        const auto& pads = factoryKitPads(0);
        for (int i = 0; i < importPadCount; ++i)
        {
            const auto* file = pads[static_cast<std::size_t>(i)].file;
            if (file == nullptr)
                continue;
            // Effects pads are nobody's home: imported instruments that find
            // their own pads taken go there first.
            const auto stem = juce::String(file)
                                  .fromLastOccurrenceOf("/", false, false)
                                  .upToLastOccurrenceOf(".", false, false);
            if (roleFromName(stem, false) != Role::Fx)
                out[static_cast<std::size_t>(i)] = drumPartForName(stem);
        }
        return out;
    }();
    return parts;
}
} // namespace

std::vector<int> padsForDrumPart(DrumPart part)
{
    std::vector<int> pads;
    if (part == DrumPart::None)
        return pads;
    const auto& parts = factoryPadParts();
    for (int i = 0; i < importPadCount; ++i)
        if (parts[static_cast<std::size_t>(i)] == part)
            pads.push_back(i);
    const auto role = roleForDrumPart(part);
    for (int i = 0; i < importPadCount; ++i)
        if (parts[static_cast<std::size_t>(i)] != part &&
            roleForDrumPart(parts[static_cast<std::size_t>(i)]) == role)
            pads.push_back(i);
    return pads;
}

PadAssignment assignPads(const ImportedKit& kit)
{
    PadAssignment result;
    result.instrument.fill(-1);

    // Rank: the first of each part by how much a drum part needs it, then the
    // second of each part the same way, and so on.
    struct Ranked
    {
        int index;
        DrumPart part;
        int repeat;
        int priority;
    };
    std::vector<Ranked> ranked;
    std::array<int, static_cast<std::size_t>(DrumPart::None) + 1> seen{};
    for (int i = 0; i < static_cast<int>(kit.instruments.size()); ++i)
    {
        const auto& instrument = kit.instruments[static_cast<std::size_t>(i)];
        if (instrument.fileCount() == 0)
            continue;
        const auto part = drumPartOf(instrument);
        ranked.push_back({i, part, seen[static_cast<std::size_t>(part)]++, drumPartPriority(part)});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b)
                     { return a.repeat != b.repeat ? a.repeat < b.repeat : a.priority < b.priority; });
    if (static_cast<int>(ranked.size()) > importPadCount)
    {
        result.leftOut = static_cast<int>(ranked.size()) - importPadCount;
        ranked.resize(importPadCount);
    }

    std::vector<const Ranked*> homeless;
    std::array<bool, importPadCount> wanted{};
    for (const auto& r : ranked)
    {
        bool placed = false;
        for (const int pad : padsForDrumPart(r.part))
        {
            wanted[static_cast<std::size_t>(pad)] = true;
            if (!placed && result.instrument[static_cast<std::size_t>(pad)] < 0)
            {
                result.instrument[static_cast<std::size_t>(pad)] = r.index;
                placed = true;
            }
        }
        if (!placed)
            homeless.push_back(&r);
    }
    // Pads no kept part asks for go first, then any pad still free.
    for (const bool wantedFirst : {false, true})
        for (int pad = 0; pad < importPadCount && !homeless.empty(); ++pad)
            if (wanted[static_cast<std::size_t>(pad)] == wantedFirst &&
                result.instrument[static_cast<std::size_t>(pad)] < 0)
            {
                result.instrument[static_cast<std::size_t>(pad)] = homeless.front()->index;
                homeless.erase(homeless.begin());
            }
    return result;
}

} // namespace zarvo
