#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace qxui
{
// How a widget reaches MIDI learn without knowing the processor. A link
// without currentCC belongs to a widget that cannot learn; it draws no overlay.
struct LearnLink
{
    std::function<int()> currentCC;     // the bound controller, or -1
    std::function<bool()> isLearning;   // waiting for a controller for this parameter
    std::function<void()> startLearn;   // arm learning for this parameter
    std::function<void()> clearMapping; // drop the parameter's binding
    std::function<void()> cancelLearn;  // disarm a pending learn

    bool learnable() const { return currentCC != nullptr; }
    int cc() const { return currentCC != nullptr ? currentCC() : -1; }
    bool learning() const { return isLearning != nullptr && isLearning(); }
};

// Right button, or Ctrl with any button, asks for the learn menu.
inline bool isPopupClick(const juce::ModifierKeys& mods)
{
    return mods.isRightButtonDown() || mods.isCtrlDown();
}
} // namespace qxui
