/*
 * Covers how sample files are grouped by name and how a dropped file or folder becomes a list of
 * files to load. familyKey is checked on bare strings, while siblingsOf and requestFor work on
 * real files written into a temporary folder.
 */
#include "processor/samples/Family.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

TEST(FamilyKey, TrailingNumbersAndSeparatorsGo)
{
    // Trailing spaces go first, then the number, then the separators before it: "Tom-_ 7" ends as
    // "Tom". A name of digits alone stays whole, but "-12" shrinks to nothing.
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
    // Only the first three belong together. The others differ by one thing each, such as the
    // extension, the two-letter AB or the extra token Long; the .txt file holds real WAV data, so
    // only its name can rule it out.
    for (const char* name : {"Kick-Deep-A-01.wav", "Kick-Deep-A-02.wav", "kick-deep-B-01.WAV", "Kick-Deep-B-1.txt",
                             "Kick-Deep-AB-01.wav", "Kick-Deep-Long-A-01.wav", "Kick-Other-A-01.wav", "Snare 1.wav"})
        ASSERT_TRUE(sampletest::writeFloatWav(dir.file(name), silence, 44100.0));

    const auto found = zarvo::siblingsOf(dir.file("Kick-Deep-A-02.wav"));
    juce::StringArray names;
    for (const auto& f : found)
        names.add(f.getFileName());
    // The file asked about is part of its own result, and lower case neither excludes a name nor
    // moves it in the order.
    EXPECT_EQ(names.joinIntoString(","), "Kick-Deep-A-01.wav,Kick-Deep-A-02.wav,kick-deep-B-01.WAV");

    // A name outside the pattern stands alone.
    const auto alone = zarvo::siblingsOf(dir.file("Snare 1.wav"));
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(alone[0].getFileName(), "Snare 1.wav");

    // An empty last token still follows the pattern.
    ASSERT_TRUE(sampletest::writeFloatWav(dir.file("Hat-Dry-C-.wav"), silence, 44100.0));
    EXPECT_GE(zarvo::siblingsOf(dir.file("Hat-Dry-C-.wav")).size(), 1);
}

#include "processor/samples/LoadRequest.h"

TEST(LoadRequest, FolderKeepsItsFirst128AudioFilesInCaseBlindOrder)
{
    sampletest::TempFolder dir;
    const auto tiny = sampletest::Channels{std::vector<float>(8, 0.1f)};
    auto folder = dir.file("Pack");
    folder.createDirectory();
    // Even numbers get "Hit" and odd ones "hit". A case-sensitive sort would put the hundred
    // capitalised names first, so finding "hit 001" second proves the order ignores case.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(sampletest::writeFloatWav(
            folder.getChildFile((i % 2 ? "hit " : "Hit ") + juce::String(i).paddedLeft('0', 3) + ".wav"), tiny, 8000.0));
    folder.getChildFile("notes.txt").replaceWithText("x");
    folder.getChildFile("Sub").createDirectory();
    ASSERT_TRUE(sampletest::writeFloatWav(folder.getChildFile("Sub/deep.wav"), tiny, 8000.0));

    const auto r = zarvo::requestFor(folder, false);
    // The count is taken before the limit applies, and leaves out both notes.txt and the file
    // inside Sub.
    EXPECT_EQ(r.audioFilesFound, 200);
    ASSERT_EQ(r.files.size(), zarvo::maxFilesPerPad);
    EXPECT_TRUE(r.files[0].endsWith("Hit 000.wav"));
    EXPECT_TRUE(r.files[1].endsWith("hit 001.wav"));
    EXPECT_TRUE(r.files[127].endsWith("hit 127.wav"));
}

TEST(LoadRequest, SingleFilesAndTheirTakes)
{
    sampletest::TempFolder dir;
    const auto tiny = sampletest::Channels{std::vector<float>(8, 0.1f)};
    for (const char* n : {"Snr-Wood-A-01.wav", "Snr-Wood-A-02.wav", "Snr-Wood-B-01.wav"})
        ASSERT_TRUE(sampletest::writeFloatWav(dir.file(n), tiny, 8000.0));
    dir.file("readme.md").replaceWithText("x");

    // The flag decides whether the other takes come along: one file without it, all three Snr-Wood
    // files with it.
    EXPECT_EQ(zarvo::requestFor(dir.file("Snr-Wood-A-02.wav"), false).files.size(), 1);
    EXPECT_EQ(zarvo::requestFor(dir.file("Snr-Wood-A-02.wav"), true).files.size(), 3);
    EXPECT_TRUE(zarvo::requestFor(dir.file("readme.md"), true).files.isEmpty());
    // A named audio file that is gone still goes to the loader, which reports it.
    EXPECT_EQ(zarvo::requestFor(dir.file("absent.wav"), false).files.size(), 1);
}
