/*
 * A toggle button tied to the processor's atomic midiOut.enabled flag. A click writes the flag,
 * and a timer reads it back every 250 ms to show changes made elsewhere.
 */
#include "editor/midi/MidiOutSwitch.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr int followMs = 250;
} // namespace

MidiOutSwitch::MidiOutSwitch(ZarvoProcessor& processor) : juce::TextButton("MIDI OUT"), proc(processor)
{
    setClickingTogglesState(true);
    setToggleState(proc.midiOut.enabled.load(), juce::dontSendNotification);
    setColour(juce::TextButton::buttonOnColourId, col::amber);
    setColour(juce::TextButton::textColourOnId, col::onAccent);
    setTooltip("MIDI OUT: manda all'host ogni colpo suonato (sequencer, break, pad) sul canale 10, "
               "con la nota del pad e la sua velocity");
    setWantsKeyboardFocus(false);
    startTimer(followMs);
}

MidiOutSwitch::~MidiOutSwitch()
{
    stopTimer();
}

void MidiOutSwitch::clicked()
{
    // The button has already toggled when this runs, so its state is the new value.
    proc.midiOut.enabled.store(getToggleState());
}

void MidiOutSwitch::timerCallback()
{
    const bool on = proc.midiOut.enabled.load();
    // Silent, so following the flag does not call clicked and write it again.
    if (on != getToggleState())
        setToggleState(on, juce::dontSendNotification);
}
} // namespace qxui
