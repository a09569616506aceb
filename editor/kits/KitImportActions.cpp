/*
 * Wraps kit import and instrument choice in history steps, and builds the menu behind that choice.
 * The menu and applyImportedInstrumentChoice share one numbering: firstItemId empties the pad, and
 * instrument i has firstItemId + 1 + i.
 */
#include "editor/kits/KitImportActions.h"
#include "processor/interchange/kits/ImportedKit.h"

namespace qxui
{

bool importKitUndoable(ZarvoProcessor& processor, const juce::File& fileOrFolder)
{
    // Written by the action through a reference, so it can be read only after perform has run it.
    bool imported = false;
    processor.history().perform("IMPORTA KIT " + fileOrFolder.getFileNameWithoutExtension(),
                                [&] { imported = processor.importKit(fileOrFolder); });
    return imported;
}

juce::PopupMenu importedInstrumentMenu(const ZarvoProcessor& processor, int pad, int firstItemId)
{
    juce::PopupMenu menu;
    const auto& kit = processor.importedKit;
    if (kit == nullptr || pad < 0 || pad >= zv::numPads)
        return menu;
    const int current = processor.importedPads[static_cast<std::size_t>(pad)];
    for (int i = 0; i < static_cast<int>(kit->instruments.size()); ++i)
    {
        const auto& instrument = kit->instruments[static_cast<std::size_t>(i)];
        if (instrument.fileCount() == 0)
            continue;
        // An unnamed third instrument with note 38 reads "Strumento 3 (nota 38)"; a negative note
        // is left off.
        auto name = instrument.name.isNotEmpty() ? instrument.name : "Strumento " + juce::String(i + 1);
        if (instrument.note >= 0)
            name << " (nota " << instrument.note << ")";
        // The ID comes from the index in the kit, not the row in the menu, so skipping instruments
        // without files leaves gaps but shifts nothing.
        menu.addItem(firstItemId + 1 + i, name, true, i == current);
    }
    menu.addSeparator();
    menu.addItem(firstItemId, "Nessuno", true, current < 0);
    return menu;
}

bool applyImportedInstrumentChoice(ZarvoProcessor& processor, int pad, int itemId, int firstItemId)
{
    const auto& kit = processor.importedKit;
    if (kit == nullptr || itemId < firstItemId ||
        itemId > firstItemId + static_cast<int>(kit->instruments.size()))
        return false;
    // With firstItemId 100, item 103 gives instrument 2 and item 100 gives -1, the value for no
    // instrument.
    const int instrument = itemId - firstItemId - 1;
    processor.history().perform("STRUMENTO PAD " + juce::String(pad + 1),
                                [&] { processor.placeImportedInstrument(pad, instrument); });
    return true;
}

} // namespace qxui
