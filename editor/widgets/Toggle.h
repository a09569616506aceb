#pragma once
#include "editor/widgets/LearnLink.h"
#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace qxui
{
// A switch on a boolean parameter: a pill with on and off texts, or an LED
// when the on text is empty. Each click is one complete gesture. Its tooltip
// is any text set on it, then what it switches and its two states, then the
// bound controller.
class Toggle : public juce::Component, public juce::SettableTooltipClient
{
public:
    Toggle(juce::RangedAudioParameter* parameter, const juce::String& onText, const juce::String& offText);
    ~Toggle() override;

    void setAccent(juce::Colour colour);
    // What the switch does, in a few words, for its tooltip.
    void setPurpose(const juce::String& text) { purpose = text; }
    const juce::String& getPurpose() const { return purpose; }
    // Its two states as the tooltip names them: the pill's texts, or "acceso / spento" when they do not
    // tell the states apart.
    juce::String choicesText() const;
    juce::String getTooltip() override;
    bool isOn() const { return on; }
    bool isLed() const { return onText.isEmpty(); }
    const juce::String& getOnText() const { return onText; }
    const juce::String& getOffText() const { return offText; }
    // The face of the pill's text.
    static juce::Font textFont();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    LearnLink link;
    // Runs on a popup click; opens the learn menu unless replaced.
    std::function<void()> learnMenuRequested;

private:
    juce::String onText, offText;
    juce::String purpose;
    juce::Colour accent;
    bool on = false;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Toggle)
};
} // namespace qxui
