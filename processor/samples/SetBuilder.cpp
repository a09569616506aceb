/*
 * Builds a playable sample set from a list of paths, decoding each through sampleFor. A list with
 * a layer mark goes to buildMarkedSet, which keeps the listed layers; otherwise files are grouped
 * by key and the layers sorted by loudness. Both ways end by naming the set, and both skip paths
 * that do not decode, so a set can come out with no layers.
 */
#include "processor/samples/Family.h"
#include "processor/samples/LayerMark.h"
#include "processor/samples/SampleLoader.h"
#include "processor/samples/SlicePath.h"
#include <algorithm>
#include <map>

namespace zarvo
{

namespace
{
// The pad name: the loudest layer's first sample stands for the set.
juce::String nameFor(const zv::SampleSet& set, const juce::StringArray& requested)
{
    // Needs at least one layer with a sample in it; both callers check for layers first, and
    // neither stores an empty one.
    const auto& loudest = set.layers.back();
    const auto& reference = *loudest.samples.front();
    juce::String name;
    if (set.layers.size() >= 2)
    {
        // With several layers the name is the folder plus the part before the first dash:
        // "Kick-A-01" in folder "Deep" gives "Deep Kick".
        const auto folder = juce::File(reference.path).getParentDirectory().getFileName();
        const int dash = reference.name.indexOfChar('-');
        name = folder + " " + (dash >= 0 ? reference.name.substring(0, dash) : reference.name);
    }
    else if (loudest.samples.size() == 1)
        name = reference.name;
    else
        name = familyKey(reference.name);

    // A list that starts with a slice is named after that slice, whatever was chosen above and
    // even if that first path did not decode.
    if (!requested.isEmpty() && isSlicePath(requested[0]))
        if (const auto slice = parseSlicePath(requested[0]))
            name = sliceName(slice->index);
    return name;
}
} // namespace

// An imported instrument's list: layers closed by marks, kept in their order.
std::shared_ptr<zv::SampleSet> SampleLoader::buildMarkedSet(const juce::StringArray& paths)
{
    auto set = std::make_shared<zv::SampleSet>();
    zv::Layer layer;
    juce::String name;
    const auto closeLayer = [&]
    {
        // A mark whose files all failed, or two marks in a row, adds no layer; this also keeps the
        // division below from dividing by zero.
        if (layer.samples.empty())
            return;
        double sum = 0.0;
        for (const auto& s : layer.samples)
            sum += s->loudnessDb;
        layer.loudnessDb = static_cast<float>(sum / static_cast<double>(layer.samples.size()));
        // The layer's position keeps keys apart when the marks carry the same name: "Piano#0",
        // then "Piano#1".
        layer.key = name + "#" + juce::String(static_cast<int>(set->layers.size()));
        set->layers.push_back(std::move(layer));
        // The moved-from layer is reset so the next one starts empty, with default values.
        layer = {};
    };
    for (const auto& path : paths)
    {
        if (stopRequested())
            break;
        if (isLayerMark(path))
        {
            // Set before closeLayer, which builds the layer's key from it.
            name = layerMarkName(path);
            closeLayer();
            continue;
        }
        if (auto sample = sampleFor(path))
        {
            set->paths.add(path);
            layer.samples.push_back(std::move(sample));
        }
    }
    // Files listed after the last mark still form a layer of their own.
    closeLayer();
    if (!set->layers.empty())
        set->name = name.isNotEmpty() ? name : nameFor(*set, paths);
    return set;
}

std::shared_ptr<zv::SampleSet> SampleLoader::buildSet(const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (isLayerMark(path))
            return buildMarkedSet(paths);

    auto set = std::make_shared<zv::SampleSet>();
    std::map<juce::String, zv::Layer> byKey;
    // Keys in order of first appearance; the map itself iterates in key order, which would lose it
    // for the stable sort below.
    juce::StringArray order;

    for (const auto& path : paths)
    {
        // A set cut short is only ever thrown away: stopping means the loader is closing.
        if (stopRequested())
            break;
        auto sample = sampleFor(path);
        if (sample == nullptr)
            continue;
        set->paths.add(path);
        // Every slice is its own layer; files group by their family name.
        const auto key = isSlicePath(path) ? path : familyKey(sample->name);
        auto [it, isNew] = byKey.try_emplace(key);
        if (isNew)
        {
            it->second.key = key;
            order.add(key);
        }
        it->second.samples.push_back(std::move(sample));
    }

    for (const auto& key : order)
    {
        auto& layer = byKey[key];
        double sum = 0.0;
        for (const auto& s : layer.samples)
            sum += s->loudnessDb;
        // A plain average of the dB values: takes at -10 and -20 give -15. Each layer holds at
        // least one sample, since its key is made only after a decode.
        layer.loudnessDb = static_cast<float>(sum / static_cast<double>(layer.samples.size()));
        set->layers.push_back(layer);
    }

    // Quietest first; equal loudness keeps the order of first appearance.
    std::stable_sort(set->layers.begin(), set->layers.end(),
                     [](const zv::Layer& a, const zv::Layer& b) { return a.loudnessDb < b.loudnessDb; });

    if (!set->layers.empty())
        set->name = nameFor(*set, paths);
    return set;
}

} // namespace zarvo
