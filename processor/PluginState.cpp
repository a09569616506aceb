#include "processor/PluginProcessor.h"
#include "processor/routing/PadOutputState.h"
#include "processor/samples/LoadRequest.h"
#include "processor/state/ParameterRestore.h"
#include "processor/state/Paths.h"
#include "processor/state/PatternText.h"
#include "processor/state/StateCheck.h"
#include "processor/state/XmlGuard.h"
#include <algorithm>
#include <array>
#include <utility>

namespace
{
const juce::Identifier extraTag{"EXTRA"}, padTag{"PAD"};
const juce::Identifier midimapProp{"midimap"}, programProp{"program"}, restoredProp{"restored"};
const juce::Identifier indexAttr{"i"}, mainAttr{"a"}, layer2Attr{"b"};
const juce::Identifier patternsAttr{"patterns"}, breakAttr{"break"}, libraryAttr{"library"}, selAttr{"sel"};
// The user kit the state was made from, on EXTRA; empty when a factory program
// was current. A state without it (written before it existed) leaves kitName
// as it was: empty in a fresh instance, whose kit button then names the program.
const juce::Identifier kitNameAttr{"kitName"};
// The MIDI OUT switch; a state or kit without it leaves the switch as it is.
const juce::Identifier midiOutAttr{"midiOut"};

// A layer's stored paths, as many as a folder load puts on a pad: a list of
// hundreds (or one file named hundreds of times) would decode them all.
juce::StringArray pathLines(const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines(text);
    juce::StringArray out;
    for (const auto& l : lines)
        if (l.trim().isNotEmpty() && zarvo::isPlausiblePath(l) && out.size() < zarvo::maxFilesPerPad)
            out.add(l);
    return out;
}

// Restores a checked state: the parameters, the library, the extra state, the
// program and the MIDI map.
void applyState(ZarvoProcessor& p, juce::ValueTree tree)
{
    const auto extra = tree.getChildWithName(extraTag).createCopy();
    tree.removeChild(tree.getChildWithName(extraTag), nullptr);
    tree.setProperty(restoredProp, true, nullptr);
    zarvo::restoreParameters(p.parameters, tree);

    const auto library = extra.getProperty(libraryAttr).toString();
    if (zarvo::isPlausiblePath(library) && juce::File::isAbsolutePath(library) &&
        juce::File(library).isDirectory())
        p.libraryFolder = library;

    p.applyExtraState(extra);

    const int program = p.parameters.state.getProperty(programProp, 0);
    p.currentProgram.store(juce::jlimit(0, std::max(0, p.getNumPrograms() - 1), program));

    for (auto& entry : p.ccMap)
        entry.store(-1);
    if (tree.hasProperty(midimapProp))
    {
        juce::StringArray entries;
        entries.addTokens(tree.getProperty(midimapProp).toString(), ";", "");
        for (const auto& e : entries)
        {
            const int colon = e.indexOfChar(':');
            if (colon < 0)
                continue;
            const int cc = e.substring(0, colon).getIntValue();
            const int index = p.parameterIndex(e.substring(colon + 1));
            if (cc >= 0 && cc < static_cast<int>(p.ccMap.size()) && index >= 0)
                p.ccMap[static_cast<std::size_t>(cc)].store(index);
        }
    }
    ++p.learnRevision;
}

// Reads a state blob and applies it when every part of it passes its checks;
// otherwise changes nothing and says why.
juce::String restoreState(ZarvoProcessor& p, const void* data, std::size_t size)
{
    auto checked = zarvo::checkedStateTree(zarvo::xmlFromStateBlob(data, size), p.parameters.state.getType(),
                                           "non contiene uno stato di QX-The Zarvo");
    if (checked.problem.isEmpty())
        applyState(p, checked.tree);
    return checked.problem;
}
} // namespace

juce::ValueTree ZarvoProcessor::extraState() const
{
    juce::ValueTree extra(extraTag);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        const auto& slot = padSlots[static_cast<std::size_t>(pad)];
        juce::ValueTree child(padTag);
        child.setProperty(indexAttr, pad, nullptr);
        child.setProperty(mainAttr, slot.files[0].joinIntoString("\n"), nullptr);
        child.setProperty(layer2Attr, slot.files[1].joinIntoString("\n"), nullptr);
        zarvo::writePadOutput(child, padOutput(pad));
        extra.appendChild(child, nullptr);
    }
    juce::StringArray lines;
    for (const auto& pattern : engine.patterns)
        lines.add(zarvo::patternToLine(pattern));
    extra.setProperty(patternsAttr, lines.joinIntoString("\n"), nullptr);
    extra.setProperty(breakAttr, breakPath, nullptr);
    extra.setProperty(libraryAttr, libraryFolder, nullptr);
    extra.setProperty(selAttr, selectedPad.load(), nullptr);
    extra.setProperty(kitNameAttr, kitName, nullptr);
    extra.setProperty(midiOutAttr, midiOut.enabled.load() ? 1 : 0, nullptr);
    return extra;
}

void ZarvoProcessor::applyExtraState(const juce::ValueTree& extra)
{
    // Checked again here for callers that built the tree themselves: nothing of
    // a tree with a bad field is applied.
    if (!extra.isValid() || zarvo::extraProblem(extra).isNotEmpty())
        return;

    std::array<bool, zv::numPads> seen{};
    setEveryPadOutput(
        zv::mainOutput); // pads the tree leaves out, or names no output for, are on the main mix
    for (const auto& child : extra)
    {
        if (!child.hasType(padTag))
            continue;
        // Pads out of range are skipped; a pad listed twice keeps its first files.
        const int pad = child.getProperty(indexAttr, -1);
        if (pad < 0 || pad >= zv::numPads || std::exchange(seen[static_cast<std::size_t>(pad)], true))
            continue;
        setPadOutput(pad, zarvo::readPadOutput(child));
        for (int layer = 0; layer < zv::numLayers; ++layer)
        {
            juce::StringArray paths;
            for (const auto& line :
                 pathLines(child.getProperty(layer == 0 ? mainAttr : layer2Attr).toString()))
                paths.add(resolvePath(line));
            loadPad(pad, layer, paths);
        }
    }

    juce::StringArray lines;
    lines.addLines(extra.getProperty(patternsAttr).toString());
    for (int i = 0; i < zv::numPatterns; ++i)
        zarvo::patternFromLine(engine.patterns[static_cast<std::size_t>(i)],
                               i < lines.size() ? lines[i] : juce::String());

    const auto brk = extra.getProperty(breakAttr).toString();
    if (brk.isNotEmpty() && zarvo::isPlausiblePath(brk) && juce::File::isAbsolutePath(resolvePath(brk)))
        loadBreak(juce::File(resolvePath(brk)));
    else
        clearBreak();

    selectedPad.store(juce::jlimit(0, zv::numPads - 1, static_cast<int>(extra.getProperty(selAttr, 0))));
    if (extra.hasProperty(midiOutAttr))
        midiOut.enabled.store(static_cast<int>(extra.getProperty(midiOutAttr)) != 0);
    if (extra.hasProperty(kitNameAttr))
    {
        const auto name = extra.getProperty(kitNameAttr).toString();
        if (name != kitName)
        {
            kitName = name;
            ++uiRevision; // the kit button follows it
        }
    }
}

juce::String ZarvoProcessor::resolvePath(const juce::String& path) const
{
    const juce::File library =
        juce::File::isAbsolutePath(libraryFolder) ? juce::File(libraryFolder) : juce::File();
    return zarvo::resolvePath(path, library);
}

void ZarvoProcessor::getStateInformation(juce::MemoryBlock& dest)
{
    const zarvo::MessageThreadGuard guard;
    auto state = parameters.copyState();

    juce::StringArray entries;
    const auto& all = getParameters();
    for (int cc = 0; cc < static_cast<int>(ccMap.size()); ++cc)
    {
        const int index = ccMap[static_cast<std::size_t>(cc)].load();
        if (index >= 0 && index < all.size())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(all[index]))
                entries.add(juce::String(cc) + ":" + ranged->getParameterID());
    }
    state.setProperty(midimapProp, entries.joinIntoString(";"), nullptr);
    // The program the instance is on, whatever a restored tree held.
    state.setProperty(programProp, currentProgram.load(), nullptr);

    state.removeChild(state.getChildWithName(extraTag), nullptr);
    state.appendChild(extraState(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, dest);
}

void ZarvoProcessor::setStateInformation(const void* data, int size)
{
    const zarvo::MessageThreadGuard guard;
    // Nothing to restore: a host asking a fresh instance to start empty.
    if (data == nullptr || size <= 0)
        return;
    if (const auto problem = restoreState(*this, data, static_cast<std::size_t>(size)); problem.isNotEmpty())
    {
        setStatus("Stato non valido, ignorato: " + problem);
        return;
    }
    // The steps recorded so far belong to the project the host just replaced.
    undoHistory.clear();
}
