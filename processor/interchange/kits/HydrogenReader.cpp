/*
 * Turns a Hydrogen drumkit.xml into an ImportedKit. readHydrogenKit walks the instrument list, and
 * instrumentOf builds each instrument from the raw layers that layersOf finds. Those layers are
 * sorted by their lowest velocity before the samples are resolved, because both the grouping into
 * round robins and the choice of the loudest layer rely on that order. Notes are looked at again
 * once the whole list is read, since only then can a shared default be told from a real choice.
 */
#include "processor/interchange/kits/HydrogenReader.h"
#include "processor/interchange/kits/KitFolder.h"
#include "processor/interchange/kits/KitXml.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double minGain = 1.0e-4; // -80 dB: Hydrogen's zero gain still reaches the pad as a quiet one

// A gain of 1 gives 0 dB, 0.5 about -6 dB. The floor also keeps zero and negative values away from
// the logarithm, which has no finite answer for them.
float gainToDb(double gain)
{
    return static_cast<float>(20.0 * std::log10(std::max(minGain, gain)));
}

// A layer as the XML states it, before its file is looked up; the defaults describe a full-range
// layer at unchanged level and pitch.
struct RawLayer
{
    juce::String file;
    double min = 0.0, max = 1.0, gain = 1.0, pitch = 0.0;
};

// The layers of an instrument: directly under it (older kits), in its first
// component that has any, or its one file.
std::vector<RawLayer> layersOf(const juce::XmlElement& instrument)
{
    std::vector<RawLayer> layers;
    // Appends to layers, and is used for the instrument itself as well as for a component.
    const auto collect = [&](const juce::XmlElement& parent)
    {
        for (const auto* layer : parent.getChildWithTagNameIterator("layer"))
        {
            RawLayer raw;
            raw.file = childText(*layer, "filename");
            // Velocities are held to 0..1, so an odd value cannot upset the order of the layers.
            raw.min = juce::jlimit(0.0, 1.0, childNumber(*layer, "min", 0.0));
            raw.max = juce::jlimit(0.0, 1.0, childNumber(*layer, "max", 1.0));
            raw.gain = childNumber(*layer, "gain", 1.0);
            raw.pitch = childNumber(*layer, "pitch", 0.0);
            // Layers without a file name do not count, so a parent that has only such layers is
            // treated as empty and the search goes on.
            if (raw.file.isNotEmpty())
                layers.push_back(raw);
        }
    };
    collect(instrument);
    if (layers.empty())
        for (const auto* component : instrument.getChildWithTagNameIterator("instrumentComponent"))
        {
            collect(*component);
            // Stops at the first component with layers; those of later components are not mixed
            // in.
            if (!layers.empty())
                break;
        }
    // The oldest kits name one file on the instrument itself.
    if (layers.empty() && childText(instrument, "filename").isNotEmpty())
        layers.push_back({childText(instrument, "filename"), 0.0, 1.0, 1.0, 0.0});
    return layers;
}

float panOf(const juce::XmlElement& instrument)
{
    const auto direct = childText(instrument, "pan");
    // An explicit pan wins over the pair of levels, and its text is tested so that a written 0
    // still counts as given.
    if (direct.isNotEmpty())
        return juce::jlimit(-1.0f, 1.0f, static_cast<float>(childNumber(instrument, "pan", 0.0)));
    // pan_L and pan_R are the two sides' levels: the louder side is where it leans.
    const double left = juce::jlimit(0.0, 1.0, childNumber(instrument, "pan_L", 1.0));
    const double right = juce::jlimit(0.0, 1.0, childNumber(instrument, "pan_R", 1.0));
    // Levels of 1.0 left and 0.4 right give -0.6, a lean to the left. When both are missing they
    // default to 1, which gives 0, the centre.
    return static_cast<float>(right - left);
}

ImportedInstrument instrumentOf(const juce::XmlElement& xml, const KitFolder& folder, const juce::File& base,
                                ImportedKit& kit)
{
    ImportedInstrument instrument;
    instrument.name = childText(xml, "name");
    const auto noteText = childText(xml, "midiOutNote");
    // Clamped, not refused: 200 becomes 127 and anything negative becomes -1, which means no note.
    instrument.note = noteText.isNotEmpty() ? juce::jlimit(-1, 127, noteText.getIntValue()) : -1;
    const double gain = childNumber(xml, "gain", 1.0) * childNumber(xml, "volume", 1.0);
    instrument.pan = panOf(xml);
    instrument.tuneSemitones = static_cast<float>(childNumber(xml, "pitchOffset", 0.0));
    const int muteGroup = static_cast<int>(childNumber(xml, "muteGroup", -1.0));
    // Group 0 is a real group; only negative numbers mean none.
    if (muteGroup >= 0)
        instrument.chokeKey = "h2:" + juce::String(muteGroup);

    auto raw = layersOf(xml);
    // Puts takes of one range next to each other, as the comparison with the last layer below
    // needs, and the highest range last. Being stable, it keeps the takes of one range in document
    // order.
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawLayer& a, const RawLayer& b) { return a.min < b.min; });
    double loudestGain = 1.0, loudestPitch = 0.0;
    int files = 0;
    for (const auto& r : raw)
    {
        // Only files that were found use up the limit, since the counter moves after the lookup.
        if (files >= maxImportedFilesPerInstrument)
            break;
        const auto path = folder.sample(r.file, base, kit);
        if (!path)
            continue;
        ++files;
        // Overwritten on each turn, so after the loop they belong to the last resolved layer, the
        // one with the highest lowest velocity. If no sample is found, the neutral 1 and 0 remain.
        loudestGain = r.gain;
        loudestPitch = r.pitch;
        // Layers of one velocity range are takes of one sound.
        const bool sameRange = !instrument.layers.empty() && std::abs(instrument.layers.back().lowVelocity -
                                                                      static_cast<float>(r.min)) < 1.0e-3f;
        // Lowest velocities 0, 0 and 0.5 give two layers, the first with two files. Once the layer
        // limit is reached, further files join the last layer. The first file found always opens a
        // layer, so back() below has one to return.
        if (!sameRange && static_cast<int>(instrument.layers.size()) < maxImportedLayers)
            instrument.layers.push_back({{}, static_cast<float>(r.min)});
        instrument.layers.back().files.add(*path);
    }
    // The pad has one level and one tune: the loudest layer's are the ones it plays most clearly.
    instrument.gainDb = gainToDb(gain * loudestGain);
    // Adds to the pitchOffset stored above: an offset of 2 with a layer pitch of -1 tunes the pad
    // by 1 semitone.
    instrument.tuneSemitones += static_cast<float>(loudestPitch);
    return instrument;
}
} // namespace

bool isHydrogenKitXml(const juce::XmlElement& root)
{
    return root.getTagName().equalsIgnoreCase("drumkit_info");
}

ImportedKit readHydrogenKit(const juce::File& drumkitXml)
{
    ImportedKit kit;
    kit.format = "Hydrogen";
    auto xml = readKitXml(drumkitXml, kit.problem);
    if (xml == nullptr)
        return kit;
    if (!isHydrogenKitXml(*xml))
    {
        kit.problem = "non è un kit di Hydrogen";
        return kit;
    }
    const auto base = drumkitXml.getParentDirectory();
    const KitFolder folder(base);
    kit.name = childText(*xml, "name", base.getFileName());
    const auto* list = xml->getChildByName("instrumentList");
    if (list == nullptr)
    {
        kit.problem = "nessuno strumento nel kit";
        return kit;
    }
    for (const auto* instrument : list->getChildWithTagNameIterator("instrument"))
    {
        if (static_cast<int>(kit.instruments.size()) >= maxImportedInstruments)
            break;
        kit.instruments.push_back(instrumentOf(*instrument, folder, base, kit));
    }

    // A note most instruments share is the program's default, not the kit's choice.
    std::map<int, int> noteCounts;
    // Counted in full before any note is cleared, so the result does not depend on the order of
    // the instruments.
    for (const auto& instrument : kit.instruments)
        ++noteCounts[instrument.note];
    // Needs more than half: of 10 instruments, 6 on note 60 lose it (12 > 10), while 5 keep it (10
    // is not above 10). Kits of one or two are left alone, as a lone instrument would always be
    // its own majority. A cleared note lets drumPartOf go by the name.
    for (auto& instrument : kit.instruments)
        if (kit.instruments.size() >= 3 &&
            noteCounts[instrument.note] * 2 > static_cast<int>(kit.instruments.size()))
            instrument.note = -1;
    return kit;
}

} // namespace zarvo
