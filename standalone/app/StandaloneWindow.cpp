/*
 * Keeps the content at its size while the banner above it comes and goes. The banner's callback
 * runs fitToContent, which sizes the window to the content plus a border that counts the banner
 * only while it is visible.
 */
#include "standalone/app/StandaloneWindow.h"

namespace zarvo
{
StandaloneWindow::StandaloneWindow(const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow(
          title,
          juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
          settings, false)
{
    banner = std::make_unique<NoDeviceBanner>(getDeviceManager(),
                                              [this] { getPluginHolder()->showAudioSettingsDialog(); });
    banner->onShownOrHidden = [this] { fitToContent(); };
    Component::addChildComponent(*banner);
    fitToContent();
    padOutputs = std::make_unique<JackPadOutputs>(*getPluginHolder(), *this);
}

StandaloneWindow::~StandaloneWindow()
{
    padOutputs = nullptr;
    banner = nullptr;
}

juce::BorderSize<int> StandaloneWindow::getContentComponentBorder()
{
    auto border = juce::StandaloneFilterWindow::getContentComponentBorder();
    if (banner != nullptr && banner->isVisible())
        border.setTop(border.getTop() + NoDeviceBanner::height);
    return border;
}

void StandaloneWindow::resized()
{
    juce::StandaloneFilterWindow::resized();
    if (banner != nullptr)
    {
        // Starts from the base border, not the override, which already counts a visible banner and
        // would push it down by its own height.
        auto area =
            juce::StandaloneFilterWindow::getContentComponentBorder().subtractedFrom(getLocalBounds());
        banner->setBounds(area.removeFromTop(NoDeviceBanner::height));
    }
}

void StandaloneWindow::fitToContent()
{
    if (auto* content = getContentComponent())
        setContentComponentSize(content->getWidth(), content->getHeight());
    // Called directly because a window whose size did not change gets no resize callback, yet the
    // banner must still be placed.
    resized();
}
} // namespace zarvo
