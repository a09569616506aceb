#pragma once
#include "editor/widgets/LearnLink.h"
#include "editor/widgets/LearnSlider.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace qxui
{
// A rotary control on one parameter with its name, its value text and its
// learn badge. Without a parameter it shows its label over a free slider
// that changes nothing. Its tooltip is any text set on it, then its name with
// the parameter's range, then the bound controller.
class Knob : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum class Style
    {
        Stacked = 0, // knob at the top centre, name and value centred below
        Inline = 1,  // knob at the left, name and value to its right
        Big = 2      // the slider fills the widget; caption and large value over it
    };

    Knob(juce::RangedAudioParameter* parameter, const juce::String& label, Style style, int diameter);
    ~Knob() override;

    // Stores the accent, hands it to the slider's drawing and repaints; the
    // seed is kept for variations of the drawing and is not read yet.
    void setAccent(juce::Colour colour, int seed = 0);
    juce::Colour getAccent() const { return accent; }
    const juce::String& getLabel() const { return label; }
    Style getStyle() const { return style; }
    int getDiameter() const { return diameter; }
    bool isAttached() const { return attachment != nullptr; }
    juce::RangedAudioParameter* getParameter() const { return parameter; }
    // The value as the parameter writes it.
    juce::String valueText();
    // The faces the name and the value are drawn with.
    juce::Font labelFont() const;
    juce::Font valueFont() const;
    // The learn badge's pill for a badge text, inside the widget.
    juce::Rectangle<float> badgePill(const juce::String& text) const;
    // Over the knob and its slider alike.
    juce::String getTooltip() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    LearnLink link;
    LearnSlider slider;

private:
    juce::Rectangle<float> badgeArea() const;

    juce::String label;
    juce::Colour accent;
    Style style;
    int diameter;
    int seed = 0;
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};
} // namespace qxui
