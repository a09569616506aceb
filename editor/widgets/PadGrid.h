#pragma once
#include "editor/widgets/PadOutputLevels.h"
#include "processor/PluginProcessor.h"
#include <array>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// The KIT page's 4 x 4 pads: pad 1 at the bottom left, pad 16 at the top
// right. A click selects and plays a pad (louder towards its top), a popup
// click asks for the pad menu, and entries dragged from the sample browser
// drop onto the pad under the mouse. Message thread only; the hit reaches
// the audio thread through the engine's pad-hit slot.
class PadGrid : public juce::Component, public juce::DragAndDropTarget
{
public:
    static constexpr int gap = 8;
    static constexpr int columns = 4;
    static constexpr int rows = 4;
    static constexpr const char* dragDescription = "qxfile"; // what the browser's entries carry

    explicit PadGrid(ZarvoProcessor& processor);

    // The cell of a pad in local coordinates (empty for an index outside 0..15).
    juce::Rectangle<int> cellBounds(int pad) const;
    // The pad under a local point, or -1 in a gap or outside.
    int padAt(juce::Point<int> point) const;
    // How hard a click at a local y plays a pad: loud in its upper part, 0.25 at its bottom edge.
    float velocityAt(int pad, float y) const;
    int getHoverPad() const { return hoverPad; }

    // The name a pad shows: "808", "carico…" while loading, else its display name (may be empty).
    static juce::String shownName(const ZarvoProcessor& processor, int pad);
    // The notes the processor's note map gives each job.
    static constexpr int firstPadNote = 36;     // pad 1; pads 1-16 follow on
    static constexpr int firstPatternNote = 24; // pattern A; A-H follow on
    static constexpr int firstKeysNote = 60;    // the chromatic pad from here up

    // "DO2" for note 36: the note's name and its octave digit.
    static juce::String noteName(int note);
    // "DO2-RE#3" for the 16 notes from 36.
    static juce::String noteRange(int first, int count);
    // The short role name painted on a pad (empty for no role).
    static juce::String roleName(zarvo::Role role);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // Shown flash level of each pad (0..1), written by the editor's timer.
    std::array<float, zv::numPads> flash{};
    // Level bars of the pads on their own outputs, followed by the editor's timer.
    PadOutputLevels outputLevels;
    std::function<void(int pad)> onClick;
    std::function<void(int pad, juce::Point<int> screenPosition)> onMenu;
    std::function<void(int pad)> onDrop;

private:
    void setHoverPad(int pad);
    void paintPad(juce::Graphics& g, int pad);

    ZarvoProcessor& proc;
    int hoverPad = -1; // during a drag from the browser

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadGrid)
};
