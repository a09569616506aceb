/*
 * Turns a link's learn state into a small pill: its text, its rectangle and its drawing. Drawing
 * asks for the text first and stops when it is empty, so an unbound or unlearnable widget gets no
 * pill. The rectangle is measured with the same font that draws the text, so the two must change
 * together.
 */
#include "editor/widgets/LearnBadge.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr float badgeFontSize = 8.5f;
constexpr float badgeHeight = 13.0f;
constexpr float badgePadding = 8.0f;
constexpr float badgeCorner = 3.0f;
constexpr juce::uint8 learningOutlineAlpha = 0x59;
} // namespace

juce::String learnBadgeText(const LearnLink& link)
{
    if (!link.learnable())
        return {};
    // Learning is tested before the binding, so a bound control that is being relearned shows
    // LEARN.
    if (link.learning())
        return "LEARN";
    const int cc = link.cc();
    return cc >= 0 ? "CC " + juce::String(cc) : juce::String();
}

juce::Rectangle<float> learnBadgePill(const juce::String& text, juce::Rectangle<float> area)
{
    // In a 60 px wide area, a text measuring 24 px gives a 32 px pill starting 28 px from the
    // left.
    const float width =
        std::min(font(badgeFontSize, true).getStringWidthFloat(text) + badgePadding, area.getWidth());
    return {area.getRight() - width, area.getY(), width, std::min(badgeHeight, area.getHeight())};
}

void drawLearnBadge(juce::Graphics& g, const LearnLink& link, juce::Rectangle<float> area, bool highlight)
{
    const auto text = learnBadgeText(link);
    if (text.isEmpty())
        return;
    const bool learning = link.learning();
    const auto f = font(badgeFontSize, true);
    const auto pill = learnBadgePill(text, area);

    if (learning)
    {
        g.setColour(col::amber.withAlpha(learningOutlineAlpha));
        g.drawRoundedRectangle(pill.reduced(0.5f), badgeCorner, 1.0f);
        g.setColour(col::amber);
    }
    else
    {
        g.setColour(highlight ? col::amberLt : col::amber);
        g.fillRoundedRectangle(pill, badgeCorner);
        g.setColour(col::onAccent);
    }
    g.setFont(f);
    g.drawText(text, pill, juce::Justification::centred, false);
}
} // namespace qxui
