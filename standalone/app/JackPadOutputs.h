#pragma once
#include "standalone/PadOutputPlayer.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace juce
{
class StandalonePluginHolder;
}

namespace zarvo
{
// The pad outputs of the standalone. On a JACK device that offers 34 outputs
// it opens all of them, takes the processor from JUCE's player into a
// PadOutputPlayer (which switches the pad buses on) and names the ports
// "pad_1_L" ...; on any other device, or a smaller server, JUCE's player plays
// the main pair as before. Everything here runs on the message thread.
//
// "Reset to default state" deletes the window's content (the editor), then the
// processor, then makes both anew: the player lets go of the processor as the
// content goes and takes the new one once JUCE's player plays it.
class JackPadOutputs final : private juce::ChangeListener,
                             private juce::AsyncUpdater,
                             private juce::ComponentListener
{
public:
    JackPadOutputs(juce::StandalonePluginHolder& holder, juce::ResizableWindow& window);
    ~JackPadOutputs() override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }
    void componentBeingDeleted(juce::Component& content) override;
    void watchContent();
    void handleAsyncUpdate() override;
    bool openAllOutputs(juce::AudioIODevice& device);
    void take();
    void giveBack(bool restartJucePlayer);
    void nameOutputs(juce::AudioIODevice& device, bool padNames);

    juce::StandalonePluginHolder& holder;
    juce::ResizableWindow& window;
    juce::Component* watched = nullptr;               // the window's content while it lives
    std::unique_ptr<PadOutputPlayer> player;          // the processor's player while it exists
    juce::String askedFor;                            // the device last asked for all outputs
    const juce::AudioIODevice* namedDevice = nullptr; // the device whose ports were last named
    bool portsNamed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JackPadOutputs)
};
} // namespace zarvo
