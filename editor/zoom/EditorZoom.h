#pragma once
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace zarvo
{
// The editor window is its design size scaled by one zoom, from half to twice that size.
inline constexpr int minZoomPercent = 50;
inline constexpr int maxZoomPercent = 200;
inline constexpr int designZoomPercent = 100;
// What the "Zoom" menu offers.
inline constexpr std::array<int, 5> zoomChoices{75, 100, 125, 150, 200};

// The zoom a window of this width shows, in whole percent within the range.
int zoomPercentForWidth(int width, int designWidth);
// One item per choice, ids firstId, firstId + 1, ...; the current zoom is ticked when it is one of them.
juce::PopupMenu zoomMenu(int currentPercent, int firstId);
// The percent a "Zoom" menu item stands for; nothing for another id.
std::optional<int> zoomChoiceFor(int id, int firstId);
} // namespace zarvo
