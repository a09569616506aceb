#pragma once
#include "processor/history/History.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// The header's two history buttons, "Annulla: <step>" and "Ripeti: <step>",
// greyed while there is nothing to take back or to do again. They follow the
// history on their own timer and never take the keyboard focus, so the
// editor's keys keep working after a click. Message thread only.
class UndoButtons : public juce::Component, private juce::Timer
{
public:
    static constexpr int refreshMs = 100;
    static constexpr int gap = 6;

    // Names the steps of control gestures with labeller while the buttons exist.
    UndoButtons(zarvo::History& history, std::function<juce::String(int parameterIndex)> labeller);
    ~UndoButtons() override;

    // The texts the buttons show for a step label (empty: no step).
    static juce::String undoText(const juce::String& label);
    static juce::String redoText(const juce::String& label);
    // Takes the history's labels now; the timer does it when they move.
    void refresh();
    void resized() override;

    juce::TextButton undoButton, redoButton;

private:
    void timerCallback() override;

    zarvo::History& history;
    int seenRevision = -1;
};
} // namespace qxui
