/*
 * Offers a pad's output choice to the pad menu and the pad editor button. Both ways of changing it
 * end in choose, which stores the output and reports it in the status line, so the two cannot
 * drift apart. A pad can go to the main mix or to the bus numbered pad + 1.
 */
#include "editor/pages/PadOutputControls.h"
#include "processor/routing/PadOutputState.h"

namespace qxui
{

namespace
{
void choose(ZarvoProcessor& processor, int pad, int output)
{
    processor.setPadOutput(pad, output);
    const auto where = output == zv::mainOutput
                           ? juce::String("sul mix principale")
                           : "sul bus " + zarvo::padOutputName(output) + " (\"Pad " + juce::String(output) +
                                 "\" nel DAW; se il DAW lo tiene spento suona sul mix principale)";
    processor.setStatus("Pad " + juce::String(pad + 1) + " " + where);
}
} // namespace

void addPadOutputItems(juce::PopupMenu& menu, const ZarvoProcessor& processor, int pad, int firstId)
{
    const int chosen = processor.padOutput(pad);
    menu.addSeparator();
    menu.addItem(firstId, "Uscita MAIN", true, chosen == zv::mainOutput);
    // The tick comes from the stored output: for pad index 2 this item is ticked at 3.
    menu.addItem(firstId + 1, "Uscita " + zarvo::padOutputName(pad + 1), true, chosen == pad + 1);
}

bool runPadOutputItem(ZarvoProcessor& processor, int pad, int id, int firstId)
{
    // False tells the caller that the id was not an output item and nothing changed.
    if (id != firstId && id != firstId + 1)
        return false;
    choose(processor, pad, id == firstId ? zv::mainOutput : pad + 1);
    return true;
}

juce::String padOutputButtonText(const ZarvoProcessor& processor, int pad)
{
    return "USCITA " + zarvo::padOutputName(processor.padOutput(pad));
}

void togglePadOutput(ZarvoProcessor& processor, int pad)
{
    // Any output other than main leads back to main.
    choose(processor, pad, processor.padOutput(pad) == zv::mainOutput ? pad + 1 : zv::mainOutput);
}

} // namespace qxui
