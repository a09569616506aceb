#include "processor/samples/SampleLoader.h"
#include "processor/samples/SlicePath.h"
#include "tests/samples/AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using sampletest::channelOf;

namespace
{

// Sources are written at the lowest rate a file may have, where the 2 ms edge fades are 16 frames;
// slices of these short sources fade over a quarter of their length.
constexpr double sourceRate = 8000.0;
constexpr int fadeFramesAtSourceRate = 16;

float sourceFrame(int i)
{
    return static_cast<float>(i + 1) / 16.0f;
}

// The gain of frame i of a slice of the given length whose edges ramp over fade frames.
float edgeGain(int i, int frames, int fade)
{
    const int fromEdge = std::min(i, frames - 1 - i);
    return fromEdge < fade ? static_cast<float>(fromEdge) / static_cast<float>(fade) : 1.0f;
}

class SampleSliceTest : public ::testing::Test
{
protected:
    juce::String writeSource(const juce::String& fileName, int frames, float offset = 0.0f)
    {
        const auto file = temp.file(fileName);
        const auto left = channelOf(frames, [offset](int i) { return sourceFrame(i) + offset; });
        const auto right = channelOf(frames, [offset](int i) { return -sourceFrame(i) - offset; });
        EXPECT_TRUE(sampletest::writeFloatWav(file, {left, right}, sourceRate));
        return file.getFullPathName();
    }

    sampletest::TempFolder temp;
    zarvo::SampleLoader loader;
};

TEST_F(SampleSliceTest, SlicePathsCutTheirShareOfTheSource)
{
    struct Case
    {
        const char* tail; // what follows the source path
        int first;        // first source frame of the slice, -1 for no sample
        int frames;
        const char* name;
    };

    const Case cases[] = {
        {"#2/4", 4, 2, "Fetta 3"},
        {"#3/4", 6, 2, "Fetta 4"},
        {"#0/3", 0, 3, "Fetta 1"},
        {"#2/3", 6, 3, "Fetta 3"}, // frame 9 is left over and belongs to no slice
        {"#0/0", 0, 10, "Fetta 1"},
        {"#0/1", 0, 10, "Fetta 1"},
        {"#0/-5", 0, 10, "Fetta 1"},
        {"#0", 0, 10, "Fetta 1"},
        {"#9/10", 9, 1, "Fetta 10"},
        {"#x1/2", 0, 5, "Fetta 1"}, // no leading integer reads as index 0
        {"#abc", 0, 10, "Fetta 1"}, // index 0 of a single slice
        {"#1/2junk", 5, 5, "Fetta 2"},
        {"#4/4", -1, 0, ""},
        {"#1/1", -1, 0, ""},
        {"#1/abc", -1, 0, ""},
        {"#-1/4", -1, 0, ""},
        {"#0/11", -1, 0, ""}, // more slices than frames: every slice is empty
        {"#99999999999/2", -1, 0, ""},
        {"#0/99999999999", -1, 0, ""},
        {"", -1, 0, ""}, // no "#" at all
    };

    const auto source = writeSource("break.wav", 10);

    for (const auto& c : cases)
    {
        const auto path = "slice://" + source + c.tail;
        SCOPED_TRACE(path);

        const auto slice = loader.sampleFor(path);

        if (c.first < 0)
        {
            EXPECT_EQ(slice, nullptr);
            continue;
        }

        ASSERT_NE(slice, nullptr);
        ASSERT_EQ(slice->numFrames(), c.frames);
        ASSERT_EQ(slice->right.size(), slice->left.size());

        const int fade = std::min(c.frames / 4, fadeFramesAtSourceRate);
        float peak = 0.0f;

        for (int i = 0; i < c.frames; ++i)
        {
            const float expected = sourceFrame(c.first + i) * edgeGain(i, c.frames, fade);
            EXPECT_EQ(slice->left[static_cast<size_t>(i)], expected) << "frame " << i;
            EXPECT_EQ(slice->right[static_cast<size_t>(i)], -expected) << "frame " << i;
            peak = std::max(peak, expected);
        }

        EXPECT_EQ(slice->name, c.name);
        EXPECT_EQ(slice->path, path);
        EXPECT_EQ(slice->sampleRate, sourceRate);
        EXPECT_FLOAT_EQ(slice->peak, peak);
    }
}

TEST_F(SampleSliceTest, PathsThatNameNoUsableSourceGiveNoSample)
{
    const auto source = writeSource("hash#in#name.wav", 10);

    const auto inner = loader.sampleFor("slice://" + source + "#1/2");
    ASSERT_NE(inner, nullptr);                 // the source runs up to the last "#"
    EXPECT_EQ(inner->left[1], sourceFrame(6)); // frame 0 is faded out

    EXPECT_EQ(loader.sampleFor("slice://#0/2"), nullptr);
    EXPECT_EQ(loader.sampleFor("slice://break.wav#0/2"), nullptr);
    EXPECT_EQ(loader.sampleFor("slice://" + temp.file("nothing.wav").getFullPathName() + "#0/2"), nullptr);
    // The prefix is case-sensitive: this is an ordinary path that does not exist.
    EXPECT_EQ(loader.sampleFor("SLICE://" + source + "#0/2"), nullptr);
}

TEST_F(SampleSliceTest, MissingSourceIsTriedAgainByTheNextSlice)
{
    const auto source = temp.file("late.wav").getFullPathName();

    EXPECT_EQ(loader.sampleFor("slice://" + source + "#0/2"), nullptr);

    writeSource("late.wav", 10);

    const auto slice = loader.sampleFor("slice://" + source + "#1/2");
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->left[1], sourceFrame(6));
}

// Consecutive slices of one source decode it once: a source rewritten in between still gives
// the first decoding, until a slice of another source takes its place.
TEST_F(SampleSliceTest, ConsecutiveSlicesShareOneDecodingOfTheirSource)
{
    constexpr float rewritten = 0.5f;
    const auto first = writeSource("first.wav", 10);
    const auto other = writeSource("other.wav", 10);

    ASSERT_NE(loader.sampleFor("slice://" + first + "#0/2"), nullptr);
    writeSource("first.wav", 10, rewritten);

    const auto cached = loader.sampleFor("slice://" + first + "#1/2");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->left[1], sourceFrame(6)); // frame 0 of a slice is faded out

    ASSERT_NE(loader.sampleFor("slice://" + other + "#0/2"), nullptr);

    const auto fresh = loader.sampleFor("slice://" + first + "#1/2");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->left[1], sourceFrame(6) + rewritten);

    // A direct load never goes through the slice cache.
    const auto direct = loader.sampleFor(first);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->left.front(), sourceFrame(0) + rewritten);
}

// Each slice ramps up from 0 and down to 0 over f = min(frames / 4, 2 ms) frames.
TEST(SampleSliceFades, EdgesRampOverAQuarterOfTheSliceAtMostTwoMilliseconds)
{
    struct Case
    {
        int sourceFrames;
        int count;
        int index;
        int expectedFade;
    };

    constexpr double rate = 8000.0; // 2 ms are 16 frames
    const Case cases[] = {
        {400, 2, 1, 16}, {40, 2, 0, 5}, {20, 4, 3, 1}, {6, 2, 0, 0}, // three frames: no fade at all
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.sourceFrames << " frames, slice " << c.index << " of " << c.count);
        zv::Sample source;
        source.sampleRate = rate;
        source.left.assign(static_cast<size_t>(c.sourceFrames), 1.0f);
        source.right.assign(static_cast<size_t>(c.sourceFrames), -0.5f);

        const auto slice = zarvo::cutSlice(source, c.index, c.count, "slice:///break.wav#0/1");

        ASSERT_NE(slice, nullptr);
        const auto frames = c.sourceFrames / c.count;
        ASSERT_EQ(slice->numFrames(), frames);

        for (int i = 0; i < frames; ++i)
        {
            const float gain = edgeGain(i, frames, c.expectedFade);
            EXPECT_FLOAT_EQ(slice->left[static_cast<size_t>(i)], gain) << "frame " << i;
            EXPECT_FLOAT_EQ(slice->right[static_cast<size_t>(i)], -0.5f * gain) << "frame " << i;
        }

        if (c.expectedFade > 0)
        {
            EXPECT_EQ(slice->left.front(), 0.0f);
            EXPECT_EQ(slice->left.back(), 0.0f);
            // Measured after the fades: quieter than the steady 1.0 / -0.5 of the source.
            EXPECT_LT(slice->loudnessDb, 10.0f * std::log10(0.625f));
        }
    }
}

TEST(SampleSlicePathText, MadePathsParseBack)
{
    const juce::String source = "/music/breaks/amen #2.wav";

    const auto parsed = zarvo::parseSlicePath(zarvo::makeSlicePath(source, 3, 8));

    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->source, source);
    EXPECT_EQ(parsed->index, 3);
    EXPECT_EQ(parsed->count, 8);
    EXPECT_EQ(zarvo::makeSlicePath(source, 3, 8), "slice:///music/breaks/amen #2.wav#3/8");
    EXPECT_FALSE(zarvo::parseSlicePath(source).has_value());
    EXPECT_EQ(zarvo::sliceName(3), "Fetta 4");
}

} // namespace
