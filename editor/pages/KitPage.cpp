#include "editor/PluginEditor.h"

// The KIT page: the pad grid in its section "PAD", the selected pad's
// waveform and switches, and the pad editor in the right column.

void ZarvoEditor::buildKitPage() {}

// Rebuilds the right column for the selected pad, which becomes the pad editor's pad.
void ZarvoEditor::buildPadEditor()
{
    destroyGroup(padEditorGroup);
    padEditorPad = juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load());
    ++padEditorBuilds;
}

void ZarvoEditor::repaintPadGrid() {}

// uiRevision moved: pad names, the pad waveform and its texts, the "PAD " section hint.
void ZarvoEditor::refreshPadViews() {}

// Every tick: the pad waveform's start marker and reverse flag.
void ZarvoEditor::tickKitPage() {}
