#pragma once
#include "processor/PluginProcessor.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// The LOOP page's "MIDI ⇢": dragging it hands the current pattern, written
// afresh as a MIDI file, to another program (a DAW track, the desktop).
class MidiDragHandle : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit MidiDragHandle(ZarvoProcessor& processor);

    // Writes the current pattern to its temporary file; no file when it cannot be written.
    juce::File prepareFile();
    // Prepares the file and starts the drag with it; false when there was nothing to drag.
    bool startDrag();
    // Starts the system's file drag; tests replace it to see what would be dragged.
    std::function<void(const juce::StringArray&)> performDrag;

    void paint(juce::Graphics& g) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    ZarvoProcessor& proc;
    bool dragging = false; // one drag per press
};
} // namespace qxui
