#pragma once
#include "editor/widgets/LearnLink.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// "LEARN" while learning, "CC n" when bound, empty otherwise (or when the link cannot learn).
juce::String learnBadgeText(const LearnLink& link);
// Where the pill for a badge text sits: the top-right corner of area, clipped to it.
juce::Rectangle<float> learnBadgePill(const juce::String& text, juce::Rectangle<float> area);
// The small pill in the top-right corner of area that shows the learn state;
// highlight (the mouse over the widget) lightens a bound pill.
void drawLearnBadge(juce::Graphics& g, const LearnLink& link, juce::Rectangle<float> area, bool highlight);
} // namespace qxui
