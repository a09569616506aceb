#include "editor/pages/ZarvoPage.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace
{
constexpr float sectionCorner = 8.0f;
constexpr float screwSize = 4.0f;
constexpr float screwInset = 7.0f;
constexpr float titleSize = 12.0f;
constexpr float hintSize = 10.0f;
constexpr float boldFrom = 11.0f; // labels this size and larger are bold
constexpr int labelLines = 3;
} // namespace

void ZarvoPage::addLabel(const juce::String& text, juce::Rectangle<int> area, juce::Colour colour, float fontSize,
                         juce::Justification justification)
{
    labels.push_back({text, area, colour, fontSize, justification});
    repaint(area);
}

ZarvoPage::Section* ZarvoPage::findSection(const juce::String& titlePrefix)
{
    for (auto& s : sections)
        if (s.title.startsWith(titlePrefix))
            return &s;
    return nullptr;
}

void ZarvoPage::paint(juce::Graphics& g)
{
    for (const auto& s : sections)
    {
        const auto r = s.area.toFloat();
        g.setColour(qxui::col::panel);
        g.fillRoundedRectangle(r, sectionCorner);
        g.setColour(qxui::col::border);
        g.drawRoundedRectangle(r.reduced(0.5f), sectionCorner, 1.0f);

        g.setColour(qxui::col::track);
        const auto screws = r.reduced(screwInset);
        for (const auto corner : {screws.getTopLeft(), screws.getTopRight(), screws.getBottomLeft(),
                                  screws.getBottomRight()})
            g.fillEllipse(juce::Rectangle<float>(screwSize, screwSize).withCentre(corner));

        g.setColour(s.colour);
        g.fillRect(s.area.getX() + 16, s.area.getY() + 9, 3, 12);

        const juce::Rectangle<int> titleArea{s.area.getX() + 24, s.area.getY() + 6, s.area.getWidth() - 40, 18};
        g.setColour(qxui::col::text);
        g.setFont(qxui::font(titleSize, true));
        g.drawText(s.title, titleArea, juce::Justification::centredLeft, true);
        if (s.hint.isNotEmpty())
        {
            g.setColour(qxui::col::dim);
            g.setFont(qxui::font(hintSize));
            g.drawText(s.hint, titleArea, juce::Justification::centredRight, true);
        }
    }

    for (const auto& l : labels)
    {
        g.setFont(qxui::font(l.fontSize, l.fontSize >= boldFrom));
        g.setColour(l.colour);
        // Long help texts wrap onto their lines instead of being squeezed onto one.
        g.drawFittedText(l.text, l.area, l.justification, labelLines, 1.0f);
    }
}
