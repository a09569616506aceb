/*
 * Measures and draws wrapped text with one shared layout, so that a fit test and the drawing agree
 * on where lines break. wrapText lays the glyphs out from the origin and records height and
 * overlong words; the fit tests read those, and drawWrapped moves the same glyphs into place.
 */
#include "editor/widgets/TextFit.h"
#include <set>

namespace qxui
{
namespace
{
constexpr float slack = 0.5f; // rounding of glyph positions
} // namespace

WrappedText wrapText(const juce::String& text, const juce::Font& font, float width,
                     juce::Justification horizontal)
{
    WrappedText w;
    // The y given is the baseline of the first line, so passing the ascent puts the top of the
    // text at 0.
    w.glyphs.addJustifiedText(font, text, 0.0f, font.getAscent(), width, horizontal);
    std::set<int> baselines;
    // Glyphs of one line share a baseline; rounding makes them a single entry in the set despite
    // tiny float differences.
    for (int i = 0; i < w.glyphs.getNumGlyphs(); ++i)
        baselines.insert(juce::roundToInt(w.glyphs.getGlyph(i).getBaselineY()));
    // Empty lines between paragraphs hold no glyph: the last baseline tells the height.
    const float lastBaseline = baselines.empty() ? 0.0f : static_cast<float>(*baselines.rbegin());
    w.lines = static_cast<int>(baselines.size());
    w.height = baselines.empty() ? 0.0f : lastBaseline + font.getDescent();
    juce::StringArray words;
    words.addTokens(text, " \n\t", "");
    for (const auto& word : words)
        w.wordTooWide = w.wordTooWide || font.getStringWidthFloat(word) > width + slack;
    return w;
}

bool fitsWrapped(const juce::String& text, const juce::Font& font, juce::Rectangle<int> area)
{
    return fitsWrappedInArea(text, font, area.toFloat());
}

bool fitsWrappedInArea(const juce::String& text, const juce::Font& font, juce::Rectangle<float> area)
{
    const auto w = wrapText(text, font, area.getWidth());
    return !w.wordTooWide && w.height <= area.getHeight() + slack;
}

void drawWrapped(juce::Graphics& g, const juce::String& text, const juce::Font& font,
                 juce::Rectangle<int> area, juce::Justification justification)
{
    auto w =
        wrapText(text, font, static_cast<float>(area.getWidth()), justification.getOnlyHorizontalFlags());
    // Negative when the text is taller than the area. The clamp below then keeps the block at the
    // top edge: height 20 with text of 30 gives -10, used as 0, so the overflow goes out at the
    // bottom. With height 40, centring moves it down by 5.
    const float room = static_cast<float>(area.getHeight()) - w.height;
    float down = 0.0f;
    if (justification.testFlags(juce::Justification::bottom))
        down = room;
    else if (justification.testFlags(juce::Justification::verticallyCentred))
        down = room / 2.0f;
    // A count of -1 moves all glyphs from the first on.
    w.glyphs.moveRangeOfGlyphs(0, -1, static_cast<float>(area.getX()),
                               static_cast<float>(area.getY()) + std::max(down, 0.0f));
    w.glyphs.draw(g);
}

bool fitsOneLine(const juce::String& text, const juce::Font& font, float width, float margin)
{
    return font.getStringWidthFloat(text) + 2.0f * margin <= width + slack;
}
} // namespace qxui
