/*
 * Recognises kit files and folders and sends each to the reader for its format. isImportableKit is
 * the quick test by name, and readAnyKit does the reading, unpacking an .h2drumkit first. Failures
 * come back as a kit whose problem is set, so a caller checks that text before using the
 * instruments. importSummary turns the counters of a finished import into the status line.
 */
#include "processor/interchange/kits/KitImport.h"
#include "processor/interchange/kits/DrumGizmoReader.h"
#include "processor/interchange/kits/H2Archive.h"
#include "processor/interchange/kits/HydrogenReader.h"
#include "processor/interchange/kits/KitXml.h"
#include "processor/interchange/kits/SfzReader.h"
#include "processor/samples/RegularFile.h"
#include <algorithm>

namespace zarvo
{

namespace
{
constexpr int shownOpcodes = 6; // names the status line lists before "..."

juce::File firstSfzIn(const juce::File& folder)
{
    auto found = folder.findChildFiles(juce::File::findFiles, false, "*.sfz");
    // The order findChildFiles gives can differ between file systems; sorting by name without
    // regard to case makes the same folder give the same file.
    std::sort(found.begin(), found.end(),
              [](const juce::File& a, const juce::File& b)
              { return a.getFileName().compareIgnoreCase(b.getFileName()) < 0; });
    return found.isEmpty() ? juce::File() : found.getFirst();
}

// The drumkit.xml of an unpacked archive: at its top or one folder down.
juce::File drumkitXmlIn(const juce::File& folder)
{
    // The top level is tried first, so a drumkit.xml there wins over one in a subfolder.
    if (isRegularFile(folder.getChildFile("drumkit.xml")))
        return folder.getChildFile("drumkit.xml");
    for (const auto& sub : folder.findChildFiles(juce::File::findDirectories, false))
        if (isRegularFile(sub.getChildFile("drumkit.xml")))
            return sub.getChildFile("drumkit.xml");
    return {};
}

ImportedKit readKitXmlOfEitherProgram(const juce::File& xmlFile)
{
    // The document is parsed here just to see its root; the chosen reader then parses the file
    // again for itself.
    juce::String problem;
    const auto xml = readKitXml(xmlFile, problem);
    if (xml == nullptr)
    {
        ImportedKit kit;
        kit.problem = problem;
        return kit;
    }
    if (isDrumGizmoKitXml(*xml))
        return readDrumGizmoKit(xmlFile);
    if (isHydrogenKitXml(*xml))
        return readHydrogenKit(xmlFile);
    ImportedKit kit;
    kit.problem = "non è un kit di Hydrogen né di DrumGizmo";
    return kit;
}
} // namespace

bool isImportableKit(const juce::File& f)
{
    // Looks at names alone and opens nothing, so a true answer does not promise that the kit can
    // be read.
    if (f.isDirectory())
        return f.getChildFile("drumkit.xml").existsAsFile() || firstSfzIn(f).existsAsFile();
    // Narrower than readAnyKit, which tries a file with the xml extension under whatever name.
    return f.getFileName().equalsIgnoreCase("drumkit.xml") || f.hasFileExtension("h2drumkit;sfz");
}

ImportedKit readAnyKit(const juce::File& f, const juce::File& unpackRoot)
{
    if (f.isDirectory())
    {
        // A folder holding both kinds is read by its drumkit.xml, matching the order of the test
        // in isImportableKit.
        if (f.getChildFile("drumkit.xml").existsAsFile())
            return readKitXmlOfEitherProgram(f.getChildFile("drumkit.xml"));
        const auto sfz = firstSfzIn(f);
        if (sfz.existsAsFile())
            return readSfzKit(sfz);
        ImportedKit kit;
        kit.problem = "nessun kit nella cartella";
        return kit;
    }
    if (f.hasFileExtension("sfz"))
        return readSfzKit(f);
    if (f.hasFileExtension("h2drumkit"))
    {
        ImportedKit kit;
        // Set before unpacking, so a kit that fails on the way still says which format it was.
        kit.format = "Hydrogen";
        const auto folder = unpackKitArchive(f, unpackRoot, kit.problem);
        if (!folder)
            return kit;
        const auto xml = drumkitXmlIn(*folder);
        // An empty File is how drumkitXmlIn says it found nothing.
        if (xml == juce::File())
        {
            kit.problem = "drumkit.xml assente nell'archivio";
            return kit;
        }
        // Goes straight to the Hydrogen reader, so an archive that holds another program's
        // drumkit.xml comes back with that reader's problem text.
        return readHydrogenKit(xml);
    }
    if (f.hasFileExtension("xml"))
        return readKitXmlOfEitherProgram(f);
    ImportedKit kit;
    kit.problem = "formato di kit sconosciuto";
    return kit;
}

juce::String importSummary(const ImportedKit& kit, int placed, int leftOut)
{
    // The placed and left-out numbers come from the caller, since the kit itself does not know how
    // many pads took an instrument.
    juce::String line = "Kit importato (" + kit.format + "): " + kit.name + ", " + juce::String(placed) +
                        (placed == 1 ? " strumento" : " strumenti");
    if (leftOut > 0)
        line << "; " << leftOut << (leftOut == 1 ? " strumento escluso" : " strumenti esclusi")
             << " (oltre i 16 pad)";
    if (kit.missingFiles > 0)
        line << "; " << kit.missingFiles
             << (kit.missingFiles == 1 ? " campione mancante" : " campioni mancanti");
    if (kit.refusedPaths > 0)
        line << "; " << kit.refusedPaths
             << (kit.refusedPaths == 1 ? " percorso fuori dal kit ignorato"
                                       : " percorsi fuori dal kit ignorati");
    if (!kit.unknownOpcodes.empty())
    {
        juce::StringArray names;
        // The map is ordered by name, so the first six names are shown and not the six most
        // frequent. An opcode met three times reads "name x3", one met once has no count.
        for (const auto& [name, count] : kit.unknownOpcodes)
            if (names.size() < shownOpcodes)
                names.add(name + (count > 1 ? " x" + juce::String(count) : juce::String()));
        // Compares the size of the map, because names stops growing at six: eight opcodes give six
        // names and "...", exactly six give no dots.
        if (static_cast<int>(kit.unknownOpcodes.size()) > shownOpcodes)
            names.add("...");
        line << "; non usati: " << names.joinIntoString(", ");
    }
    return line;
}

} // namespace zarvo
