/*
 * Shows or hides a one-line message strip with a button by polling the device manager. The
 * constructor sets the first visibility and starts the timer; each tick then runs refresh(), which
 * flips visibility only when the answer has changed and tells the owner through onShownOrHidden.
 */
#include "standalone/NoDeviceBanner.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace zarvo
{
namespace
{
constexpr int buttonWidth = 170;
constexpr int padding = 5;
constexpr float textSize = 15.0f;
} // namespace

const juce::String NoDeviceBanner::message{
    "Nessun dispositivo audio: apri le impostazioni audio (JACK o ALSA)"};
const juce::String NoDeviceBanner::buttonText{"Impostazioni audio..."};

NoDeviceBanner::NoDeviceBanner(juce::AudioDeviceManager& devicesToWatch, std::function<void()> openSettings)
    : devices(devicesToWatch), label({}, message), button(buttonText)
{
    // An opaque component must cover its whole area, which the two fills in paint() do together.
    setOpaque(true);
    label.setFont(qxui::font(textSize, true));
    label.setColour(juce::Label::textColourId, qxui::col::onAccent);
    label.setMinimumHorizontalScale(1.0f);
    button.setColour(juce::TextButton::buttonColourId, qxui::col::panel);
    button.setColour(juce::TextButton::textColourOffId, qxui::col::text);
    button.setColour(juce::ComboBox::outlineColourId, qxui::col::onAccent);
    // The editor keeps the keyboard: the pads play from it.
    button.setWantsKeyboardFocus(false);
    button.onClick = std::move(openSettings);
    addAndMakeVisible(label);
    addAndMakeVisible(button);

    // Set directly, not through refresh(): onShownOrHidden cannot be assigned yet, so the owner
    // has to read the first state itself.
    setVisible(!deviceIsOpen());
    startTimer(checkMs);
}

NoDeviceBanner::~NoDeviceBanner()
{
    stopTimer();
}

bool NoDeviceBanner::deviceIsOpen() const
{
    auto* device = devices.getCurrentAudioDevice();
    return device != nullptr && device->isOpen();
}

void NoDeviceBanner::refresh()
{
    const bool show = !deviceIsOpen();
    if (show == isVisible())
        return;
    setVisible(show);
    if (onShownOrHidden)
        onShownOrHidden();
}

void NoDeviceBanner::paint(juce::Graphics& g)
{
    auto area = getLocalBounds();
    g.setColour(qxui::col::amberDim);
    g.fillRect(area.removeFromBottom(1));
    g.setColour(qxui::col::amber);
    g.fillRect(area);
}

void NoDeviceBanner::resized()
{
    // At 800 by 34 the inset leaves 790 by 24: button 170, gap 5, label 615.
    auto area = getLocalBounds().reduced(padding);
    button.setBounds(area.removeFromRight(buttonWidth));
    area.removeFromRight(padding);
    label.setBounds(area);
}
} // namespace zarvo
