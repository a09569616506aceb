#include "processor/PluginProcessor.h"
#include "processor/interchange/kits/H2Archive.h"
#include "processor/interchange/kits/KitImport.h"
#include "processor/interchange/kits/PadPlan.h"
#include "processor/state/ParameterLayout.h"
#include "processor/state/ParameterTable.h"

namespace
{
// Every pad parameter back to its default, then what the plan sets.
void applyPlannedPad(ZarvoProcessor& p, int pad, const zarvo::PlannedPad& plan)
{
    for (const auto* suffix : zarvo::padParamSuffixes)
        if (auto* param = p.parameters.getParameter(zarvo::pid(pad, suffix)))
            param->setValueNotifyingHost(param->getDefaultValue());
    p.setPlainValue(zarvo::pid(pad, "level"), plan.levelDb);
    p.setPlainValue(zarvo::pid(pad, "pan"), plan.pan);
    p.setPlainValue(zarvo::pid(pad, "tune"), plan.tune);
    p.setPlainValue(zarvo::pid(pad, "start"), plan.start);
    p.setPlainValue(zarvo::pid(pad, "choke"), static_cast<float>(plan.choke));
    p.setPlainValue(zarvo::pid(pad, "velmode"), 0.0f); // STRATI: velocity picks the layer
    p.loadPad(pad, 0, plan.files);
    p.loadPad(pad, 1, {});
}
} // namespace

bool ZarvoProcessor::importKit(const juce::File& fileOrFolder)
{
    auto kit =
        std::make_shared<zarvo::ImportedKit>(zarvo::readAnyKit(fileOrFolder, zarvo::importedKitsFolder()));
    const auto shown = fileOrFolder.getFileName();
    if (kit->problem.isNotEmpty())
    {
        setStatus("Kit non importato: " + shown + " (" + kit->problem + ")");
        return false;
    }
    const auto assignment = zarvo::assignPads(*kit);
    const auto plan = zarvo::planPads(*kit, assignment);
    int placed = 0;
    for (const auto& pad : plan)
        placed += pad.files.isEmpty() ? 0 : 1;
    if (placed == 0)
    {
        juce::String why = "nessun campione trovato";
        if (kit->missingFiles > 0)
            why << ", " << kit->missingFiles << " mancanti";
        setStatus("Kit non importato: " + shown + " (" + why + ")");
        return false;
    }

    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        applyPlannedPad(*this, pad, plan[static_cast<std::size_t>(pad)]);
        importedPads[static_cast<std::size_t>(pad)] = plan[static_cast<std::size_t>(pad)].instrument;
    }
    kitName = kit->name.isNotEmpty() ? kit->name : fileOrFolder.getFileNameWithoutExtension();
    importedKit = kit;
    ++uiRevision;
    setStatus(zarvo::importSummary(*kit, placed, assignment.leftOut));
    return true;
}

void ZarvoProcessor::placeImportedInstrument(int pad, int instrument)
{
    if (importedKit == nullptr || pad < 0 || pad >= zv::numPads || instrument < -1 ||
        instrument >= static_cast<int>(importedKit->instruments.size()))
        return;
    std::array<zarvo::PlannedPad, zv::numPads> plan;
    for (int i = 0; i < zv::numPads; ++i)
        plan[static_cast<std::size_t>(i)] =
            zarvo::planPad(*importedKit, i == pad ? instrument : importedPads[static_cast<std::size_t>(i)]);
    zarvo::numberChokes(*importedKit, plan);
    importedPads[static_cast<std::size_t>(pad)] = instrument;
    applyPlannedPad(*this, pad, plan[static_cast<std::size_t>(pad)]);
    // Other pads keep their sound; only their choke group follows the new numbering.
    for (int i = 0; i < zv::numPads; ++i)
        if (i != pad && importedPads[static_cast<std::size_t>(i)] >= 0)
            setPlainValue(zarvo::pid(i, "choke"),
                          static_cast<float>(plan[static_cast<std::size_t>(i)].choke));
    const auto name = instrument >= 0 ? importedKit->instruments[static_cast<std::size_t>(instrument)].name
                                      : juce::String("vuoto");
    setStatus("Pad " + juce::String(pad + 1) + ": " + name);
    ++uiRevision;
}
