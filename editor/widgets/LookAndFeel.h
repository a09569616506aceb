#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// The dark, amber-accented look of the whole window. Two component
// properties steer it: "tab" (bool) draws a button as a page tab, "accent"
// (int ARGB) colours a tab's bar and a slider's value arc.
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                  juce::Colour background, bool isOpen, bool isMouseOver) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider& slider) override;
};

// The "accent" property of a component, or fallback when it has none.
juce::Colour accentOf(const juce::Component& c, juce::Colour fallback);
// Whether a button is drawn as a page tab.
bool isTab(const juce::Component& c);
} // namespace qxui
