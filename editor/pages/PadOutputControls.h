#pragma once
#include "processor/PluginProcessor.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The pad's output in the pad menu and the pad editor: MAIN or its own bus
// OUT n. Message thread only.
namespace qxui
{

// Two ticked items, "Uscita MAIN" and "Uscita OUT n", with ids firstId and firstId + 1.
void addPadOutputItems(juce::PopupMenu& menu, const ZarvoProcessor& processor, int pad, int firstId);
// Applies one of those items; false for any other id.
bool runPadOutputItem(ZarvoProcessor& processor, int pad, int id, int firstId);

// The pad editor's button text, "USCITA MAIN" or "USCITA OUT n".
juce::String padOutputButtonText(const ZarvoProcessor& processor, int pad);
// The button's click: MAIN becomes OUT n and back, with a status line.
void togglePadOutput(ZarvoProcessor& processor, int pad);

} // namespace qxui
