#pragma once
#include "processor/PluginProcessor.h"

namespace qxui
{

// Imports a Hydrogen, SFZ or DrumGizmo kit as one undoable step; true when
// the pads changed (the status line says what came and what did not).
bool importKitUndoable(ZarvoProcessor& processor, const juce::File& fileOrFolder);

// The file chooser's patterns for the kits an import takes.
inline constexpr const char* importableKitPatterns = "drumkit.xml;*.h2drumkit;*.sfz";

// A menu of the last imported kit's instruments for one pad, the one it plays
// ticked, with an item that empties the pad; empty when nothing was imported.
juce::PopupMenu importedInstrumentMenu(const ZarvoProcessor& processor, int pad, int firstItemId);

// Applies a choice from that menu as one undoable step; false for an ID that
// is none of its items.
bool applyImportedInstrumentChoice(ZarvoProcessor& processor, int pad, int itemId, int firstItemId);

} // namespace qxui
