/*
 * Binds two buttons to an undo history and keeps their texts and enabled states in step with it.
 * Changes made elsewhere are found by polling the revision number on a timer, while a click
 * refreshes at once. The history must outlive this component, which holds a reference to it and
 * clears its labeller on destruction.
 */
#include "editor/widgets/UndoButtons.h"

namespace qxui
{
UndoButtons::UndoButtons(zarvo::History& h, std::function<juce::String(int)> labeller) : history(h)
{
    history.gestureLabel = std::move(labeller);
    for (auto* b : {&undoButton, &redoButton})
    {
        b->setWantsKeyboardFocus(false);
        b->setMouseClickGrabsKeyboardFocus(false);
        addAndMakeVisible(*b);
    }
    undoButton.onClick = [this]
    {
        history.undo();
        refresh();
    };
    redoButton.onClick = [this]
    {
        history.redo();
        refresh();
    };
    undoButton.setTooltip("Annulla l'ultima modifica (Ctrl+Z)");
    redoButton.setTooltip("Ripete la modifica annullata (Ctrl+Shift+Z o Ctrl+Y)");
    refresh();
    startTimer(refreshMs);
}

UndoButtons::~UndoButtons()
{
    // The labeller may depend on things that go away with the editor, so the history must not call
    // it after this point.
    history.gestureLabel = nullptr;
}

juce::String UndoButtons::undoText(const juce::String& label)
{
    return label.isEmpty() ? juce::String("Annulla") : "Annulla: " + label;
}

juce::String UndoButtons::redoText(const juce::String& label)
{
    return label.isEmpty() ? juce::String("Ripeti") : "Ripeti: " + label;
}

void UndoButtons::refresh()
{
    seenRevision = history.revision();
    undoButton.setButtonText(undoText(history.undoLabel()));
    redoButton.setButtonText(redoText(history.redoLabel()));
    undoButton.setEnabled(history.canUndo());
    redoButton.setEnabled(history.canRedo());
}

void UndoButtons::resized()
{
    // The right button is placed from the right edge, so an odd pixel widens the gap: width 101
    // gives two halves of 47 and a gap of 7.
    const int half = (getWidth() - gap) / 2;
    undoButton.setBounds(0, 0, half, getHeight());
    redoButton.setBounds(getWidth() - half, 0, half, getHeight());
}

void UndoButtons::timerCallback()
{
    if (history.revision() != seenRevision)
        refresh();
}
} // namespace qxui
