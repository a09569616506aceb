#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

// One of the editor's six pages: a component that paints its framed
// sections and free labels itself; its widgets are children placed by the
// editor's builder operations.
class ZarvoPage : public juce::Component
{
public:
    // A framed panel with a title bar and an optional hint at its right.
    struct Section
    {
        juce::String title;
        juce::String hint;
        juce::Rectangle<int> area;
        juce::Colour colour;
    };

    // Free text, broken into lines at word boundaries within its area.
    struct Label
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Colour colour;
        float fontSize = 10.0f;
        juce::Justification justification = juce::Justification::topLeft;
    };

    void addLabel(const juce::String& text, juce::Rectangle<int> area, juce::Colour colour, float fontSize,
                  juce::Justification justification = juce::Justification::centredLeft);
    // The first section whose title begins with prefix, or nullptr.
    Section* findSection(const juce::String& titlePrefix);

    // Where and with what a section's title and hint and a label are drawn.
    static juce::Rectangle<int> titleArea(const Section& s);
    static juce::Font titleFont();
    static juce::Font hintFont();
    static juce::Font labelFont(const Label& l);

    void paint(juce::Graphics& g) override;
    // A click on a widget that takes no keyboard focus of its own hands the
    // focus to the editor, whose keys then work, rather than to the first
    // focusable widget of the page.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    std::vector<Section> sections;
    std::vector<Label> labels;
};
