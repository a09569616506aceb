#include "processor/PluginProcessor.h"
#include "processor/library/AppFolder.h"
#include "processor/state/ParameterRestore.h"
#include "processor/state/Settings.h"
#include "processor/state/StateCheck.h"
#include "processor/state/Utf8Text.h"

namespace
{
const juce::Identifier extraTag{"EXTRA"}, presetNameProp{"presetName"}, midimapProp{"midimap"};
const juce::Identifier programProp{"program"}, kitNameAttr{"kitName"};
constexpr const char* kitExtension = ".qxzarvo";

// A kit name as a file name that stays inside the kits folder.
juce::String kitFileName(const juce::String& name)
{
    auto legal = juce::File::createLegalFileName(name.trim()).trim();
    // Names of dots only ("..", "...") would climb out or hide the file.
    if (legal.containsOnly("."))
        return {};
    return legal;
}

// The kit file's name for the status line, when it can be shown.
juce::String shownName(const juce::File& file)
{
    const auto name = file.getFileName();
    return zarvo::isWellFormedText(name) ? name : juce::String("(nome illeggibile)");
}

// Reads a kit file and applies it when every part of it passes its checks;
// otherwise changes nothing and says why. A file that is no kit of ours at
// all (it does not parse, or its root is another program's) is passed over
// quietly: notAKit is set and nothing is said.
juce::String applyKitFile(ZarvoProcessor& p, const juce::File& file, bool& notAKit)
{
    const auto parsed = zarvo::readGuardedXmlFile(file);
    const auto& rootType = p.parameters.state.getType();
    notAKit = parsed.xml == nullptr || !parsed.xml->getTagName().equalsIgnoreCase(rootType.toString());
    auto checked = zarvo::checkedStateTree(parsed, rootType, "non contiene un kit di QX-The Zarvo");
    if (checked.problem.isNotEmpty())
        return checked.problem;
    auto& tree = checked.tree;

    const auto extra = tree.getChildWithName(extraTag).createCopy();
    tree.removeChild(tree.getChildWithName(extraTag), nullptr);
    // Bindings and the program live with the instance, not with the kit; the
    // kit's name becomes kitName below and stays out of the parameter tree.
    tree.setProperty(midimapProp, p.parameters.state.getProperty(midimapProp), nullptr);
    tree.setProperty(programProp, p.getCurrentProgram(), nullptr);
    const auto name = tree.getProperty(presetNameProp, shownName(file.withFileExtension(""))).toString();
    tree.removeProperty(presetNameProp, nullptr);
    zarvo::restoreParameters(p.parameters, tree);

    // A kit's own library folder is not applied: paths resolve against ours.
    p.applyExtraState(extra);
    p.kitName = name;
    // The kit's break posts its own line when it has loaded; it joins this one
    // while this one still shows (see loadBreak).
    p.setStatus("Kit: " + p.kitName);
    return {};
}
} // namespace

juce::File ZarvoProcessor::kitsFolder()
{
    return zarvo::appFolder().getChildFile("Kit");
}

juce::Array<juce::File> ZarvoProcessor::userKitFiles()
{
    auto files = kitsFolder().findChildFiles(juce::File::findFiles, false, juce::String("*") + kitExtension);
    std::sort(files.begin(), files.end(),
              [](const juce::File& a, const juce::File& b)
              { return a.getFullPathName() < b.getFullPathName(); });
    return files;
}

bool ZarvoProcessor::saveKit(const juce::String& rawName)
{
    const auto name = rawName.trim();
    const auto fileName = kitFileName(name);
    if (fileName.isEmpty())
        return false;
    const auto folder = kitsFolder();
    if (!folder.createDirectory())
        return false;
    const auto file = folder.getChildFile(fileName + kitExtension);
    if (!file.isAChildOf(folder))
        return false;

    if (!writeKitFile(file, name))
        return false;

    kitName = name;
    setStatus("Kit salvato: " + name);
    return true;
}

bool ZarvoProcessor::writeKitFile(const juce::File& file, const juce::String& name)
{
    auto state = parameters.copyState();
    state.removeChild(state.getChildWithName(extraTag), nullptr);
    state.removeProperty(midimapProp, nullptr);
    auto extra = extraState();
    extra.setProperty(kitNameAttr, name, nullptr);
    state.appendChild(extra, nullptr);
    state.setProperty(presetNameProp, name, nullptr);
    const auto xml = state.createXml();
    return xml != nullptr && xml->writeTo(file);
}

bool ZarvoProcessor::loadKitFile(const juce::File& file)
{
    bool notAKit = false;
    const auto problem = applyKitFile(*this, file, notAKit);
    if (problem.isNotEmpty() && !notAKit)
        setStatus("Kit non caricato: " + shownName(file) + " (" + problem + ")");
    return problem.isEmpty();
}

bool ZarvoProcessor::setLibraryFolder(const juce::File& folder)
{
    if (!folder.isDirectory())
        return false;
    libraryFolder = folder.getFullPathName();
    zarvo::writeLibraryFolderSetting(folder);
    setStatus("Libreria: " + libraryFolder);
    ++uiRevision;
    return true;
}
