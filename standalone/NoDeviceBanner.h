#pragma once
#include <functional>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace zarvo
{
// The strip the standalone window shows above the editor while its device
// manager has no open audio device: one line that says so and a button that
// opens the audio settings. It checks the manager a few times a second, since
// a device that goes away (a JACK server that stops) is not always announced.
// It shows and hides itself; the window listens to make room for it.
// Message thread only.
class NoDeviceBanner final : public juce::Component, private juce::Timer
{
public:
    static constexpr int height = 34;
    static constexpr int checkMs = 250;
    static const juce::String message;
    static const juce::String buttonText;

    NoDeviceBanner(juce::AudioDeviceManager& devices, std::function<void()> openSettings);
    ~NoDeviceBanner() override;

    // Shows the banner when no device is open and hides it when one is,
    // calling onShownOrHidden when that changes.
    void refresh();
    std::function<void()> onShownOrHidden;

    juce::Button& settingsButton() { return button; }
    const juce::Label& messageLabel() const { return label; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override { refresh(); }
    bool deviceIsOpen() const;

    juce::AudioDeviceManager& devices;
    juce::Label label;
    juce::TextButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NoDeviceBanner)
};
} // namespace zarvo
