/*
 * Sorts each mouse gesture at its press into a menu request or a normal slider drag, and keeps
 * that decision in a flag until release.
 */
#include "editor/widgets/LearnSlider.h"
#include "editor/widgets/LearnLink.h"

namespace qxui
{
void LearnSlider::mouseDown(const juce::MouseEvent& e)
{
    popupClick = isPopupClick(e.mods);
    if (popupClick)
    {
        if (learnMenuRequested != nullptr)
            learnMenuRequested();
        return;
    }
    juce::Slider::mouseDown(e);
}

void LearnSlider::mouseDrag(const juce::MouseEvent& e)
{
    // isEnabled() is false as soon as any parent is disabled.
    if (!popupClick && isEnabled())
        juce::Slider::mouseDrag(e);
}

void LearnSlider::mouseUp(const juce::MouseEvent& e)
{
    // The flag is copied before it is cleared, so the base class gets no release for a press it
    // was not given.
    const bool wasPopup = popupClick;
    popupClick = false;
    if (!wasPopup)
        juce::Slider::mouseUp(e);
}

juce::String LearnSlider::getTooltip()
{
    return tooltipSource != nullptr ? tooltipSource() : juce::Slider::getTooltip();
}
} // namespace qxui
