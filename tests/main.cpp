#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cstdlib>
#include <unistd.h>

// The processor starts timers and posts calls to the message thread, so every
// test runs with the framework initialised and this thread as message thread.
// Kits, settings and the built-in sounds go to a private folder, never to the
// user's Music folder. CTest runs tests side by side, so each process has its own.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const auto appFolder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                               .getChildFile("zarvo-tests-app-" + juce::String(static_cast<int>(getpid())) + "-"
                                              + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
    appFolder.createDirectory();
    setenv("ZARVO_APP_FOLDER", appFolder.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    appFolder.deleteRecursively();
    return result;
}
