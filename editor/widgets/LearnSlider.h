#pragma once
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// A slider that hands right clicks (or Ctrl clicks) to the learn menu
// instead of moving; the whole gesture that began that way is ignored.
class LearnSlider : public juce::Slider
{
public:
    std::function<void()> learnMenuRequested;
    // The tooltip of the widget the slider belongs to; without it, the slider's own.
    std::function<juce::String()> tooltipSource;
    bool popupClick = false; // the current gesture began as a popup click

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    juce::String getTooltip() override;
};
} // namespace qxui
