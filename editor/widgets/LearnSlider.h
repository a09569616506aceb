#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace qxui
{
// A slider that hands right clicks (or Ctrl clicks) to the learn menu
// instead of moving; the whole gesture that began that way is ignored.
class LearnSlider : public juce::Slider
{
public:
    std::function<void()> learnMenuRequested;
    bool popupClick = false; // the current gesture began as a popup click

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
};
} // namespace qxui
