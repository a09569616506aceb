/*
 * Loads a factory kit: its sounds, parameters, break and patterns. File names are resolved against
 * the user's library and the built-in one, and files that cannot be found are counted for the
 * status line instead of stopping the switch. The role worked out for each pad while its sounds
 * load then steers the pattern generator, so pads come before patterns. Parameters go to their
 * defaults first and the kit's own values are laid on top.
 */
#include "processor/PluginProcessor.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/samples/Family.h"
#include "processor/samples/RoleFromName.h"
#include "processor/sequencer/PatternGenerator.h"
#include "processor/state/FactoryPresets.h"

namespace
{
// Spreads the seeds of neighbouring programs apart: program 2 starts from 15838 and uses 15851 to
// 15853, far from the range of program 3.
constexpr unsigned seedStep = 7919;
constexpr float variedAmount = 0.6f;
constexpr float secondVariation = 0.4f;

bool keepsInPatternD(zarvo::Role r)
{
    return r == zarvo::Role::Kick || r == zarvo::Role::Snare || r == zarvo::Role::Clap || r == zarvo::Role::Bass;
}

bool canWriteBuiltInLibrary()
{
    auto folder = zarvo::builtInLibraryFolder();
    // The library folder may not exist yet, so the nearest existing parent is tested instead. The
    // root is its own parent, which ends the loop.
    while (!folder.exists() && folder != folder.getParentDirectory())
        folder = folder.getParentDirectory();
    return folder.isDirectory() && folder.hasWriteAccess();
}
} // namespace

juce::File ZarvoProcessor::findKitFile(const juce::String& relativePath) const
{
    // The user's library first, then the sounds that come with the program.
    const juce::File library = juce::File::isAbsolutePath(libraryFolder) ? juce::File(libraryFolder) : juce::File();
    if (library != juce::File())
    {
        const auto inLibrary = library.getChildFile(relativePath);
        if (inLibrary.existsAsFile())
            return inLibrary;
    }
    if (zarvo::isBuiltInSound(relativePath))
    {
        // Written by the loader thread before it decodes anything, unless the
        // application folder cannot hold it.
        const auto builtIn = zarvo::builtInLibraryFolder().getChildFile(relativePath);
        // The returned file may not exist yet when the folder can be written; callers have to
        // allow for that. An empty File means not found.
        if (builtIn.existsAsFile() || canWriteBuiltInLibrary())
            return builtIn;
    }
    return {};
}

juce::StringArray ZarvoProcessor::kitLayerPaths(const std::optional<juce::String>& file, bool family,
                                                int& missing) const
{
    // A layer that names no file is simply empty and does not count as missing.
    if (!file.has_value() || file->isEmpty())
        return {};
    const auto found = findKitFile(*file);
    if (found == juce::File() || found.isDirectory())
    {
        ++missing;
        return {};
    }
    // A family is found on disk; on a first start the program's own sounds
    // may still be on their way from the loader thread.
    if (family && !found.existsAsFile())
        zarvo::ensureBuiltInLibrary();
    juce::StringArray paths;
    if (family && found.existsAsFile())
        for (const auto& f : zarvo::siblingsOf(found))
            paths.add(f.getFullPathName());
    // Also reached when a family's file is still not on disk: the layer then gets the single
    // expected path.
    if (paths.isEmpty())
        paths.add(found.getFullPathName());
    return paths;
}

void ZarvoProcessor::setCurrentProgram(int index)
{
    const auto& kits = zarvo::factoryPresets();
    // An index out of range leaves the current kit untouched.
    if (index < 0 || index >= static_cast<int>(kits.size()))
        return;
    const zarvo::MessageThreadGuard guard;
    const auto& kit = kits[static_cast<std::size_t>(index)];
    currentProgram.store(index);
    kitName.clear();
    setEveryPadOutput(zv::mainOutput); // a factory kit keeps every pad on the main mix

    // Runs before any kit value is set, so nothing from the previous kit lingers in a parameter
    // the new one does not mention.
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p))
            ranged->setValueNotifyingHost(ranged->getDefaultValue());

    int missing = 0;
    std::array<zarvo::Role, zv::numPads> roles{};
    for (int i = 0; i < zv::numPads; ++i)
    {
        // Pads past the end of the kit's list get an empty entry and go through the same loading
        // with no files.
        const zarvo::KitPad pad = i < static_cast<int>(kit.pads.size()) ? kit.pads[static_cast<std::size_t>(i)] : zarvo::KitPad{};
        loadPad(i, 0, kitLayerPaths(pad.file, pad.family, missing));
        loadPad(i, 1, kitLayerPaths(pad.layer2, true, missing));
        setPlainValue(zarvo::pid(i, "src"), pad.is808 ? 1.0f : 0.0f);

        const auto name = pad.file ? juce::File::createFileWithoutCheckingPath(*pad.file).getFileNameWithoutExtension()
                                   : juce::String();
        auto role = zarvo::roleFromName(name, pad.is808);
        // When the file name gave only Perc, the whole path is searched, so a folder can decide:
        // "Kicks/Deep 01.wav" becomes Kick. Kick is tested first and wins if both words occur.
        if (pad.file && role == zarvo::Role::Perc)
        {
            const auto lower = pad.file->toLowerCase();
            if (lower.contains("kick"))
                role = zarvo::Role::Kick;
            else if (lower.contains("snare"))
                role = zarvo::Role::Snare;
        }
        if (!pad.file && !pad.is808)
            role = zarvo::Role::None;
        roles[static_cast<std::size_t>(i)] = role;
    }

    for (const auto& [id, value] : kit.params)
        setPlainValue(id, value);
    // Set after the kit's parameters, so the kit's tempo wins over a freeBpm among them.
    setPlainValue("freeBpm", kit.tempo);

    if (kit.breakFile)
    {
        const auto file = findKitFile(*kit.breakFile);
        if (file != juce::File() && !file.isDirectory())
            loadBreak(file);
        else
        {
            ++missing;
            clearBreak();
        }
    }
    else
        clearBreak();

    const unsigned s = static_cast<unsigned>(index) * seedStep;
    auto& pats = engine.patterns;
    // Clears all patterns, as only the first four are filled below.
    for (auto& p : pats)
        p.clear();
    zarvo::generatePattern(pats[0], kit.genre, roles, s + 13, kit.variation);
    zarvo::copyPattern(pats[0], pats[1]);
    zarvo::mutatePattern(pats[1], s + 14, variedAmount);
    // The added variation is capped at 1: 0.3 becomes 0.7, while 0.8 becomes 1.
    zarvo::generatePattern(pats[2], kit.genre, roles, s + 15, std::min(kit.variation + secondVariation, 1.0f));
    zarvo::copyPattern(pats[0], pats[3]);
    // Rows and pads share their index, so a pad's role decides whether its row survives in the
    // stripped-down fourth pattern.
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        if (!keepsInPatternD(roles[static_cast<std::size_t>(row)]))
            for (auto& word : pats[3].steps[static_cast<std::size_t>(row)])
                word.store(0);

    setPlainValue("pattern", 0.0f);
    parameters.state.setProperty("program", index, nullptr);

    auto status = kit.name;
    // The count covers both layers of every pad and the break, so a lost main sound and a lost
    // break show 2.
    if (missing > 0)
        status << juce::String::fromUTF8(" \xc2\xb7 ") << juce::String(missing)
               << " campioni non trovati: scegli la cartella della libreria (LIBRERIA)";
    setStatus(status);
}
