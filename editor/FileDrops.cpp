#include "editor/PluginEditor.h"
#include "editor/kits/KitImportActions.h"
#include "editor/midi/MidiChoosers.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/WaveView.h"
#include "processor/interchange/kits/KitImport.h"
#include "processor/samples/AudioFileFilter.h"
#include "processor/samples/LoadRequest.h"

// Files and folders that reach a pad: the browser, the pad menu's choosers
// and files dropped onto the window from the desktop.

namespace
{
constexpr int breakDropReach = 60; // a drop this far above or below the break waveform still hits it
} // namespace

void ZarvoEditor::loadFileToPad(const juce::File& file, int pad, int layer)
{
    if (pad < 0 || pad >= zv::numPads || layer < 0 || layer >= zv::numLayers || !file.exists())
        return;
    const auto request = zarvo::requestFor(file, allTakes);
    if (request.files.isEmpty())
        return;
    proc.history().perform(layer == 1 ? "STRATO 2 PAD " + juce::String(pad + 1)
                                      : "CARICA PAD " + juce::String(pad + 1),
                           [&]
                           {
                               if (layer == 0)
                                   proc.setPlainValue(zarvo::pid(pad, "src"), 0.0f);
                               proc.loadPad(pad, layer, request.files);
                           });
    selectPad(pad);

    juce::String text;
    // A cut folder says so before the usual line, which still ends with the count.
    if (request.audioFilesFound > zarvo::maxFilesPerPad)
        text << "Cartella grande: caricati i primi " << zarvo::maxFilesPerPad
             << juce::String::fromUTF8(" file \xc2\xb7 ");
    text << "Pad " << (pad + 1) << (layer == 1 ? " strato 2" : "") << ": "
         << file.getFileNameWithoutExtension();
    if (request.files.size() > 1)
        text << " (" << request.files.size() << " file)";
    proc.setStatus(text);
}

bool ZarvoEditor::isInterestedInFileDrag(const juce::StringArray&)
{
    return true;
}

void ZarvoEditor::filesDropped(const juce::StringArray& files, int x, int y)
{
    if (files.isEmpty())
        return;

    if (currentPage == loopPage && breakWave != nullptr)
    {
        const auto point = localPointToGlobal(juce::Point<int>(x, y));
        const auto wave = breakWave->getScreenBounds();
        if (point.x >= wave.getX() && point.x < wave.getRight() && point.y >= wave.getY() - breakDropReach &&
            point.y < wave.getBottom() + breakDropReach)
        {
            loadBreakFile(juce::File(files[0]));
            return;
        }
    }

    // A MIDI file on the step grid becomes the current pattern.
    if (currentPage == loopPage && stepGrid != nullptr && files.size() == 1 &&
        qxui::isMidiFile(juce::File(files[0])) &&
        stepGrid->getScreenBounds().contains(localPointToGlobal(juce::Point<int>(x, y))))
    {
        qxui::importMidiInto(*this, juce::File(files[0]));
        return;
    }

    int target = juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load());
    if (currentPage == kitPage && padGrid != nullptr)
        if (const int pad = padGrid->padAt(padGrid->getLocalPoint(this, juce::Point<int>(x, y))); pad >= 0)
            target = pad;

    // A drum kit of another program fills all the pads at once.
    if (files.size() == 1 && zarvo::isImportableKit(juce::File(files[0])))
    {
        if (qxui::importKitUndoable(proc, juce::File(files[0])))
            selectPad(0);
        return;
    }
    if (files.size() == 1)
    {
        loadFileToPad(juce::File(files[0]), target, 0);
        return;
    }

    // Several files become one set: its velocity layers and round robins.
    juce::StringArray kept;
    for (const auto& path : files)
        if (zarvo::isAudioFile(juce::File(path)))
            kept.add(path);
    if (kept.isEmpty())
        return;
    proc.history().perform("CARICA PAD " + juce::String(target + 1),
                           [&]
                           {
                               proc.setPlainValue(zarvo::pid(target, "src"), 0.0f);
                               proc.loadPad(target, 0, kept);
                           });
    selectPad(target);
}
