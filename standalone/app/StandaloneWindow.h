#pragma once
#include "standalone/NoDeviceBanner.h"
#include "standalone/app/JackPadOutputs.h"
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>

namespace zarvo
{
// JUCE's standalone window (title, options menu, audio and MIDI settings,
// saved state) with one addition: the no-device banner between the title bar
// and the editor. The window grows by the banner's height while it shows.
class StandaloneWindow final : public juce::StandaloneFilterWindow
{
public:
    StandaloneWindow(const juce::String& title, juce::PropertySet* settings);
    ~StandaloneWindow() override;

    juce::BorderSize<int> getContentComponentBorder() override;
    void resized() override;

private:
    void fitToContent();

    // Made after the base has opened the devices, gone before it closes them.
    std::unique_ptr<NoDeviceBanner> banner;
    // The pad outputs on JACK; gone before the base stops the player.
    std::unique_ptr<JackPadOutputs> padOutputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandaloneWindow)
};
} // namespace zarvo
