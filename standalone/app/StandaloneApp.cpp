#include "standalone/QuitSignals.h"
#include "standalone/app/StandaloneWindow.h"

namespace zarvo
{
namespace
{
// How long a quit waits for closing dialogs before it tries again.
constexpr int modalRetryMs = 100;
} // namespace

// The standalone app: JUCE's default one (same settings file, same window)
// that also quits cleanly when the session sends it a signal.
class StandaloneApp final : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        // The same file JUCE's default standalone uses: ~/.config/<name>.settings.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        properties.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8(JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override
    {
        // A signal that lands while the window is built is taken once the
        // message loop runs.
        quitSignals = std::make_unique<QuitSignals>([this] { systemRequestedQuit(); });
        window = std::make_unique<StandaloneWindow>(getApplicationName(), properties.getUserSettings());
        window->setVisible(true);
    }

    void shutdown() override
    {
        // The window's holder writes the audio set-up into the settings as it goes.
        window = nullptr;
        properties.saveIfNeeded();
        quitSignals = nullptr;
    }

    // The window manager, a session logout or a signal: keep the state, close
    // any dialog, then quit.
    void systemRequestedQuit() override
    {
        if (window != nullptr)
            window->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay(modalRetryMs,
                                        []
                                        {
                                            if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                app->systemRequestedQuit();
                                        });
            return;
        }
        quit();
    }

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace zarvo

// Called by the standalone's entry point in JUCE's plug-in client.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new zarvo::StandaloneApp();
}
