#include "editor/PluginEditor.h"
#include "editor/widgets/PadGrid.h"

namespace
{
constexpr float flashDecay = 0.82f; // per tick
constexpr float flashVisibleStep = 0.01f;
const char* const kitMenuArrow = "  \xe2\x96\xbe";
const char* const changedMark = " \xe2\x80\xa2";
} // namespace

void ZarvoEditor::timerCallback()
{
    tick();
}

void ZarvoEditor::tick()
{
    // 1. Pad flashes and the level bars of pads on their own outputs.
    const bool flashed = followPadFlashes();
    const bool levelsMoved = padGrid != nullptr && padGrid->outputLevels.follow(proc);
    if ((flashed || levelsMoved) && currentPage == kitPage)
        repaintPadGrid();

    // 2. MIDI may have selected another pad.
    if (proc.selectedPad.load() != padEditorPad)
        selectPad(proc.selectedPad.load());

    // 3. The sample and 808 layouts of the pad editor differ.
    const float src = srcValue(padEditorPad);
    if (src != padEditorSrc)
    {
        const bool known = padEditorSrc >= 0.0f;
        padEditorSrc = src;
        seenUiRevision = -1;
        if (known)
            buildPadEditor();
    }

    // 4. Loads, the break and the library moved on.
    const int revision = proc.uiRevision.load();
    if (revision != seenUiRevision)
    {
        seenUiRevision = revision;
        refreshKitButton();
        repaintPadGrid();
        refreshPadViews();
        refreshLoopViews();
    }

    // 5. What the pages follow on every tick, and the kit's changes.
    followKitChanges();
    tickKitPage();
    tickLoopPage();
    tickLofiPage();

    // 6. Status line.
    const int counter = proc.statusCounter.load();
    if (counter != seenStatusCounter)
    {
        seenStatusCounter = counter;
        statusText = proc.getStatus();
    }

    // 7. Learn badges and overlays.
    const int learn = proc.learnRevision.load();
    if (learn != seenLearnRevision)
    {
        seenLearnRevision = learn;
        for (auto* k : knobs)
            k->repaint();
        for (auto* s : segments)
            s->repaint();
        for (auto* t : toggles)
            t->repaint();
    }

    // 8. The play switch may have been flipped elsewhere; its text says what a press does.
    const bool freeRunning = proc.freeRun.load();
    playButton.setToggleState(freeRunning, juce::dontSendNotification);
    const auto playText = zarvo::playButtonText(freeRunning || proc.shownRunning.load());
    if (playButton.getButtonText() != playText)
        playButton.setButtonText(playText);

    // 9. Tempo, position, meters and status.
    repaint(windowArea({0, 0, qxui::headerWidth, qxui::headerHeight}).getIntersection(getLocalBounds()));

    // 10. A window size dragged or set by the host is remembered once it settles.
    rememberSettledZoom();
}

bool ZarvoEditor::followPadFlashes()
{
    bool changed = false;
    for (std::size_t pad = 0; pad < padFlash.size(); ++pad)
    {
        const float hit = proc.engine.padFlash[pad].exchange(0.0f);
        const float old = padFlash[pad];
        float shown = std::max(old * flashDecay, std::isfinite(hit) ? hit : 0.0f);
        if (shown < flashVisibleStep)
            shown = 0.0f;
        // The level keeps decaying in small steps; only visible moves repaint.
        changed = changed || std::abs(shown - old) > flashVisibleStep || (shown == 0.0f && old != 0.0f);
        padFlash[pad] = shown;
    }
    return changed;
}

void ZarvoEditor::refreshKitButton()
{
    auto name = proc.kitName;
    if (name.isEmpty())
        name = proc.getProgramName(proc.getCurrentProgram());
    const auto text = name + (kitChanged ? juce::String::fromUTF8(changedMark) : juce::String()) +
                      juce::String::fromUTF8(kitMenuArrow);
    if (kitButton.getButtonText() != text)
        kitButton.setButtonText(text);
}
