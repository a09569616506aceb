#include "processor/interchange/kits/SfzReader.h"
#include "processor/interchange/kits/KitFolder.h"
#include "processor/interchange/kits/SfzTokens.h"
#include <algorithm>
#include <cmath>
#include <juce_audio_formats/juce_audio_formats.h>
#include <set>

namespace zarvo
{

namespace
{
using Opcodes = std::map<juce::String, juce::String>;

const std::set<juce::String>& usedOpcodes()
{
    static const std::set<juce::String> names{
        "sample",     "key",          "lokey",     "hikey",  "pitch_keycenter", "lovel",  "hivel",
        "seq_length", "seq_position", "lorand",    "hirand", "group",           "off_by", "volume",
        "pan",        "tune",         "transpose", "offset", "default_path"};
    return names;
}

enum class Level
{
    None,
    Control,
    Global,
    Master,
    Group,
    Region
};

struct Region
{
    Opcodes opcodes;
};

double number(const Opcodes& o, const char* name, double fallback)
{
    const auto it = o.find(name);
    if (it == o.end() || it->second.isEmpty())
        return fallback;
    const double v = it->second.getDoubleValue();
    return std::isfinite(v) ? v : fallback;
}

juce::String text(const Opcodes& o, const char* name)
{
    const auto it = o.find(name);
    return it != o.end() ? it->second : juce::String();
}

int noteOf(const Opcodes& o, const char* name)
{
    const auto it = o.find(name);
    return it != o.end() ? sfzNote(it->second) : -1;
}

// The regions of the token stream, each with every opcode it inherits.
std::vector<Region> regionsOf(const std::vector<SfzToken>& tokens, ImportedKit& kit)
{
    std::vector<Region> regions;
    Opcodes control, global, master, group, region;
    Level level = Level::None;
    bool inRegion = false;
    const auto finish = [&]
    {
        if (!inRegion)
            return;
        inRegion = false;
        if (static_cast<int>(regions.size()) >= maxSfzRegions)
            return;
        Region r;
        for (const auto* layer : {&control, &global, &master, &group, &region})
            for (const auto& [k, v] : *layer)
                r.opcodes[k] = v;
        regions.push_back(std::move(r));
    };
    for (const auto& t : tokens)
    {
        if (t.isHeader)
        {
            finish();
            if (t.name == "control")
            {
                level = Level::Control;
                control.clear();
            }
            else if (t.name == "global")
            {
                level = Level::Global;
                global.clear();
                master.clear();
                group.clear();
            }
            else if (t.name == "master")
            {
                level = Level::Master;
                master.clear();
                group.clear();
            }
            else if (t.name == "group")
            {
                level = Level::Group;
                group.clear();
            }
            else if (t.name == "region")
            {
                level = Level::Region;
                region.clear();
                inRegion = true;
            }
            else
            {
                level = Level::None; // <curve>, <effect>, <midi>: nothing of them is used
                ++kit.unknownOpcodes["<" + t.name + ">"];
            }
            continue;
        }
        if (usedOpcodes().count(t.name) == 0)
        {
            ++kit.unknownOpcodes[t.name];
            continue;
        }
        switch (level)
        {
        case Level::Control:
            control[t.name] = t.value;
            break;
        case Level::Global:
            global[t.name] = t.value;
            break;
        case Level::Master:
            master[t.name] = t.value;
            break;
        case Level::Group:
            group[t.name] = t.value;
            break;
        case Level::Region:
            region[t.name] = t.value;
            break;
        case Level::None:
            break;
        }
    }
    finish();
    return regions;
}

// The fraction of a sample's length that an offset in frames skips.
float offsetFraction(const juce::String& path, double frames)
{
    if (frames <= 0.0)
        return 0.0f;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(path)));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return 0.0f;
    return static_cast<float>(std::clamp(frames / static_cast<double>(reader->lengthInSamples), 0.0, 0.9));
}

struct Built
{
    ImportedInstrument instrument;
    // Layers by velocity range; takes by order of sequence position or random range.
    std::map<std::pair<int, int>, std::vector<std::pair<double, juce::String>>> takes;
    double gainDb = 0.0, pan = 0.0, tune = 0.0, offset = 0.0;
    juce::String firstPath;
    int groupId = 0, offBy = 0;
};

int findRoot(std::map<int, int>& parent, int x)
{
    while (parent[x] != x)
        x = parent[x] = parent[parent[x]];
    return x;
}
} // namespace

int sfzNote(const juce::String& raw)
{
    const auto t = raw.trim().toLowerCase();
    if (t.isEmpty())
        return -1;
    if (t.containsOnly("0123456789-"))
    {
        const int n = t.getIntValue();
        return n >= 0 && n <= 127 ? n : -1;
    }
    static constexpr int semis[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    const auto letter = t[0];
    if (letter < 'a' || letter > 'g')
        return -1;
    int n = semis[letter - 'a'];
    int i = 1;
    if (t[i] == '#')
    {
        ++n;
        ++i;
    }
    else if (t[i] == 'b' && t.length() > 2)
    {
        --n;
        ++i;
    }
    const auto octaveText = t.substring(i);
    if (octaveText.isEmpty() || !octaveText.containsOnly("0123456789-"))
        return -1;
    const int note = (octaveText.getIntValue() + 1) * 12 + n;
    return note >= 0 && note <= 127 ? note : -1;
}

ImportedKit readSfzKit(const juce::File& sfz)
{
    ImportedKit kit;
    kit.format = "SFZ";
    kit.name = sfz.getFileNameWithoutExtension();
    const auto tokens = readSfzTokens(sfz);
    if (tokens.problem.isNotEmpty())
    {
        kit.problem = tokens.problem;
        return kit;
    }
    for (const auto& s : tokens.skipped)
        ++kit.unknownOpcodes["#include " + s];
    const auto regions = regionsOf(tokens.tokens, kit);
    if (regions.empty())
    {
        kit.problem = "nessuna regione nel file SFZ";
        return kit;
    }

    const KitFolder folder(sfz.getParentDirectory());
    std::map<int, Built> byNote;
    std::vector<int> noteOrder;
    for (const auto& region : regions)
    {
        const auto& o = region.opcodes;
        const auto sampleName = text(o, "sample");
        if (sampleName.isEmpty())
            continue;
        int note = noteOf(o, "key");
        if (note < 0)
        {
            const int lo = noteOf(o, "lokey"), hi = noteOf(o, "hikey");
            const int centre = noteOf(o, "pitch_keycenter");
            note = lo >= 0 && centre >= lo && (hi < 0 || centre <= hi) ? centre : lo;
        }
        if (note < 0)
            note = noteOf(o, "pitch_keycenter");
        if (note < 0)
            continue;

        // default_path is a prefix of the sample name, not a folder of its own.
        const auto path = folder.sample(text(o, "default_path").replaceCharacter('\\', '/') +
                                            sampleName.replaceCharacter('\\', '/'),
                                        folder.root(), kit);
        if (!path)
            continue;
        auto [it, isNew] = byNote.try_emplace(note);
        auto& b = it->second;
        if (isNew)
        {
            if (static_cast<int>(noteOrder.size()) >= maxImportedInstruments)
            {
                byNote.erase(it);
                continue;
            }
            noteOrder.push_back(note);
            b.instrument.note = note;
        }
        int files = 0;
        for (const auto& [range, list] : b.takes)
            files += static_cast<int>(list.size());
        if (files >= maxImportedFilesPerInstrument)
            continue;

        const int lovel = juce::jlimit(0, 127, static_cast<int>(number(o, "lovel", 0)));
        const int hivel = juce::jlimit(0, 127, static_cast<int>(number(o, "hivel", 127)));
        const double order =
            o.count("seq_position") > 0 ? number(o, "seq_position", 1) : number(o, "lorand", 0);
        b.takes[{lovel, hivel}].emplace_back(order, *path);
        if (b.firstPath.isEmpty() || hivel >= 127)
        {
            // The loudest layer's settings stand for the pad.
            b.firstPath = *path;
            b.gainDb = number(o, "volume", 0.0);
            b.pan = number(o, "pan", 0.0) / 100.0;
            const int centre = noteOf(o, "pitch_keycenter");
            b.tune = number(o, "tune", 0.0) / 100.0 + number(o, "transpose", 0.0) +
                     (centre >= 0 ? note - centre : 0);
            b.offset = number(o, "offset", 0.0);
        }
        if (b.groupId == 0)
            b.groupId = static_cast<int>(number(o, "group", 0));
        if (b.offBy == 0)
            b.offBy = static_cast<int>(number(o, "off_by", 0));
    }

    // Groups joined by off_by cut each other; each joined set is one choke key.
    std::map<int, int> parent;
    std::set<int> choking;
    for (const auto& [note, b] : byNote)
        if (b.groupId != 0 && b.offBy != 0)
        {
            for (const int g : {b.groupId, b.offBy})
                parent.try_emplace(g, g);
            parent[findRoot(parent, b.groupId)] = findRoot(parent, b.offBy);
            choking.insert(b.groupId);
            choking.insert(b.offBy);
        }

    for (const int note : noteOrder)
    {
        auto& b = byNote[note];
        auto& instrument = b.instrument;
        instrument.name = juce::File(b.firstPath).getFileNameWithoutExtension();
        for (auto& [range, list] : b.takes)
        {
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            if (static_cast<int>(instrument.layers.size()) >= maxImportedLayers)
                break;
            ImportedLayer layer;
            layer.lowVelocity = static_cast<float>(range.first) / 127.0f;
            for (const auto& take : list)
                layer.files.add(take.second);
            instrument.layers.push_back(std::move(layer));
        }
        std::stable_sort(instrument.layers.begin(), instrument.layers.end(),
                         [](const ImportedLayer& x, const ImportedLayer& y)
                         { return x.lowVelocity < y.lowVelocity; });
        instrument.gainDb = static_cast<float>(b.gainDb);
        instrument.pan = juce::jlimit(-1.0f, 1.0f, static_cast<float>(b.pan));
        instrument.tuneSemitones = static_cast<float>(b.tune);
        instrument.startFraction = offsetFraction(b.firstPath, b.offset);
        if (b.groupId != 0 && choking.count(b.groupId) > 0)
            instrument.chokeKey = "sfz:" + juce::String(findRoot(parent, b.groupId));
        kit.instruments.push_back(std::move(instrument));
    }
    if (kit.instruments.empty() && kit.missingFiles == 0 && kit.refusedPaths == 0)
        kit.problem = "nessuna regione con un campione e una nota";
    return kit;
}

} // namespace zarvo
