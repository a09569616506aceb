/*
 * Supplies the colours, fonts and hand-drawn shapes for buttons, tree arrows, combo boxes and
 * rotary sliders. The constructor fills the colour table that stock JUCE components look up, while
 * the draw methods mostly use the palette directly. Two component properties, read through
 * accentOf and isTab, let a widget change its own drawing without a subclass. JUCE calls the
 * methods while painting or laying out, and they keep no state between calls.
 */
#include "editor/widgets/LookAndFeel.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"
#include <cmath>

namespace qxui
{
namespace
{
constexpr juce::uint8 selectionAlpha = 0x8C;
constexpr float buttonCorner = 6.0f;
constexpr juce::uint8 hoverOutlineAlpha = 0x99;
constexpr float tabBarHeight = 3.0f;
constexpr float tabHoverBarHeight = 1.5f;
constexpr juce::uint8 tabOffTextAlpha = 0x99;
constexpr float buttonTextSize = 14.0f;
constexpr float tabTextSize = 12.5f;
constexpr float minTextScale = 0.8f;
constexpr float disabledButtonAlpha = 0.5f;
constexpr float comboTextSize = 13.0f;

// Knob drawing, in design units of a 44 px knob.
constexpr float designSize = 44.0f;
constexpr float disabledArcAlpha = 0.35f;
// In radians, a little over half a degree.
constexpr float bipolarEpsilon = 0.01f;
constexpr int gripLines = 24;
constexpr juce::uint8 shadowAlpha = 0x80;
constexpr juce::uint8 disabledPointerAlpha = 0x66;
} // namespace

juce::Colour accentOf(const juce::Component& c, juce::Colour fallback)
{
    const auto& value = c.getProperties()["accent"];
    // A missing property reads as a void value, which is how an unset accent is told from a stored
    // one.
    if (value.isVoid())
        return fallback;
    // An opaque colour is negative as a signed int, and the cast to unsigned brings back the same
    // ARGB bits.
    return juce::Colour(static_cast<juce::uint32>(static_cast<int>(value)));
}

bool isTab(const juce::Component& c)
{
    return static_cast<bool>(c.getProperties().getWithDefault("tab", false));
}

LookAndFeel::LookAndFeel()
{
    const auto selected = col::oliva.withAlpha(selectionAlpha);
    const std::pair<int, juce::Colour> table[] = {
        {juce::PopupMenu::backgroundColourId, col::panel},
        {juce::PopupMenu::textColourId, col::text},
        {juce::PopupMenu::highlightedBackgroundColourId, col::amber},
        {juce::PopupMenu::highlightedTextColourId, col::onAccent},
        {juce::BubbleComponent::backgroundColourId, col::panel},
        {juce::BubbleComponent::outlineColourId, col::amber},
        {juce::TooltipWindow::textColourId, col::text},
        {juce::TooltipWindow::backgroundColourId, col::panelHi},
        {juce::TextEditor::backgroundColourId, col::screen},
        {juce::TextEditor::textColourId, col::text},
        {juce::TextEditor::outlineColourId, col::border},
        {juce::TextEditor::focusedOutlineColourId, col::amber},
        {juce::TreeView::backgroundColourId, col::screen},
        {juce::TreeView::linesColourId, col::border},
        {juce::TreeView::selectedItemBackgroundColourId, selected},
        {juce::DirectoryContentsDisplayComponent::textColourId, col::text},
        {juce::DirectoryContentsDisplayComponent::highlightColourId, selected},
        {juce::DirectoryContentsDisplayComponent::highlightedTextColourId, col::text},
        {juce::ListBox::backgroundColourId, col::screen},
        {juce::ScrollBar::thumbColourId, col::track},
        {juce::AlertWindow::backgroundColourId, col::panel},
        {juce::AlertWindow::textColourId, col::text},
        {juce::AlertWindow::outlineColourId, col::amber},
        {juce::TextButton::textColourOffId, col::text},
        {juce::ResizableWindow::backgroundColourId, col::bg},
        {juce::Label::textColourId, col::text},
    };
    for (const auto& [id, colour] : table)
        setColour(id, colour);
}

void LookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                       bool highlighted, bool down)
{
    // The half-pixel inset keeps the 1 px outline wholly inside the button, where clipping would
    // otherwise cut half of it.
    const auto r = button.getLocalBounds().toFloat().reduced(0.5f);
    // A tab has no background of its own: it gets a thick accent bar when selected, a thin neutral
    // one under the mouse and nothing otherwise. The return keeps the pill below from being drawn
    // over it.
    if (isTab(button))
    {
        if (button.getToggleState())
        {
            g.setColour(accentOf(button, col::amber));
            g.fillRoundedRectangle(r.withTop(r.getBottom() - tabBarHeight), tabBarHeight / 2.0f);
        }
        else if (highlighted)
        {
            g.setColour(col::border);
            g.fillRect(r.withTop(r.getBottom() - tabHoverBarHeight));
        }
        return;
    }

    // Pressed takes precedence over toggled, so a button that is already on still reacts visibly
    // to a click.
    g.setColour(down ? col::track : button.getToggleState() ? col::amberDim : col::panelHi);
    g.fillRoundedRectangle(r, buttonCorner);
    g.setColour(highlighted ? col::amber.withAlpha(hoverOutlineAlpha) : col::pillLine);
    g.drawRoundedRectangle(r, buttonCorner, 1.0f);
}

void LookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    const float alpha = button.isEnabled() ? 1.0f : disabledButtonAlpha;
    g.setFont(getTextButtonFont(button, button.getHeight()));
    // The two fades multiply. An unselected tab has alpha 0x99, or 0.6, and drops to 0.3 when it
    // is disabled as well.
    if (isTab(button))
        g.setColour((on ? col::text : col::text.withAlpha(tabOffTextAlpha)).withMultipliedAlpha(alpha));
    else
        g.setColour(col::text.withMultipliedAlpha(alpha));
    // The text stays on one line and may be squeezed to 80 percent of its width before it is
    // shortened.
    g.drawFittedText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1,
                     minTextScale);
}

juce::Font LookAndFeel::getTextButtonFont(juce::TextButton& button, int)
{
    // Tabs turn bold when selected, other buttons are always bold, and the button height plays no
    // part in either size.
    return isTab(button) ? font(tabTextSize, button.getToggleState()) : font(buttonTextSize, true);
}

void LookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                           juce::Colour, bool isOpen, bool)
{
    // Sizes the arrow from the shorter side so that it fits any box: a 20 px box gives a
    // half-width of 5.6. It points down when open and right when closed.
    const float a = 0.28f * std::min(area.getWidth(), area.getHeight());
    const float cx = area.getCentreX(), cy = area.getCentreY();
    juce::Path triangle;
    if (isOpen)
        triangle.addTriangle(cx - a, cy - a / 2.0f, cx + a, cy - a / 2.0f, cx, cy + 0.7f * a);
    else
        triangle.addTriangle(cx - a / 2.0f, cy - a, cx - a / 2.0f, cy + a, cx + 0.7f * a, cy);
    g.setColour(col::sabbia);
    g.fillPath(triangle);
}

void LookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                               juce::ComboBox&)
{
    const auto r =
        juce::Rectangle<float>(static_cast<float>(width), static_cast<float>(height)).reduced(0.5f);
    g.setColour(col::panel);
    g.fillRoundedRectangle(r, buttonCorner);
    g.setColour(col::pillLine);
    g.drawRoundedRectangle(r, buttonCorner, 1.0f);

    const float w = static_cast<float>(width), mid = static_cast<float>(height) / 2.0f;
    juce::Path chevron;
    // An 8 by 4 px chevron whose tip lies 14 px from the right edge. positionComboBoxText relies
    // on it staying within the last 18 px.
    chevron.startNewSubPath(w - 18.0f, mid - 2.0f);
    chevron.lineTo(w - 14.0f, mid + 2.0f);
    chevron.lineTo(w - 10.0f, mid - 2.0f);
    g.setColour(col::amber);
    g.strokePath(chevron, juce::PathStrokeType(1.5f));
}

juce::Font LookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return font(comboTextSize);
}

void LookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // Starting at 10 and giving up 34 px of width leaves 24 px free on the right, so the text ends
    // 6 px before the chevron.
    label.setBounds(10, 1, box.getWidth() - 34, box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
    label.setColour(juce::Label::textColourId, col::text);
}

void LookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                   float startAngle, float endAngle, juce::Slider& slider)
{
    const auto accent = accentOf(slider, col::amber);
    const bool enabled = slider.isEnabled(); // false when any parent is disabled
    // This fade applies to the value arc alone. The pointer has its own disabled alpha, and the
    // track and body look the same in both states.
    const float alpha = enabled ? 1.0f : disabledArcAlpha;

    const float side = static_cast<float>(std::min(width, height));
    const float cx = static_cast<float>(x) + static_cast<float>(width) / 2.0f;
    const float cy = static_cast<float>(y) + static_cast<float>(height) / 2.0f;
    // Lengths given in design units are multiplied by this so the knob scales as a whole; at 88 px
    // the unit is 2. Thin outlines keep a fixed 1 px width.
    const float unit = side / designSize;
    // At 44 px the radius is 19 and the 3.2 px stroke reaches 20.6, inside the 22 px available.
    const float arcRadius = side / 2.0f - 3.0f * unit;
    // With the angles Knob sets, 1.25 pi to 2.75 pi, a position of 0.5 gives 2 pi, which is
    // straight up.
    const float angle = startAngle + position * (endAngle - startAngle);
    const juce::PathStrokeType arcStroke(3.2f * unit, juce::PathStrokeType::curved,
                                         juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc(cx, cy, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour(col::track);
    g.strokePath(track, arcStroke);

    // A bipolar range grows its arc from zero both ways.
    float origin = startAngle;
    // Zero is placed by its share of the range: from -24 to 8 it lies at 24/32 = 0.75, which on
    // Knob's sweep is 2.375 pi. A range that merely touches zero keeps its origin at the start,
    // and the strict tests also rule out dividing by an empty range.
    const double lo = slider.getMinimum(), hi = slider.getMaximum();
    if (lo < 0.0 && hi > 0.0)
        origin = startAngle + static_cast<float>((0.0 - lo) / (hi - lo)) * (endAngle - startAngle);
    // Close to the origin the rounded ends of the stroke would show as a dot, so no arc is drawn
    // there.
    if (std::abs(angle - origin) > bipolarEpsilon)
    {
        juce::Path value;
        // The value may lie on either side of the origin, so the smaller angle is passed first to
        // keep the sweep clockwise.
        value.addCentredArc(cx, cy, arcRadius, arcRadius, 0.0f, std::min(angle, origin),
                            std::max(angle, origin), true);
        g.setColour(accent.withMultipliedAlpha(alpha));
        g.strokePath(value, arcStroke);
    }

    // Leaves a ring between arc and body; at 44 px the body radius is 13.
    const float r = arcRadius - 6.0f * unit;
    const auto body = juce::Rectangle<float>(2.0f * r, 2.0f * r).withCentre({cx, cy});
    // The shadow has to come before the body, which then covers all of it but a crescent at the
    // lower edge.
    g.setColour(juce::Colours::black.withAlpha(shadowAlpha));
    g.fillEllipse(body.translated(0.0f, 2.0f * unit));

    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF4A5057u), cx, cy - r, juce::Colour(0xFF23272Bu),
                                           cx, cy + r, false));
    g.fillEllipse(body);

    g.setColour(juce::Colour(0xFF15171Au));
    // 24 short radial lines, 15 degrees apart, run along the rim. Sine for x and negated cosine
    // for y put the first one at 12 o'clock.
    for (int i = 0; i < gripLines; ++i)
    {
        const float a =
            static_cast<float>(i) / static_cast<float>(gripLines) * juce::MathConstants<float>::twoPi;
        const float inner = r - 1.5f * unit;
        g.drawLine(cx + inner * std::sin(a), cy - inner * std::cos(a), cx + r * std::sin(a),
                   cy - r * std::cos(a), 1.0f);
    }

    g.setColour(juce::Colour(0xFF5A6168u));
    g.drawEllipse(body.reduced(0.5f), 1.0f);

    // The cap covers the inner 62 percent, so the grip lines at the rim stay visible around it.
    const float capRadius = 0.62f * r;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF3A3F45u), cx, cy - capRadius,
                                           juce::Colour(0xFF2A2E33u), cx, cy + capRadius, false));
    g.fillEllipse(juce::Rectangle<float>(2.0f * capRadius, 2.0f * capRadius).withCentre({cx, cy}));

    // Measured from 12 o'clock, clockwise, as the arcs are.
    const float pointerAngle = angle - juce::MathConstants<float>::halfPi;
    juce::Path pointer;
    // Cosine and sine count from 3 o'clock, which is why a quarter turn was taken off. For an
    // angle of 2 pi this leaves 1.5 pi, where the cosine is 0 and the sine -1, so the pointer goes
    // straight up on a y axis that grows downwards.
    pointer.startNewSubPath(cx + 0.2f * r * std::cos(pointerAngle), cy + 0.2f * r * std::sin(pointerAngle));
    pointer.lineTo(cx + 0.92f * r * std::cos(pointerAngle), cy + 0.92f * r * std::sin(pointerAngle));
    g.setColour(col::text.withAlpha(enabled ? juce::uint8(0xFF) : disabledPointerAlpha));
    g.strokePath(pointer, juce::PathStrokeType(2.2f * unit, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}
} // namespace qxui
