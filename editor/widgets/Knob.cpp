/*
 * Binds a rotary slider to an optional parameter and draws the texts around it. The constructor
 * sets up the slider and attaches it, after which a value change repaints the knob so that its
 * text follows. Layout, painting and the badge position each branch on the style and must agree on
 * where the slider ends and the texts begin. The slider's tooltip and menu requests come back
 * through callbacks that read the link at that moment, so the link can be filled in after
 * construction.
 */
#include "editor/widgets/Knob.h"
#include "editor/widgets/ControlTip.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/LearnBadge.h"
#include "editor/widgets/LearnMenu.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
// JUCE measures rotary angles clockwise from 12 o'clock, so this is 225 degrees. The end lies past
// a full turn, at 495, because it has to be larger than the start.
constexpr float rotaryStart = juce::MathConstants<float>::pi * 1.25f; // lower left
constexpr float rotaryEnd = juce::MathConstants<float>::pi * 2.75f;   // lower right, 270 degrees on
constexpr int bigDragPixels = 420;
constexpr int dragPixels = 220;
constexpr float disabledTextAlpha = 0.4f;
constexpr int smallKnob = 32; // below this diameter the texts shrink by half a point
constexpr float badgeHeight = 13.0f;
} // namespace

Knob::Knob(juce::RangedAudioParameter* knobParameter, const juce::String& labelText, Style knobStyle,
           int knobDiameter)
    : label(labelText), accent(col::amber), style(knobStyle), diameter(knobDiameter), parameter(knobParameter)
{
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    slider.setRotaryParameters(rotaryStart, rotaryEnd, true);
    // The sensitivity is the drag distance for the full range, so the larger figure makes the big
    // knob finer to set.
    slider.setMouseDragSensitivity(style == Style::Big ? bigDragPixels : dragPixels);
    addAndMakeVisible(slider);

    if (parameter != nullptr)
    {
        attachment = std::make_unique<juce::SliderParameterAttachment>(*parameter, slider);
        // Brings the slider to the parameter's current value; without it the slider would keep its
        // own value until the parameter next changed.
        attachment->sendInitialUpdate();
        // The default is stored normalised and the slider works in real units, hence the
        // conversion. Alt-click resets the value as a double-click does.
        slider.setDoubleClickReturnValue(true, parameter->convertFrom0to1(parameter->getDefaultValue()),
                                         juce::ModifierKeys::altModifier);
    }

    slider.onValueChange = [this] { repaint(); };
    slider.learnMenuRequested = [this] { showLearnMenu(link, this); };
    slider.tooltipSource = [this] { return getTooltip(); };
}

Knob::~Knob()
{
    // The attachment talks to the slider; let it go first.
    attachment.reset();
}

void Knob::setAccent(juce::Colour colour, int newSeed)
{
    accent = colour;
    seed = newSeed;
    // The look and feel reads this property back through accentOf. The colour goes in as a signed
    // int, and the cast there restores the same 32 bits.
    slider.getProperties().set("accent", static_cast<int>(colour.getARGB()));
    repaint();
}

juce::String Knob::valueText()
{
    return slider.getTextFromValue(slider.getValue());
}

void Knob::resized()
{
    const int w = getWidth(), h = getHeight(), d = diameter;
    switch (style)
    {
    case Style::Stacked:
        // Centres the knob across the width. The vertical term is 0 once the height reaches the
        // diameter, and otherwise shares the overhang between top and bottom: a 44 px knob in a 60
        // by 40 widget lands at x 8, y -2.
        slider.setBounds((w - d) / 2, (std::min(h, d) - d) / 2, d, d);
        break;
    case Style::Inline:
        slider.setBounds((std::min(w, d) - d) / 2, (h - d) / 2, d, d);
        break;
    case Style::Big:
        slider.setBounds(getLocalBounds());
        break;
    }
}

juce::Font Knob::labelFont() const
{
    const bool small = style == Style::Stacked && diameter < smallKnob;
    return font(small ? 9.0f : 9.5f, true);
}

juce::Font Knob::valueFont() const
{
    const bool small = style == Style::Stacked && diameter < smallKnob;
    return font(small ? 10.0f : 11.0f);
}

juce::String Knob::getTooltip()
{
    const auto range = parameter != nullptr ? rangeTip(*parameter) : juce::String();
    // The colon appears only between two non-empty texts. In the other case at least one is empty,
    // so plain concatenation yields whichever exists.
    const auto nameAndRange = label.isNotEmpty() && range.isNotEmpty() ? label + ": " + range : label + range;
    // The qualified call fetches the text set on the widget; an unqualified one would call this
    // override again without end.
    return joinTip({juce::SettableTooltipClient::getTooltip(), nameAndRange, controllerTip(link)});
}

juce::Rectangle<float> Knob::badgePill(const juce::String& text) const
{
    return learnBadgePill(text, badgeArea());
}

void Knob::paint(juce::Graphics& g)
{
    const float alpha = isEnabled() ? 1.0f : disabledTextAlpha;
    const int w = getWidth(), h = getHeight(), d = diameter;

    if (style == Style::Stacked)
    {
        // Heights are handed out from the top, so a short widget loses the value first. With a 44
        // px knob the name starts at 48, and a height of 75 fits the 13 px name and the 14 px
        // value exactly.
        const int top = std::min(h, d + 4);
        const int nameHeight = std::min(h - top, 13);
        g.setColour(accent.withMultipliedAlpha(alpha));
        g.setFont(labelFont());
        g.drawText(label, 0, top, w, nameHeight, juce::Justification::centred, true);

        const int valueTop = top + nameHeight;
        g.setColour(col::text.withMultipliedAlpha(alpha));
        g.setFont(valueFont());
        g.drawText(valueText(), 0, valueTop, w, std::min(h - valueTop, 14), juce::Justification::centred,
                   true);
    }
    else if (style == Style::Inline)
    {
        const int m = std::min(w, d + 6);
        // The text starts 6 px right of the knob. The 28 px block, 13 for the name and 15 for the
        // value, is centred vertically.
        const int nameTop = (h - 28) / 2;
        g.setColour(col::dim.withMultipliedAlpha(alpha));
        g.setFont(labelFont());
        g.drawText(label, m, nameTop, w - m, 13, juce::Justification::centredLeft, true);
        g.setColour(col::text.withMultipliedAlpha(alpha));
        g.setFont(valueFont());
        g.drawText(valueText(), m, nameTop + 13, w - m, 15, juce::Justification::centredLeft, true);
    }
}

void Knob::paintOverChildren(juce::Graphics& g)
{
    // The slider fills the widget in this style, so texts drawn in paint would end up underneath
    // it.
    if (style == Style::Big)
    {
        const float cx = static_cast<float>(getWidth()) * 0.5f, cy = static_cast<float>(getHeight()) * 0.5f;
        g.setColour(juce::Colour(0xFFC9CCD0u));
        g.setFont(font(12.0f, true));
        g.drawText("CUTOFF", juce::Rectangle<float>(cx - 80.0f, cy - 24.0f, 160.0f, 16.0f),
                   juce::Justification::centred, true);
        g.setColour(col::amberLt);
        g.setFont(mono(27.0f, true));
        g.drawText(valueText(), juce::Rectangle<float>(cx - 90.0f, cy - 6.0f, 180.0f, 32.0f),
                   juce::Justification::centred, true);
    }
    // Passing true counts the mouse over the child slider as well, so the badge lights up anywhere
    // on the knob.
    drawLearnBadge(g, link, badgeArea(), isMouseOverOrDragging(true));
}

juce::Rectangle<float> Knob::badgeArea() const
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float d = static_cast<float>(diameter);
    switch (style)
    {
    case Style::Stacked:
        return {0.0f, 0.0f, w, badgeHeight};
    case Style::Inline:
        // The area starts at the knob's centre line, and the width is held at zero when the widget
        // is narrower than that.
        return {d / 2.0f, 0.0f, std::max(w - d / 2.0f, 0.0f), badgeHeight};
    case Style::Big:
        break;
    }
    // The big style places a 60 px wide area, centred, 34 px below the middle and so clear of the
    // value text, which ends at 26.
    return {w / 2.0f - 30.0f, h / 2.0f + 34.0f, 60.0f, badgeHeight};
}

void Knob::mouseDown(const juce::MouseEvent& e)
{
    // A popup click beside the slider (on the texts) opens the learn menu too.
    if (isPopupClick(e.mods) && slider.learnMenuRequested != nullptr)
        slider.learnMenuRequested();
}
} // namespace qxui
