/*
 * Writes small audio files into a temporary folder, decodes them through SampleLoader and compares
 * the result with what was written. load() takes a file and sampleFor() takes a path string; both
 * answer null when there is no usable audio. The tests cover the shape of a decoded sample (two
 * channels, at most forty seconds, the file's own rate), its measured peak and loudness, the
 * accepted formats, and damaged or unreadable input. Test signals are mostly fractions with
 * power-of-two divisors, which float holds exactly, so many checks can ask for equality.
 */
#include "processor/samples/SampleLoader.h"
#include "tests/samples/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using sampletest::channelOf;
using sampletest::Channels;

namespace
{

// GoogleTest builds a new fixture for each test, so neither files nor loader state carry over
// between tests. The loader is declared after the folder and is therefore destroyed before it.
class SampleLoaderTest : public ::testing::Test
{
protected:
    sampletest::TempFolder temp;
    zarvo::SampleLoader loader;
};

TEST_F(SampleLoaderTest, MonoFileGivesTwoEqualChannels)
{
    // Runs from -50/128 to 49/128, so the largest magnitude is the negative first frame. A peak
    // taken without the absolute value would give 49/128 and fail below.
    const auto mono = channelOf(100, [](int i) { return static_cast<float>(i - 50) / 128.0f; });
    const auto file = temp.file("Kick 01.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(file, {mono}, 8000.0));

    const auto sample = loader.load(file);

    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->left, mono);
    EXPECT_EQ(sample->right, mono);
    EXPECT_EQ(sample->sampleRate, 8000.0);
    EXPECT_EQ(sample->name, "Kick 01");
    EXPECT_EQ(sample->path, file.getFullPathName());
    EXPECT_FLOAT_EQ(sample->peak, 50.0f / 128.0f);
}

TEST_F(SampleLoaderTest, SixChannelFileKeepsItsFirstTwo)
{
    Channels channels;

    // Channel c starts at (c + 1)/8 and falls by at most 63/1024, less than the 1/8 between
    // channels. Their ranges never overlap, so a swapped, mixed or wrongly chosen channel cannot
    // pass.
    for (int c = 0; c < 6; ++c)
        channels.push_back(
            channelOf(64, [c](int i) { return static_cast<float>(c + 1) / 8.0f - i / 1024.0f; }));

    const auto file = temp.file("surround.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(file, channels, 48000.0));

    const auto sample = loader.load(file);

    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->left, channels[0]);
    EXPECT_EQ(sample->right, channels[1]);
}

TEST_F(SampleLoaderTest, LongFilesKeepTheirFirstFortySeconds)
{
    struct Case
    {
        double rate;
        int seconds;
        int expectedFrames;
    };

    // The limit is in seconds, so the frame count follows the rate: 40 * 8000 = 320000 and 40 *
    // 11025 = 441000. A file of exactly 40 s stays whole, and a 30 s one is not padded.
    const Case cases[] = {
        {8000.0, 90, 320000},
        {11025.0, 41, 441000},
        {8000.0, 40, 320000},
        {8000.0, 30, 240000},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.rate << " Hz");
        const auto ramp = [](int i) { return static_cast<float>(i % 1000) / 1000.0f; };
        // The cases share one file name, so load() has to read the file again each time; a result
        // remembered by path would have the wrong length in the second case.
        const auto file = temp.file("long.wav");
        ASSERT_TRUE(
            sampletest::writeFloatWav(file, {channelOf(static_cast<int>(c.rate) * c.seconds, ramp)}, c.rate));

        const auto sample = loader.load(file);

        ASSERT_NE(sample, nullptr);
        ASSERT_EQ(sample->numFrames(), c.expectedFrames);
        ASSERT_EQ(sample->right.size(), sample->left.size());
        // The expected lengths are multiples of 1000, so the last kept frame is 0.999. One frame
        // more would end on 0 instead.
        EXPECT_EQ(sample->left.back(), ramp(c.expectedFrames - 1));
    }
}

TEST_F(SampleLoaderTest, SilentFileMeasuresZeroPeakAndMinus120Db)
{
    const auto file = temp.file("silence.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(sampletest::writeAudioFile(wav, file, {std::vector<float>(4410, 0.0f)}, 44100.0, 16));

    const auto sample = loader.load(file);

    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->peak, 0.0f);
    // The floor is finite: the power gets 1e-12 added before the logarithm, and 10 * log10(1e-12)
    // is -120.
    EXPECT_FLOAT_EQ(sample->loudnessDb, -120.0f);
}

// Every registered format decodes at its own rate; lossless ones give back what was written
// within one step of their resolution, the lossy one its length and about its level.
TEST_F(SampleLoaderTest, EveryFormatDecodes)
{
    struct Case
    {
        const char* fileName;
        // A factory, so the format object is created only when its case runs.
        std::function<std::unique_ptr<juce::AudioFormat>()> format;
        int bits;
        // Largest error allowed per frame, one step of the bit depth: 1/32768 for 16 bits,
        // 1/8388608 for 24. It is not read for the lossy row, which leaves the loop body earlier.
        float tolerance;
        bool lossy;
    };

    const auto make = [](auto* format) { return std::unique_ptr<juce::AudioFormat>(format); };
    const Case cases[] = {
        {"tone.wav", [&] { return make(new juce::WavAudioFormat()); }, 16, 1.0f / 32768.0f, false},
        {"tone.aif", [&] { return make(new juce::AiffAudioFormat()); }, 16, 1.0f / 32768.0f, false},
        {"tone.AIFF", [&] { return make(new juce::AiffAudioFormat()); }, 24, 1.0f / 8388608.0f, false},
        {"tone.flac", [&] { return make(new juce::FlacAudioFormat()); }, 16, 1.0f / 32768.0f, false},
        {"tone24.flac", [&] { return make(new juce::FlacAudioFormat()); }, 24, 1.0f / 8388608.0f, false},
        {"tone.ogg", [&] { return make(new juce::OggVorbisAudioFormat()); }, 32, 0.0f, true},
    };

    constexpr double rate = 44100.0;
    constexpr int frames = 22050;
    const auto sine = [](float level)
    {
        return [level](int i) {
            return level *
                   static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 441.0 * i / rate));
        };
    };
    // At 441 Hz a period is exactly 100 frames, so frame 25 hits the crest and the peak is the
    // full 0.5. The channels differ in level, so swapping them shows up as an error of up to 0.25.
    const Channels written = {channelOf(frames, sine(0.5f)), channelOf(frames, sine(0.25f))};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fileName);
        const auto file = temp.file(c.fileName);
        auto format = c.format();
        ASSERT_TRUE(sampletest::writeAudioFile(*format, file, written, rate, c.bits, 5));

        const auto sample = loader.load(file);

        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->sampleRate, rate);
        // Has to stop the test on a mismatch, because the loop below indexes both channels up to
        // frames.
        ASSERT_EQ(sample->numFrames(), frames);

        if (c.lossy)
        {
            EXPECT_NEAR(sample->peak, 0.5f, 0.05f);
            // Mean power of the two sines: (0.5^2 + 0.25^2) / 4.
            EXPECT_NEAR(sample->loudnessDb, 10.0f * std::log10(0.078125f), 0.5f);
            continue;
        }

        // Keeps the largest error over both channels, so a bad decode gives one failure per format
        // and not thousands.
        float worst = 0.0f;

        for (int i = 0; i < frames; ++i)
        {
            const auto frame = static_cast<size_t>(i);
            worst = std::max({worst, std::abs(sample->left[frame] - written[0][frame]),
                              std::abs(sample->right[frame] - written[1][frame])});
        }

        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(SampleLoaderTest, UnreadableInputGivesNoSample)
{
    struct Case
    {
        const char* fileName;
        std::function<void(const juce::File&)> make;
    };

    const auto validWav = [](const juce::File& f)
    { sampletest::writeFloatWav(f, {std::vector<float>(100, 0.5f)}, 44100.0); };
    const auto text = [](const juce::File& f) { f.replaceWithText("not a sound at all, just some words"); };

    // The extension picks the decoder, not the content: valid WAV data named .mp3 or without an
    // extension is refused, just like text named .wav. A WAV written with no frames also counts as
    // no sample.
    const Case cases[] = {
        {"words.wav", text},
        {"words.flac", text},
        {"words.ogg", text},
        {"words.aiff", text},
        {"empty.wav", [](const juce::File& f) { f.create(); }},
        {"empty.flac", [](const juce::File& f) { f.create(); }},
        {"noframes.wav",
         [](const juce::File& f) { sampletest::writeFloatWav(f, {std::vector<float>()}, 44100.0); }},
        {"missing.wav", [](const juce::File&) {}},
        {"wavdata.mp3", validWav},
        {"wavdata", validWav},
        {"folder.wav", [](const juce::File& f) { f.createDirectory(); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fileName);
        const auto file = temp.file(c.fileName);
        c.make(file);

        EXPECT_EQ(loader.load(file), nullptr);
        // The same file through the path entry point, which must refuse it too.
        EXPECT_EQ(loader.sampleFor(file.getFullPathName()), nullptr);
    }
}

// A WAV whose data chunk was cut short keeps its announced length: the frames still in the file
// come back, the missing ones are silence.
TEST_F(SampleLoaderTest, TruncatedWavGivesWhatItHoldsAndSilenceAfter)
{
    constexpr int frames = 1000;
    constexpr int bytesPerFrame = 2;
    // The + 1 keeps the level at 1/256 or more, far above the tolerance used below, so a decoded
    // frame cannot be mistaken for silence.
    const auto level = [](int i) { return static_cast<float>(i % 200 + 1) / 256.0f; };
    const auto whole = temp.file("whole.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(sampletest::writeAudioFile(wav, whole, {channelOf(frames, level)}, 44100.0, 16));

    juce::MemoryBlock bytes;
    ASSERT_TRUE(whole.loadFileAsData(bytes));
    ASSERT_GT(bytes.getSize(), static_cast<size_t>(frames * bytesPerFrame));
    // Whatever is not sample data counts as header, which takes the 2000 sample bytes to be the
    // end of the file. Cutting from the end then removes samples first.
    const auto headerBytes = bytes.getSize() - static_cast<size_t>(frames * bytesPerFrame);

    struct Case
    {
        size_t cutBytes;
        int completeFrames;
        int firstSilentFrame;
    };

    // Cutting 800 of 2000 bytes leaves 1200, which is 600 whole frames. One byte more leaves 599
    // and a half, and frame 599 falls between the two limits, so its value is not checked. With
    // all samples gone, the result is still 1000 silent frames, not null.
    const Case cases[] = {
        {400 * bytesPerFrame, 600, 600},
        {400 * bytesPerFrame + 1, 599, 600}, // frame 599 keeps only one of its two bytes
        {frames * bytesPerFrame, 0, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cut " << c.cutBytes << " bytes");
        const auto cut = temp.file("cut.wav");
        ASSERT_TRUE(cut.replaceWithData(bytes.getData(), headerBytes + frames * bytesPerFrame - c.cutBytes));

        const auto sample = loader.load(cut);

        ASSERT_NE(sample, nullptr);
        ASSERT_EQ(sample->numFrames(), frames);

        // The tolerance is two 16-bit steps, which leaves room for rounding when writing and
        // reading.
        for (int i = 0; i < c.completeFrames; ++i)
            ASSERT_NEAR(sample->left[static_cast<size_t>(i)], level(i), 1.0f / 16384.0f) << "frame " << i;

        for (int i = c.firstSilentFrame; i < frames; ++i)
            ASSERT_EQ(sample->left[static_cast<size_t>(i)], 0.0f) << "frame " << i;
    }

    // Cut into the header: nothing to read, and no crash.
    const auto stub = temp.file("stub.wav");
    ASSERT_TRUE(stub.replaceWithData(bytes.getData(), headerBytes / 2));
    EXPECT_EQ(loader.load(stub), nullptr);
}

TEST_F(SampleLoaderTest, OrdinaryPathsDecodeOnlyWhenAbsolute)
{
    const auto file = temp.file("Snare.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(file, {std::vector<float>(10, 0.25f)}, 44100.0));

    const auto sample = loader.sampleFor(file.getFullPathName());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->name, "Snare");
    EXPECT_EQ(sample->path, file.getFullPathName());

    // The file was written under this very name, but a bare name is not looked up in any folder
    // and gives null.
    EXPECT_EQ(loader.sampleFor("Snare.wav"), nullptr);
    EXPECT_EQ(loader.sampleFor(""), nullptr);
}

} // namespace
