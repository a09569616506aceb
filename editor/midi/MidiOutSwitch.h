#pragma once
#include "processor/PluginProcessor.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// The LOOP page's "MIDI OUT": sends the played hits to the host's MIDI
// output. Not a host parameter: it lives in the saved state beside the
// patterns, and the button follows it when a state or kit sets it.
class MidiOutSwitch : public juce::TextButton, private juce::Timer
{
public:
    explicit MidiOutSwitch(ZarvoProcessor& processor);
    ~MidiOutSwitch() override;

    using juce::TextButton::clicked; // the overload with modifiers stays visible
    void clicked() override;

private:
    void timerCallback() override;

    ZarvoProcessor& proc;
};
} // namespace qxui
