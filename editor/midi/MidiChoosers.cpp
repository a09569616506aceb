/*
 * Opens the asynchronous choosers for MIDI import and export and hands their results to the
 * processor. Both launch functions return before the user has picked anything; the work happens
 * later in the callback. A chosen file goes through importMidiInto, which redraws the step grid.
 */
#include "editor/midi/MidiChoosers.h"
#include "editor/PluginEditor.h"
#include "editor/widgets/StepGrid.h"

namespace qxui
{
namespace
{
// The same three extensions as in isMidiFile, written as wildcards for the chooser; a change to
// one list belongs in the other.
constexpr const char* midiPatterns = "*.mid;*.midi;*.smf";
} // namespace

bool isMidiFile(const juce::File& file)
{
    // A folder named "x.mid" is refused, and the extension matches in either case.
    return file.existsAsFile() && file.hasFileExtension("mid;midi;smf");
}

void importMidiInto(ZarvoEditor& editor, const juce::File& file)
{
    // The processor posts the status line and makes the import one undo step.
    if (editor.proc.importMidiPattern(file) && editor.stepGrid != nullptr)
        editor.stepGrid->repaint();
}

void chooseMidiExportFolder(ZarvoEditor& editor)
{
    // Kept in the editor because the chooser must outlive this function while its window is open.
    editor.fileChooser = editor.makeChooser("Esporta i pattern MIDI nella cartella",
                                            juce::File::getSpecialLocation(juce::File::userMusicDirectory));
    // Becomes null if the editor is deleted while the window is still open.
    juce::Component::SafePointer<ZarvoEditor> safe(&editor);
    editor.fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                        juce::FileBrowserComponent::canSelectDirectories,
                                    [safe](const juce::FileChooser& chooser)
                                    {
                                        // Cancelling gives an empty File, which must not be taken
                                        // for a folder.
                                        const auto folder = chooser.getResult();
                                        if (safe != nullptr && folder != juce::File())
                                            safe->proc.exportPatternsMidi(folder);
                                    });
}

void chooseMidiImport(ZarvoEditor& editor)
{
    editor.fileChooser = editor.makeChooser("Importa un file MIDI nel pattern",
                                            juce::File(editor.proc.libraryFolder), midiPatterns);
    juce::Component::SafePointer<ZarvoEditor> safe(&editor);
    editor.fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                        juce::FileBrowserComponent::canSelectFiles,
                                    [safe](const juce::FileChooser& chooser)
                                    {
                                        const auto file = chooser.getResult();
                                        // Same two guards as for the export: a closed editor or a
                                        // cancelled choice does nothing.
                                        if (safe != nullptr && file != juce::File())
                                            importMidiInto(*safe, file);
                                    });
}
} // namespace qxui
