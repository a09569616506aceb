/*
 * Checks the banner shown while the standalone program has no audio device: its Italian text and
 * layout, its showing and hiding, and its settings button. A fake device type, offering one fake
 * output device, lets a real AudioDeviceManager open and close a device without sound hardware.
 * Changes of visibility and button clicks arrive through the message loop, so the tests pump it
 * until the expected state appears or a time limit runs out.
 */
#include "standalone/NoDeviceBanner.h"
#include "support/LoaderWait.h"
#include <gtest/gtest.h>

namespace
{
constexpr int changeTimeoutMs = 10000;
// Given to both the device and its type, so the two report the same type name to the manager.
const juce::String fakeTypeName{"Prova"};
const juce::String fakeDeviceName{"Uscita di prova"};

// A device that opens and starts at once and never calls back: enough for a
// device manager to hold it as its current device.
class FakeDevice final : public juce::AudioIODevice
{
public:
    FakeDevice() : juce::AudioIODevice(fakeDeviceName, fakeTypeName) {}
    // Closing here tells a callback that is still attached that the device has stopped.
    ~FakeDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return {"L", "R"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {48000.0}; }
    juce::Array<int> getAvailableBufferSizes() override { return {256}; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open(const juce::BigInteger&, const juce::BigInteger& outputs, double, int) override
    {
        activeOutputs = outputs;
        opened = true;
        // An empty string is how a JUCE device reports that opening succeeded.
        return {};
    }
    void close() override
    {
        // Stopping comes first, so the callback is told while the device still reports itself
        // open.
        stop();
        opened = false;
    }
    bool isOpen() override { return opened; }
    void start(juce::AudioIODeviceCallback* callbackToUse) override
    {
        callback = callbackToUse;
        if (callback != nullptr)
            callback->audioDeviceAboutToStart(this);
    }
    void stop() override
    {
        // The pointer is cleared before the callback is told, so isPlaying is already false during
        // that call, and a second stop, such as the one made by close, notifies nobody.
        if (auto* stopping = std::exchange(callback, nullptr))
            stopping->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 256; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::BigInteger activeOutputs;
    bool opened = false;
};

// Offers a single output device and no inputs, so index 0 is the only valid one.
class FakeDeviceType final : public juce::AudioIODeviceType
{
public:
    FakeDeviceType() : juce::AudioIODeviceType(fakeTypeName) {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray{} : juce::StringArray{fakeDeviceName};
    }
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice* device, bool) const override
    {
        // A null device has no place in the list, which JUCE expresses as -1.
        return device != nullptr ? 0 : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String&) override
    {
        // The caller takes ownership of the new device; any other name, the empty one included,
        // yields none.
        return outputName == fakeDeviceName ? new FakeDevice() : nullptr;
    }
};
} // namespace

TEST(NoDeviceBanner, SaysSoInItalianWhileNoDeviceIsOpen)
{
    // Never initialised, so it has no current device. It is declared before the banner, which is
    // therefore destroyed first.
    juce::AudioDeviceManager devices;
    zarvo::NoDeviceBanner banner(devices, [] {});
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(juce::String("Nessun dispositivo audio: apri le impostazioni audio (JACK o ALSA)"),
              banner.messageLabel().getText());
    EXPECT_EQ(juce::String("Impostazioni audio..."), banner.settingsButton().getButtonText());

    // The whole line fits beside the button at the width of the editor.
    banner.setSize(1200, zarvo::NoDeviceBanner::height);
    const auto& label = banner.messageLabel();
    const auto textWidth = label.getFont().getStringWidthFloat(label.getText());
    EXPECT_LE(textWidth, static_cast<float>(label.getWidth()));
    // A label wide enough for its text could still run under the button, so overlap is checked
    // separately.
    EXPECT_FALSE(label.getBounds().intersects(banner.settingsButton().getBounds()));
}

// The banner leaves when a device opens and comes back when it closes, even
// though closing a device sends the manager's listeners nothing.
TEST(NoDeviceBanner, FollowsTheDeviceOpeningAndClosing)
{
    juce::AudioDeviceManager devices;
    // Added before initialise, since the manager creates the platform's own device types only when
    // its list is empty.
    devices.addAudioDeviceType(std::make_unique<FakeDeviceType>());
    zarvo::NoDeviceBanner banner(devices, [] {});
    int changes = 0;
    // Attached after construction, so the banner's initial appearance is not counted.
    banner.onShownOrHidden = [&] { ++changes; };
    ASSERT_TRUE(banner.isVisible());

    // Asks for no inputs and two outputs with no saved state, falling back to the default device;
    // the returned error text is empty on success.
    ASSERT_TRUE(devices.initialise(0, 2, nullptr, true).isEmpty());
    ASSERT_NE(nullptr, devices.getCurrentAudioDevice());
    EXPECT_TRUE(testing_support::pumpUntil([&] { return !banner.isVisible(); }, changeTimeoutMs));
    EXPECT_EQ(1, changes);

    devices.closeAudioDevice();
    EXPECT_TRUE(testing_support::pumpUntil([&] { return banner.isVisible(); }, changeTimeoutMs));
    EXPECT_EQ(2, changes);

    // Nothing has changed since the last update, so refreshing must not report another change.
    banner.refresh();
    EXPECT_EQ(2, changes);
}

TEST(NoDeviceBanner, ButtonOpensTheSettings)
{
    juce::AudioDeviceManager devices;
    int opened = 0;
    zarvo::NoDeviceBanner banner(devices, [&] { ++opened; });
    // JUCE delivers a triggered click asynchronously, so the count rises only once messages are
    // pumped.
    banner.settingsButton().triggerClick();
    EXPECT_TRUE(testing_support::pumpUntil([&] { return opened > 0; }, changeTimeoutMs));
    EXPECT_EQ(1, opened);
}
