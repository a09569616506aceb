/*
 * Paints a page's frames, titles and free labels from two plain vectors that the builder code
 * fills. Sections are drawn first and labels over them, while JUCE draws the child widgets after
 * both. The vectors are public and can be edited directly, in which case the caller has to
 * repaint. Geometry and fonts come from the static helpers, so other code can measure a text
 * exactly as it will be drawn.
 */
#include "editor/pages/ZarvoPage.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"
#include "editor/widgets/TextFit.h"

namespace
{
constexpr float sectionCorner = 8.0f;
constexpr float screwSize = 4.0f;
constexpr float screwInset = 7.0f;
constexpr float titleSize = 12.0f;
constexpr float hintSize = 10.0f;
constexpr float boldFrom = 11.0f; // labels this size and larger are bold
} // namespace

void ZarvoPage::addLabel(const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                         float fontSize, juce::Justification justification)
{
    // Labels are only appended, never replaced, so a builder that runs again must first erase its
    // old ones.
    labels.push_back({text, area, colour, fontSize, justification});
    repaint(area);
}

// The pointer leads into the vector and is valid only until sections are added or removed.
ZarvoPage::Section* ZarvoPage::findSection(const juce::String& titlePrefix)
{
    for (auto& s : sections)
        if (s.title.startsWith(titlePrefix))
            return &s;
    return nullptr;
}

juce::Rectangle<int> ZarvoPage::titleArea(const Section& s)
{
    // Starts 24 px in, past the colour bar, and ends 16 px before the right edge: a frame {10, 6,
    // 380, 210} gives {34, 12, 340, 18}. Title and hint share this one rectangle, so together they
    // must fit its width.
    return {s.area.getX() + 24, s.area.getY() + 6, s.area.getWidth() - 40, 18};
}

juce::Font ZarvoPage::titleFont()
{
    return qxui::font(titleSize, true);
}

juce::Font ZarvoPage::hintFont()
{
    return qxui::font(hintSize);
}

juce::Font ZarvoPage::labelFont(const Label& l)
{
    // A label of 11 is bold, one of 10 is regular.
    return qxui::font(l.fontSize, l.fontSize >= boldFrom);
}

void ZarvoPage::paint(juce::Graphics& g)
{
    for (const auto& s : sections)
    {
        const auto r = s.area.toFloat();
        g.setColour(qxui::col::panel);
        g.fillRoundedRectangle(r, sectionCorner);
        g.setColour(qxui::col::border);
        // Pulled in by half a pixel so that the 1 px line, centred on its path, stays inside the
        // section's area.
        g.drawRoundedRectangle(r.reduced(0.5f), sectionCorner, 1.0f);

        g.setColour(qxui::col::track);
        const auto screws = r.reduced(screwInset);
        for (const auto corner :
             {screws.getTopLeft(), screws.getTopRight(), screws.getBottomLeft(), screws.getBottomRight()})
            g.fillEllipse(juce::Rectangle<float>(screwSize, screwSize).withCentre(corner));

        g.setColour(s.colour);
        // Spans 9 to 21 px below the frame's top, which centres it on the title strip's 6 to 24.
        g.fillRect(s.area.getX() + 16, s.area.getY() + 9, 3, 12);

        const auto title = titleArea(s);
        g.setColour(qxui::col::text);
        g.setFont(titleFont());
        // The last argument makes JUCE shorten a text that is too long with an ellipsis.
        g.drawText(s.title, title, juce::Justification::centredLeft, true);
        if (s.hint.isNotEmpty())
        {
            g.setColour(qxui::col::dim);
            g.setFont(hintFont());
            g.drawText(s.hint, title, juce::Justification::centredRight, true);
        }
    }

    for (const auto& l : labels)
    {
        g.setColour(l.colour);
        // Long help texts wrap at word boundaries instead of being squeezed or cut.
        qxui::drawWrapped(g, l.text, labelFont(l), l.area, l.justification);
    }
}

namespace
{
// Leads nowhere: focus passes up to the editor.
struct NoFocusTraverser : juce::ComponentTraverser
{
    juce::Component* getDefaultComponent(juce::Component*) override { return nullptr; }
    juce::Component* getNextComponent(juce::Component*) override { return nullptr; }
    juce::Component* getPreviousComponent(juce::Component*) override { return nullptr; }
    std::vector<juce::Component*> getAllComponents(juce::Component*) override { return {}; }
};
} // namespace

std::unique_ptr<juce::ComponentTraverser> ZarvoPage::createKeyboardFocusTraverser()
{
    // JUCE takes ownership of the traverser, so a new one is returned for each request.
    return std::make_unique<NoFocusTraverser>();
}
