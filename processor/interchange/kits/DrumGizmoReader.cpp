/*
 * Reads a DrumGizmo kit in two levels: readDrumGizmoKit walks the instrument list of drumkit.xml,
 * and readInstrument opens the file each entry points to. A single KitFolder built on the kit's
 * folder checks both the instrument files and the samples. The kit object travels down by
 * reference, so missing files and refused paths add up in it while the reading goes on. A missing
 * note map, an unreadable instrument or a lost sample leaves gaps in the result, while a bad
 * drumkit.xml or one without instruments sets problem and ends the reading.
 */
#include "processor/interchange/kits/DrumGizmoReader.h"
#include "processor/interchange/kits/KitFolder.h"
#include "processor/interchange/kits/KitXml.h"
#include <algorithm>

namespace zarvo
{

namespace
{
// One recorded hit of the instrument: how hard it was played, and the files that hold its chosen
// channels.
struct Take
{
    double power = 0.0;
    juce::StringArray files;
};

// The two channels a pad plays: the wanted ones present, else an overhead
// pair, else the first two the samples name.
juce::StringArray chosenChannels(const juce::StringArray& present, const juce::StringArray& wanted)
{
    juce::StringArray picked;
    // The order of the wanted list decides which two win, not the order of the samples.
    for (const auto& w : wanted)
        if (present.contains(w, true) && picked.size() < 2)
            picked.add(w);
    // A single wanted match is enough here, whereas the overhead search below counts only when it
    // finds two.
    if (!picked.isEmpty())
        return picked;
    for (const auto& c : present)
        if ((c.containsIgnoreCase("oh") || c.containsIgnoreCase("overhead")) && picked.size() < 2)
            picked.add(c);
    if (picked.size() == 2)
        return picked;
    // One lone overhead may have been picked above; it is dropped so that the fallback starts from
    // the first channel.
    picked.clear();
    for (const auto& c : present)
        if (picked.size() < 2)
            picked.add(c);
    return picked;
}

// Gives the instrument with its name and layers; note and choke key are filled in by
// readDrumGizmoKit. An unreadable file counts as one missing file and yields an instrument with no
// layers, which the caller still lists.
ImportedInstrument readInstrument(const juce::File& file, const KitFolder& folder,
                                  const juce::StringArray& wanted, ImportedKit& kit)
{
    ImportedInstrument instrument;
    juce::String problem;
    auto xml = readKitXml(file, problem);
    if (xml == nullptr)
    {
        ++kit.missingFiles;
        return instrument;
    }
    instrument.name = xml->getStringAttribute("name");
    const auto* samples = xml->getChildByName("samples");
    if (samples == nullptr)
        return instrument;

    // Channels are gathered over all samples first, so that every take is read through the same
    // choice of microphones.
    juce::StringArray present;
    for (const auto* sample : samples->getChildWithTagNameIterator("sample"))
        for (const auto* audio : sample->getChildWithTagNameIterator("audiofile"))
            present.addIfNotAlreadyThere(audio->getStringAttribute("channel"));
    const auto channels = chosenChannels(present, wanted);

    std::vector<Take> takes;
    // Sample paths are relative to the instrument's own file, not to drumkit.xml: "samples/1.wav"
    // named by Kick/Kick.xml is Kick/samples/1.wav. The folder object still holds them inside the
    // whole kit.
    const auto base = file.getParentDirectory();
    for (const auto* sample : samples->getChildWithTagNameIterator("sample"))
    {
        // The limit works in document order, before the sort by power, so samples past it are left
        // out however loud they are.
        if (static_cast<int>(takes.size()) >= maxImportedFilesPerInstrument)
            break;
        Take take;
        // A sample without a power gets the number of takes kept so far, so a kit that gives none
        // keeps its document order through the sort.
        take.power = sample->getDoubleAttribute("power", static_cast<double>(takes.size()));
        // Only files of chosen channels are looked up, so a lost file of another microphone does
        // not count as missing. Two channels held in one file add that file once.
        for (const auto* audio : sample->getChildWithTagNameIterator("audiofile"))
            if (channels.contains(audio->getStringAttribute("channel")))
                if (const auto path = folder.sample(audio->getStringAttribute("file"), base, kit))
                    take.files.addIfNotAlreadyThere(*path);
        // Takes without a file are dropped, which is why files[0] below has a path to give.
        if (!take.files.isEmpty())
            takes.push_back(take);
    }
    // The shares below are cut from neighbouring takes, so the order must be settled first; a
    // stable sort keeps takes of equal power in document order.
    std::stable_sort(takes.begin(), takes.end(),
                     [](const Take& a, const Take& b) { return a.power < b.power; });

    // Equal shares of the power-ordered samples make the layers; the samples of
    // one share are its round robins.
    const int count = static_cast<int>(takes.size());
    // Never more layers than takes, so each share holds at least one. With no takes there are no
    // layers and the division below is not reached.
    const int layers = std::min(count, drumGizmoLayers);
    for (int l = 0; l < layers; ++l)
    {
        ImportedLayer layer;
        layer.lowVelocity = static_cast<float>(l) / static_cast<float>(layers);
        // Integer bounds spread the remainder: 10 takes over 8 layers give layer 3 the takes 3 and
        // 4 (3*10/8 = 3, 4*10/8 = 5) and layer 7 the takes 8 and 9, while the others get one each.
        // Layer 3 starts at velocity 3/8 = 0.375.
        for (int i = l * count / layers; i < (l + 1) * count / layers; ++i)
            layer.files.add(takes[static_cast<std::size_t>(i)].files[0]);
        instrument.layers.push_back(std::move(layer));
    }
    return instrument;
}

// Instrument name to note, from midimap.xml.
std::map<juce::String, int> readMidimap(const juce::File& file)
{
    std::map<juce::String, int> notes;
    // The problem text stays local on purpose: without a readable map the kit is still read, and
    // its instruments get note -1.
    juce::String problem;
    const auto xml = readKitXml(file, problem);
    if (xml == nullptr)
        return notes;
    for (const auto* map : xml->getChildWithTagNameIterator("map"))
    {
        // A missing note reads as -1 and fails the range check below, so that entry is skipped.
        const int note = map->getIntAttribute("note", -1);
        const auto name = map->getStringAttribute("instr");
        if (note >= 0 && note <= 127 && name.isNotEmpty())
            notes.try_emplace(name, note); // the first note of an instrument names it
    }
    return notes;
}
} // namespace

bool isDrumGizmoKitXml(const juce::XmlElement& root)
{
    return root.getTagName().equalsIgnoreCase("drumkit");
}

ImportedKit readDrumGizmoKit(const juce::File& drumkitXml, const juce::StringArray& wantedChannels)
{
    ImportedKit kit;
    kit.format = "DrumGizmo";
    auto xml = readKitXml(drumkitXml, kit.problem);
    if (xml == nullptr)
        return kit;
    if (!isDrumGizmoKitXml(*xml))
    {
        kit.problem = "non è un kit di DrumGizmo";
        return kit;
    }
    const auto base = drumkitXml.getParentDirectory();
    const KitFolder folder(base);
    // The folder's name stands in for a missing name attribute, and the result is in turn handed
    // on as the fallback for the metadata title.
    kit.name = xml->getStringAttribute("name", base.getFileName());
    if (const auto* metadata = xml->getChildByName("metadata"))
        kit.name = childText(*metadata, "title", kit.name);

    // The exact name is preferred; failing that, a file with midimap in its name is taken, the
    // last one listed when there are several.
    auto midimap = base.getChildFile("midimap.xml");
    if (!midimap.existsAsFile())
        for (const auto& f : base.findChildFiles(juce::File::findFiles, false, "*midimap*.xml"))
            midimap = f;
    const auto notes = readMidimap(midimap);

    const auto* instruments = xml->getChildByName("instruments");
    if (instruments == nullptr)
    {
        kit.problem = "nessuno strumento nel kit";
        return kit;
    }
    for (const auto* entry : instruments->getChildWithTagNameIterator("instrument"))
    {
        if (static_cast<int>(kit.instruments.size()) >= maxImportedInstruments)
            break;
        const auto name = entry->getStringAttribute("name");
        const auto file = folder.locate(entry->getStringAttribute("file"), base);
        if (!file)
        {
            // A refused instrument file is counted here because locate, unlike sample, does not
            // count.
            ++kit.refusedPaths;
            continue;
        }
        auto instrument = readInstrument(*file, folder, wantedChannels, kit);
        // The name in drumkit.xml replaces the one in the instrument's file, and must do so before
        // the lookup below, since the notes are keyed by instrument name.
        if (name.isNotEmpty())
            instrument.name = name;
        const auto note = notes.find(instrument.name);
        instrument.note = note != notes.end() ? note->second : -1;
        const auto group = entry->getStringAttribute("group");
        // The prefix marks the key as a DrumGizmo group; an instrument without a group keeps an
        // empty key and is cut by none.
        if (group.isNotEmpty())
            instrument.chokeKey = "dg:" + group;
        kit.instruments.push_back(std::move(instrument));
    }
    return kit;
}

} // namespace zarvo
