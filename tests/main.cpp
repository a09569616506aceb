#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The processor starts timers and posts calls to the message thread, so every
// test runs with the framework initialised and this thread as message thread.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
