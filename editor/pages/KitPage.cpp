/*
 * Shows the pads on the KIT page and keeps those views in step with the processor. buildKitPage
 * makes the grid and the waveform view, hands them to ownedWidgets and keeps plain pointers to
 * them. refreshPadViews fills the waveform view with the sample and texts of the pad in
 * padEditorPad, while tickKitPage updates just its start position and reverse flag. Grid clicks,
 * menus and drops come back to the editor through the callbacks set while building.
 */
#include "editor/PluginEditor.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/WaveView.h"
#include <algorithm>

// The KIT page: the pad grid in its section "PAD", the selected pad's
// waveform and switches, and the pad editor in the right column.

namespace
{
const juce::Rectangle<int> padSectionArea{320, 6, 420, 422};
const juce::Rectangle<int> padGridArea{332, 34, 396, 384};
const juce::Rectangle<int> padWaveArea{332, 470, 396, 108};

// What the pad waveform says about a pad's sets.
juce::String padInfo(const ZarvoProcessor::PadSlot& slot)
{
    juce::String info;
    if (const auto& set = slot.sets[0]; set != nullptr && !set->isEmpty())
    {
        std::size_t roundRobins = 0;
        for (const auto& layer : set->layers)
            roundRobins = std::max(roundRobins, layer.samples.size());
        // Three layers with at most four samples each read "3 strati di velocity × 4 round robin";
        // a single layer with one sample of 22050 frames at 44100 Hz reads "0.50 s".
        if (set->layers.size() > 1)
        {
            info << static_cast<int>(set->layers.size()) << " strati di velocity";
            if (roundRobins > 1)
                info << juce::String::fromUTF8(" \xc3\x97 ") << static_cast<int>(roundRobins)
                     << " round robin";
        }
        else if (roundRobins > 1)
            info << static_cast<int>(roundRobins) << " round robin";
        else if (const auto& s = set->layers.front().samples.front(); s != nullptr && s->sampleRate > 0.0)
            info << juce::String(static_cast<double>(s->numFrames()) / s->sampleRate, 2) << " s";
    }
    if (const auto& second = slot.sets[1]; second != nullptr && !second->isEmpty())
        info << juce::String::fromUTF8(" \xc2\xb7 strato 2: ") << second->name;
    return info;
}

// The first round robin of the loudest layer: the sound a full hit plays.
std::shared_ptr<const zv::Sample> shownSample(const ZarvoProcessor::PadSlot& slot)
{
    const auto& set = slot.sets[0];
    // An empty top layer gives nullptr even when softer layers hold samples; refreshPadViews
    // passes that null on to the waveform view.
    if (set == nullptr || set->isEmpty() || set->layers.back().samples.empty())
        return nullptr;
    return set->layers.back().samples.front();
}
} // namespace

void ZarvoEditor::buildKitPage()
{
    auto& kit = page(kitPage);
    section(kit, "PAD", padSectionArea, qxui::col::oliva,
            juce::String::fromUTF8("clic = suona \xc2\xb7 tasto destro = menu"));

    auto* grid = new PadGrid(proc);
    grid->setBounds(padGridArea);
    grid->onClick = [this](int pad) { selectPad(pad); };
    grid->onMenu = [this](int pad, juce::Point<int> at) { padMenu(pad, at); };
    grid->onDrop = [this](int pad)
    {
        // The drop names only the pad, so the file is whatever the tree has selected at that
        // moment. Folders pass the exists() test too.
        if (browserTree == nullptr)
            return;
        const auto file = browserTree->getSelectedFile();
        if (file.exists())
            loadFileToPad(file, pad, 0);
    };
    kit.addAndMakeVisible(grid);
    ownedWidgets.add(grid);
    padGrid = grid;

    auto* wave = new WaveView();
    wave->setBounds(padWaveArea);
    kit.addAndMakeVisible(wave);
    ownedWidgets.add(wave);
    padWave = wave;
}

void ZarvoEditor::repaintPadGrid()
{
    if (padGrid == nullptr)
        return;
    padGrid->flash = padFlash;
    padGrid->repaint();
}

void ZarvoEditor::refreshPadViews()
{
    followLibraryFolder();
    // padEditorPad can be -1, set after slicing a break so that the pad editor is rebuilt; the
    // clamp turns that into pad 0 and keeps the index below valid.
    const int pad = juce::jlimit(0, zv::numPads - 1, padEditorPad);
    const auto& slot = proc.padSlots[static_cast<std::size_t>(pad)];
    const bool is808 = srcValue(pad) > 0.5f;

    if (padWave != nullptr)
    {
        padWave->setColour(qxui::col::role(static_cast<int>(proc.padRole(pad))));
        if (is808)
        {
            // The slot may still hold a sample, but with the 808 source on it is not what sounds,
            // so the view is emptied.
            padWave->setSample(nullptr);
            padWave->setEmptyText({}); // the title and the info say what sounds instead
            padWave->setTitle("808 sintetico");
            padWave->setInfo(juce::String::fromUTF8("sinusoide con click e glide \xc2\xb7 nessun campione"));
        }
        else
        {
            padWave->setSample(shownSample(slot));
            padWave->setEmptyText(juce::String::fromUTF8("nessun campione"));
            padWave->setTitle(slot.loading[0] ? PadGrid::shownName(proc, pad) : slot.name);
            padWave->setInfo(padInfo(slot));
        }
    }

    auto& kit = page(kitPage);
    if (auto* frame = kit.findSection("PAD "))
    {
        const auto hint = PadGrid::shownName(proc, pad);
        // Comparing first avoids repainting the frame on a refresh that leaves the name as it was.
        if (frame->hint != hint)
        {
            frame->hint = hint;
            kit.repaint(frame->area);
        }
    }
}

void ZarvoEditor::tickKitPage()
{
    if (padWave == nullptr)
        return;
    const int pad = juce::jlimit(0, zv::numPads - 1, padEditorPad);
    const auto* start = proc.parameters.getRawParameterValue(zarvo::pid(pad, "start"));
    const auto* rev = proc.parameters.getRawParameterValue(zarvo::pid(pad, "rev"));
    // A missing parameter reads as start 0 and not reversed.
    padWave->setStart(start != nullptr ? start->load() : 0.0f);
    padWave->setReverse(rev != nullptr && rev->load() > 0.5f);
}
