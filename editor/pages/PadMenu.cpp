/*
 * Builds the pad grid's popup menu and carries out the chosen item. The menu is shown
 * asynchronously, so the choice comes back later as a bare number; the id ranges in PadCommand are
 * the only link between the item built and the command run. runPadCommand handles direct edits
 * inside one undo scope, while file loading goes on to a chooser that finishes after the scope has
 * closed. Clearing a pad from other code takes the same route.
 */
#include "editor/PluginEditor.h"
#include "editor/kits/KitImportActions.h"
#include "editor/pages/PadOutputControls.h"
#include "editor/widgets/PadGrid.h"

// The pad grid's popup menu: loading, clearing, the 808 voice, swapping two
// pads and the chromatic pad.

namespace
{
// Ids start at 1 because JUCE reports 0 when a menu is dismissed. The ranges must not overlap:
// outputs take 50 and 51, swaps take 100 up to 100 + numPads - 1, and everything from 1000 up is
// an instrument. A new command needs a free number outside them.
enum PadCommand
{
    loadMain = 1,
    loadSecond = 2,
    clearPad = 3,
    clearSecond = 4,
    become808 = 5,
    chromaticPad = 6,
    outputFirst = 50,      // MAIN, then the pad's own bus
    swapFirst = 100,       // + the other pad's index
    instrumentFirst = 1000 // "none", then + 1 + the imported kit's instrument index
};

constexpr const char* audioPatterns = "*.wav;*.aif;*.aiff;*.flac;*.ogg";

juce::String padLine(const ZarvoProcessor& p, int pad)
{
    return "Pad " + juce::String(pad + 1) + juce::String::fromUTF8(" \xc2\xb7 ") + PadGrid::shownName(p, pad);
}
// The name of a menu item's undo step.
juce::String padCommandLabel(int id)
{
    // Swaps get their name in runPadCommand. File loads, output changes, instrument choices and a
    // dismissed menu fall to the default.
    switch (id)
    {
    case clearPad:
        return "SVUOTA PAD";
    case clearSecond:
        return "SVUOTA STRATO 2";
    case become808:
        return "808";
    case chromaticPad:
        return "PAD CROMATICO";
    default:
        return "PAD";
    }
}
} // namespace

juce::PopupMenu ZarvoEditor::buildPadMenu(int pad)
{
    // Clamped because the index goes straight into padSlots below.
    pad = juce::jlimit(0, zv::numPads - 1, pad);
    const auto& slot = proc.padSlots[static_cast<std::size_t>(pad)];
    // The second layer's set can be null or present but empty; either way the clear item is greyed
    // out.
    const bool hasSecond = slot.sets[1] != nullptr && !slot.sets[1]->isEmpty();
    // JUCE returns null for an unknown parameter id, hence the check where the tick is computed.
    const auto* keysPad = proc.parameters.getRawParameterValue("keysPad");

    juce::PopupMenu menu;
    menu.addSectionHeader(padLine(proc, pad));
    menu.addItem(loadMain, "Carica file o cartella...");
    menu.addItem(loadSecond, "Carica strato 2...");
    menu.addItem(clearPad, "Svuota il pad");
    menu.addItem(clearSecond, "Svuota lo strato 2", hasSecond);
    menu.addItem(become808, "Diventa 808 sintetico");
    juce::PopupMenu swap;
    // The id carries the other pad's index, not its position in the submenu, so leaving out the
    // pad itself shifts nothing: pad 5 is 104 in any pad's menu.
    for (int other = 0; other < zv::numPads; ++other)
        if (other != pad)
            swap.addItem(swapFirst + other, padLine(proc, other));
    menu.addSubMenu("Scambia con", swap);
    // Ticked when the stored number, counted from 1, is this pad: index 4 is ticked at value 5.
    menu.addItem(chromaticPad, "Pad cromatico (note DO4 e sopra)", true,
                 keysPad != nullptr && juce::roundToInt(keysPad->load()) == pad + 1);
    qxui::addPadOutputItems(menu, proc, pad, outputFirst);
    // After an import: any of the kit's instruments, also those left out.
    if (const auto instruments = qxui::importedInstrumentMenu(proc, pad, instrumentFirst);
        instruments.getNumItems() > 0)
        menu.addSubMenu("Strumento del kit importato", instruments);
    return menu;
}

void ZarvoEditor::padMenu(int pad, juce::Point<int> screenPosition)
{
    // The editor can be closed while the menu is open. The safe pointer then turns null and the
    // choice is dropped.
    juce::Component::SafePointer<ZarvoEditor> safe(this);
    buildPadMenu(pad).showMenuAsync(juce::PopupMenu::Options().withTargetScreenArea(
                                        juce::Rectangle<int>(screenPosition.x, screenPosition.y, 1, 1)),
                                    [safe, pad](int id)
                                    {
                                        if (safe != nullptr)
                                            safe->runPadCommand(pad, id);
                                    });
}

void ZarvoEditor::runPadCommand(int pad, int id)
{
    // An index out of range is ignored here, whereas buildPadMenu clamps it.
    if (pad < 0 || pad >= zv::numPads)
        return;
    const auto src = zarvo::pid(pad, "src");
    // Each item is one undo step; the choosers' loads record their own when they arrive.
    const bool swaps = id >= swapFirst && id < swapFirst + zv::numPads;
    // Has to be a named local: the step stays open until the function returns, so the three
    // changes of clearPad are undone together. For a swap the label counts from 1: pad 0 with id
    // 103 gives "SCAMBIA PAD 1-4".
    const zarvo::History::Scope undoStep(proc.history(), swaps ? "SCAMBIA PAD " + juce::String(pad + 1) +
                                                                     "-" + juce::String(id - swapFirst + 1)
                                                               : padCommandLabel(id));
    switch (id)
    {
    case loadMain:
        choosePadFile("Pad " + juce::String(pad + 1), pad, 0);
        break;
    case loadSecond:
        choosePadFile("Pad " + juce::String(pad + 1), pad, 1);
        break;
    case clearPad:
        // Clears both layers and then sets the source back to sample, so a pad that was an 808
        // goes silent too.
        proc.loadPad(pad, 0, {});
        proc.loadPad(pad, 1, {});
        proc.setPlainValue(src, 0.0f);
        break;
    case clearSecond:
        proc.loadPad(pad, 1, {});
        break;
    case become808:
        proc.setPlainValue(src, 1.0f);
        break;
    case chromaticPad:
        proc.setPlainValue("keysPad", static_cast<float>(pad + 1));
        break;
    default:
        // The instrument range has no upper end, and what passes both tests can only be an output
        // item or an unknown id. A dismissed menu, id 0, gets through to the end without changing
        // the pad.
        if (id >= swapFirst && id < swapFirst + zv::numPads)
            proc.swapPads(pad, id - swapFirst);
        else if (id >= instrumentFirst)
            qxui::applyImportedInstrumentChoice(proc, pad, id, instrumentFirst);
        else if (qxui::runPadOutputItem(proc, pad, id, outputFirst) && pad == padEditorPad)
            buildPadEditor(); // its output button shows the new choice
        break;
    }
    // Done after each command, since names and contents shown on the grid may have changed; loads
    // from a chooser arrive later than this.
    repaintPadGrid();
}

void ZarvoEditor::clearPadSound(int pad)
{
    runPadCommand(pad, clearPad);
}

void ZarvoEditor::choosePadFile(const juce::String& title, int pad, int layer)
{
    // Kept in a member because the dialog is asynchronous and a JUCE FileChooser must outlive it;
    // a local would be destroyed on return. Opening another chooser replaces this one.
    fileChooser = makeChooser(title, juce::File(proc.libraryFolder), audioPatterns);
    juce::Component::SafePointer<ZarvoEditor> safe(this);
    fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                 juce::FileBrowserComponent::canSelectFiles |
                                 juce::FileBrowserComponent::canSelectDirectories,
                             [safe, pad, layer](const juce::FileChooser& chooser)
                             {
                                 const auto chosen = chooser.getResult();
                                 // A cancelled dialog yields an empty File. Layer 0 is the main
                                 // sound and 1 the second.
                                 if (safe != nullptr && chosen != juce::File() && chosen.exists())
                                     safe->loadFileToPad(chosen, pad, layer);
                             });
}
