/*
 * Takes WavStreamWriter through three endings: a finished write, an abandoned one and a refused
 * opening. A computed wave goes in block by block, is finished, and is read back for exact
 * comparison. The other tests look at what stays on disk, where earlier content must survive and
 * filesIn shows whether a temporary file was left. The calls run in the order construct, isOpen,
 * write, finish, and leaving the scope without finish abandons the output.
 */
#include "processor/host/WavStreamWriter.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>
#include <limits>

// The renderer's output goes to disk in chunks and replaces the target only
// once it is complete.
namespace
{
constexpr double rate = 48000.0;

float valueAt(int channel, int frame)
{
    // Channel 1 advances twice as fast as channel 0, so swapped channels would not compare equal.
    // The value depends on nothing but channel and frame, so the read-back can recompute it.
    return 0.5f * std::sin(0.001f * static_cast<float>(frame) * static_cast<float>(channel + 1));
}

// Hidden files count too: the temporary file is hidden.
int filesIn(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*");
}
} // namespace

TEST(WavStreamWriter, OddBlocksAcrossChunksReadBackExactly)
{
    sampletest::TempFolder dir;
    const auto target = dir.file("out.wav");
    constexpr int frames = 40000; // more than two chunks
    // 40000 frames are 120 blocks of 333 plus 40, so the last write passes fewer frames than the
    // buffer holds.
    constexpr int block = 333;
    {
        zarvo::WavStreamWriter writer(target, rate, 2, 32);
        ASSERT_TRUE(writer.isOpen()) << writer.error();
        juce::AudioBuffer<float> b(2, block);
        for (int done = 0; done < frames; done += block)
        {
            const int n = std::min(block, frames - done);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    b.setSample(ch, i, valueAt(ch, done + i));
            // The fourth block starts at frame 999, so index 1 is frame 1000 and index 2 is frame
            // 1001, the two places expected to read back as zero.
            if (done == 999)
            {
                b.setSample(0, 1, std::numeric_limits<float>::quiet_NaN());
                b.setSample(1, 2, std::numeric_limits<float>::infinity());
            }
            ASSERT_TRUE(writer.write(b, n));
        }
        EXPECT_FALSE(target.exists()) << "the target appears only once the file is complete";
        ASSERT_TRUE(writer.finish()) << writer.error();
        EXPECT_EQ(writer.framesWritten(), frames);
        EXPECT_EQ(writer.nonFiniteSamples(), 2);
    }
    const auto audio = sampletest::readWav(target);
    ASSERT_EQ(audio.getNumChannels(), 2);
    ASSERT_EQ(audio.getNumSamples(), frames);
    EXPECT_EQ(audio.getSample(0, 1000), 0.0f);
    EXPECT_EQ(audio.getSample(1, 1001), 0.0f);
    int wrong = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            if (!(ch == 0 && i == 1000) && !(ch == 1 && i == 1001))
                wrong += audio.getSample(ch, i) == valueAt(ch, i) ? 0 : 1;
    // Exact equality is fair because the file holds 32-bit floats; at 24 bits the values would be
    // rounded.
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(filesIn(dir.file("")), 1) << "no temporary file is left beside the output";
}

TEST(WavStreamWriter, AnUnfinishedRenderLeavesTheOldFile)
{
    sampletest::TempFolder dir;
    const auto target = dir.file("keep.wav");
    ASSERT_TRUE(target.replaceWithText("what the user had"));
    {
        // The scope ends without finish, so destroying the writer has to discard the partial
        // output.
        zarvo::WavStreamWriter writer(target, rate, 2, 24);
        ASSERT_TRUE(writer.isOpen()) << writer.error();
        juce::AudioBuffer<float> b(2, 64);
        b.clear();
        ASSERT_TRUE(writer.write(b, 64));
    }
    EXPECT_EQ(target.loadFileAsString(), "what the user had");
    EXPECT_EQ(filesIn(dir.file("")), 1);
}

TEST(WavStreamWriter, FoldersAreRefusedAndKept)
{
    sampletest::TempFolder dir;
    const auto folder = dir.file("beat.wav");
    ASSERT_TRUE(folder.createDirectory());
    // A file inside makes the folder's loss visible if the writer tried to replace it.
    ASSERT_TRUE(folder.getChildFile("take 1.wav").replaceWithText("precious"));
    const std::pair<juce::File, const char*> cases[] = {
        {folder, "is a folder"},
        {dir.file("no/such/folder/out.wav"), "does not exist"},
    };
    for (const auto& [target, reason] : cases)
    {
        zarvo::WavStreamWriter writer(target, rate, 2, 24);
        EXPECT_FALSE(writer.isOpen());
        EXPECT_TRUE(writer.error().contains(reason)) << writer.error();
        EXPECT_FALSE(writer.finish());
    }
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(folder.getChildFile("take 1.wav").loadFileAsString(), "precious");
}
