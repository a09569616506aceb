#pragma once
#include "editor/widgets/LearnLink.h"
#include <initializer_list>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// The pieces a control's tooltip is made of, joined by " · " and read when
// the tooltip is asked for, so that a new or dropped binding shows at once.

// The non-empty parts in order, joined by " · ".
juce::String joinTip(std::initializer_list<juce::String> parts);
// "da <min> a <max>" in the parameter's own value texts.
juce::String rangeTip(const juce::RangedAudioParameter& parameter);
// The options, joined by " / ".
juce::String choicesTip(const juce::StringArray& options);
// "CC 21" when the link is bound, empty otherwise.
juce::String controllerTip(const LearnLink& link);
} // namespace qxui
