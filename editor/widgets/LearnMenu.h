#pragma once
#include "editor/widgets/LearnLink.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// Item IDs of the learn menu.
enum LearnMenuItem
{
    learnItemStart = 1,
    learnItemClear = 2,
    learnItemCancel = 3
};

// The learn menu for the link's current state: a header naming the bound
// controller, learn or cancel, and remove (enabled only with a binding).
juce::PopupMenu learnMenu(const LearnLink& link);
// Runs the menu's result; 0 (dismissed) and unknown IDs do nothing.
void runLearnChoice(const LearnLink& link, int result);
// Shows the learn menu asynchronously at target; the callback keeps its own copy of the link.
void showLearnMenu(const LearnLink& link, juce::Component* target);
} // namespace qxui
