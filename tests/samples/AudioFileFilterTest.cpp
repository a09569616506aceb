/*
 * Runs a table of file names through isAudioFile, which must go by the last extension alone:
 * a.b.wav passes, kick.wav.txt does not.
 */
#include "processor/samples/AudioFileFilter.h"

#include <gtest/gtest.h>

namespace
{

TEST(AudioFileFilter, AcceptsTheSampleTypesWhateverTheirCase)
{
    struct Case
    {
        const char* name;
        bool accepted;
    };

    const Case cases[] = {
        {"kick.wav", true}, {"KICK.WAV", true},      {"snare.Flac", true}, {"hat.aif", true},
        {"hat.AIFF", true}, {"loop.ogg", true},      {"a.b.wav", true},    {"song.mp3", false},
        {"kick", false},    {"kick.wav.txt", false}, {"kick.wave", false}, {"wav", false},
        {"kick.", false},   {"kick.bwf", false},     {"take.m4a", false},
    };

    // The test creates none of these files, so the verdict cannot depend on their contents.
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory);

    for (const auto& c : cases)
        EXPECT_EQ(zarvo::isAudioFile(folder.getChildFile(c.name)), c.accepted) << c.name;
}

} // namespace
