#include "processor/samples/Family.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

TEST(FamilyKey, TrailingNumbersAndSeparatorsGo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Snare 1", "Snare"},    {"Snare_02", "Snare"}, {"Snare-3", "Snare"},  {"Kick-A-01", "Kick-A"},
        {"808", "808"},          {"Clap", "Clap"},      {"Hat 2  ", "Hat"},    {"Tom-_ 7", "Tom"},
        {"Perc2b", "Perc2b"},    {"-12", ""},           {"", ""},              {"Ride  ", "Ride"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(zarvo::familyKey(name), key) << name;
}

TEST(Siblings, DrumforgeNamesFindTheirLayersAndRoundRobins)
{
    sampletest::TempFolder dir;
    const auto silence = sampletest::Channels{std::vector<float>(64, 0.0f)};
    for (const char* name : {"Kick-Deep-A-01.wav", "Kick-Deep-A-02.wav", "kick-deep-B-01.WAV", "Kick-Deep-B-1.txt",
                             "Kick-Deep-AB-01.wav", "Kick-Deep-Long-A-01.wav", "Kick-Other-A-01.wav", "Snare 1.wav"})
        ASSERT_TRUE(sampletest::writeFloatWav(dir.file(name), silence, 44100.0));

    const auto found = zarvo::siblingsOf(dir.file("Kick-Deep-A-02.wav"));
    juce::StringArray names;
    for (const auto& f : found)
        names.add(f.getFileName());
    EXPECT_EQ(names.joinIntoString(","), "Kick-Deep-A-01.wav,Kick-Deep-A-02.wav,kick-deep-B-01.WAV");

    // A name outside the pattern stands alone.
    const auto alone = zarvo::siblingsOf(dir.file("Snare 1.wav"));
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(alone[0].getFileName(), "Snare 1.wav");

    // An empty last token still follows the pattern.
    ASSERT_TRUE(sampletest::writeFloatWav(dir.file("Hat-Dry-C-.wav"), silence, 44100.0));
    EXPECT_GE(zarvo::siblingsOf(dir.file("Hat-Dry-C-.wav")).size(), 1);
}
