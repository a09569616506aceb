#pragma once

class ZarvoEditor;

namespace juce
{
class File;
}

namespace qxui
{
// The kit menu's "Esporta i pattern MIDI...": a folder chooser, then every
// pattern into it, one file each.
void chooseMidiExportFolder(ZarvoEditor& editor);
// The step menu's "Importa MIDI...": a file chooser, then the file into the current pattern.
void chooseMidiImport(ZarvoEditor& editor);
// The file into the current pattern, as one undo step, and the grid redrawn.
void importMidiInto(ZarvoEditor& editor, const juce::File& file);
// A file the step grid takes as a pattern when it is dropped there.
bool isMidiFile(const juce::File& file);
} // namespace qxui
