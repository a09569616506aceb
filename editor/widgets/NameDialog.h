#pragma once
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// A small dialog that asks for a name, drawn inside the editor over a dimmed
// backdrop that keeps clicks off the page underneath. OK hands the text to
// onConfirm, which returns true when it was used; the dialog then closes, and
// stays open (for another try) when it returns false. Cancel, Escape and a
// click on the backdrop close it without a word. Message thread only.
class NameDialog : public juce::Component
{
public:
    NameDialog();

    // Shows the dialog over the whole of its parent with a fresh text, its
    // field focused and all selected; an open dialog only takes the new texts.
    void open(const juce::String& title, const juce::String& prompt, const juce::String& initialText);
    void close();
    bool isOpen() const { return isVisible(); }
    // OK: hands the field's text on and closes when it was taken.
    void confirm();
    // The panel in the middle of the backdrop, in the dialog's coordinates.
    juce::Rectangle<int> panelArea() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseDown(const juce::MouseEvent& e) override;

    std::function<bool(const juce::String&)> onConfirm;

    juce::TextEditor field;
    juce::TextButton okButton, cancelButton;

private:
    juce::String title, prompt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameDialog)
};
} // namespace qxui
