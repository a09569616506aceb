/*
 * Drives the two stages of a break render: parseRenderArgs turns a command line into options or an
 * error text, and runRender turns accepted options into a WAV file and a report. Both tests get
 * their loop from writeBreak, so --break names a file that really exists. The first test stops
 * after parsing, while the second carries the options on into rendering and checks the pad count
 * and the loudness.
 */
#include "processor/host/RenderJob.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

// The renderer loads a break beside the pads and can chop it onto them.
namespace
{
// Writes 96000 frames at 48000 Hz, a mono loop of two seconds. The check is an EXPECT because
// gtest's ASSERT macros return without a value and cannot stand in a function that returns a file.
juce::File writeBreak(const sampletest::TempFolder& dir)
{
    const auto f = dir.file("loop.wav");
    EXPECT_TRUE(sampletest::writeFloatWav(
        f,
        {sampletest::channelOf(96000, [](int i) { return 0.4f * std::sin(0.03f * static_cast<float>(i)); })},
        48000.0));
    return f;
}
} // namespace

TEST(RenderBreak, OptionsAreTakenAndChecked)
{
    sampletest::TempFolder dir;
    const auto loop = writeBreak(dir).getFullPathName();
    juce::StringArray args{"--out", "a.wav", "--break", loop, "--chop", "8"};
    const auto parsed = zarvo::parseRenderArgs(args);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->breakFile.getFullPathName(), loop);
    EXPECT_EQ(parsed.options->chop, 8);

    // Each line breaks one rule: 4 is refused although the break exists, 16 is a valid count but
    // has no break to cut, and the last names a file that was never written.
    const std::pair<juce::StringArray, const char*> wrong[] = {
        {{"--out", "a.wav", "--break", loop, "--chop", "4"}, "--chop wants 16 or 8"},
        {{"--out", "a.wav", "--chop", "16"}, "--chop needs a break"},
        {{"--out", "a.wav", "--break", dir.file("none.wav").getFullPathName()}, "no such file"},
    };
    for (const auto& [line, reason] : wrong)
    {
        const auto bad = zarvo::parseRenderArgs(line);
        EXPECT_FALSE(bad.options.has_value()) << line.joinIntoString(" ");
        EXPECT_TRUE(bad.error.contains(reason)) << bad.error;
    }
}

TEST(RenderBreak, APlayingOrChoppedBreakRendersSound)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> extra;
        // Stays 0 when the break runs in its own player, and equals the --chop count when its
        // slices fill the pads.
        int padsLoaded;
    };
    const Case cases[] = {
        {"break player in time", {"--param", "brkMode=1", "--play", "--seconds", "2"}, 0},
        {"chopped onto 16 pads", {"--chop", "16", "--seconds", "2"}, 16},
        {"chopped onto 8 pads", {"--chop", "8", "--seconds", "2"}, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so an out.wav found at the end was written by this case's
        // render.
        sampletest::TempFolder dir;
        juce::StringArray args{"--out", dir.file("out.wav").getFullPathName(), "--break",
                               writeBreak(dir).getFullPathName()};
        for (const auto* a : c.extra)
            args.add(a);
        const auto parsed = zarvo::parseRenderArgs(args);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        const auto report = zarvo::runRender(*parsed.options);
        ASSERT_TRUE(report.ok) << report.error;
        EXPECT_EQ(report.padsLoaded, c.padsLoaded);
        // The loop, a sine of amplitude 0.4, has an RMS near 0.28, so this limit tells sound from
        // silence and does not pin down a level.
        EXPECT_GT(report.rms, 0.01f);
        EXPECT_TRUE(dir.file("out.wav").existsAsFile());
    }
}
