#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// Text broken into lines at word boundaries (and at its own line breaks) to
// fit a width, the way the pages draw their help texts.
struct WrappedText
{
    juce::GlyphArrangement glyphs; // laid out from (0, 0)
    int lines = 0;
    float height = 0.0f;
    bool wordTooWide = false; // some word alone is wider than the width, so it was cut
};

// Lines are placed by the horizontal part of the justification.
WrappedText wrapText(const juce::String& text, const juce::Font& font, float width,
                     juce::Justification horizontal = juce::Justification::left);
// Whether the wrapped text fits the area whole: no word cut, no line below its bottom.
bool fitsWrapped(const juce::String& text, const juce::Font& font, juce::Rectangle<int> area);
// The same for an area of fractional size (a zoomed one).
bool fitsWrappedInArea(const juce::String& text, const juce::Font& font, juce::Rectangle<float> area);
// Draws the wrapped text in the area, its block placed by the justification's
// vertical part; lines past the bottom are still drawn.
void drawWrapped(juce::Graphics& g, const juce::String& text, const juce::Font& font,
                 juce::Rectangle<int> area, juce::Justification justification);
// Whether one line of text fits a width at its natural size, with margin free at either end.
bool fitsOneLine(const juce::String& text, const juce::Font& font, float width, float margin = 0.0f);
} // namespace qxui
