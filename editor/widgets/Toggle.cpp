/*
 * A two-state switch whose shown state comes from its parameter. A click only asks the parameter
 * to change; the attachment's callback then sets the state and repaints, so clicks, automation and
 * preset loads all take the same path. Painting picks the LED or the pill by whether there is an
 * on text, and a popup click goes to the learn menu instead of switching.
 */
#include "editor/widgets/Toggle.h"
#include "editor/widgets/ControlTip.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/LearnMenu.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr float pillCorner = 6.0f;
constexpr float textSize = 10.5f;
constexpr float minTextScale = 0.8f;
constexpr float ledSize = 9.0f;
constexpr float glowSize = 15.0f;
constexpr juce::uint8 glowAlpha = 0x40;
constexpr float overlayCorner = 5.0f;
constexpr float learningOutline = 1.5f;
constexpr juce::uint8 learningOutlineAlpha = 0x4C;
} // namespace

Toggle::Toggle(juce::RangedAudioParameter* parameter, const juce::String& onLabel,
               const juce::String& offLabel)
    : onText(onLabel), offText(offLabel), accent(col::amber)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // Set before any click can arrive; an owner may assign another function later, or an empty one
    // to disable the menu.
    learnMenuRequested = [this] { showLearnMenu(link, this); };
    if (parameter != nullptr)
    {
        // Without a parameter there is no attachment: the switch stays off and plain clicks do
        // nothing. The callback captures this, which is sound because the attachment is a member
        // and goes away with the toggle.
        attachment = std::make_unique<juce::ParameterAttachment>(*parameter,
                                                                 [this](float value)
                                                                 {
                                                                     on = value > 0.5f;
                                                                     repaint();
                                                                 });
        // The attachment reports only later changes by itself, so this call fetches the present
        // value; without it the switch would show off until the parameter next moved.
        attachment->sendInitialUpdate();
    }
}

Toggle::~Toggle() = default;

void Toggle::setAccent(juce::Colour colour)
{
    accent = colour;
    repaint();
}

juce::String Toggle::choicesText() const
{
    // An LED has no on text, and a pill with a blank off text or two equal texts would not name
    // two states, so these use the generic pair.
    if (isLed() || offText.isEmpty() || onText == offText)
        return choicesTip({"acceso", "spento"});
    return choicesTip({onText, offText});
}

juce::String Toggle::getTooltip()
{
    return joinTip({juce::SettableTooltipClient::getTooltip(), purpose, choicesText(), controllerTip(link)});
}

juce::Font Toggle::textFont()
{
    return font(textSize, true);
}

void Toggle::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (isLed())
    {
        const auto centre = bounds.getCentre();
        if (on)
        {
            // The glow goes first, so that the smaller solid disc painted next covers its middle
            // and leaves a ring 3 px wide.
            g.setColour(accent.withAlpha(glowAlpha));
            g.fillEllipse(juce::Rectangle<float>(glowSize, glowSize).withCentre(centre));
        }
        g.setColour(on ? accent : col::ledOff);
        g.fillEllipse(juce::Rectangle<float>(ledSize, ledSize).withCentre(centre));
    }
    else
    {
        // The half pixel inset centres the 1 px outline on pixel rows, keeping it sharp and inside
        // the bounds.
        const auto r = bounds.reduced(0.5f);
        g.setColour(on ? accent : col::pill);
        g.fillRoundedRectangle(r, pillCorner);
        g.setColour(on ? accent : col::pillLine);
        g.drawRoundedRectangle(r, pillCorner, 1.0f);
        g.setColour(on ? col::onAccent : col::pillText);
        g.setFont(textFont());
        g.drawFittedText(on ? onText : offText, getLocalBounds(), juce::Justification::centred, 1,
                         minTextScale);
    }

    if (link.learning())
    {
        g.setColour(col::amber.withAlpha(learningOutlineAlpha));
        g.drawRoundedRectangle(bounds.reduced(0.5f), overlayCorner, learningOutline);
    }
}

void Toggle::mouseDown(const juce::MouseEvent& e)
{
    if (isPopupClick(e.mods))
    {
        if (learnMenuRequested != nullptr)
            learnMenuRequested();
        return;
    }
    // Asks for the opposite of the shown state but leaves `on` alone; the callback updates it once
    // the parameter has changed.
    if (attachment != nullptr)
        attachment->setValueAsCompleteGesture(on ? 0.0f : 1.0f);
}
} // namespace qxui
