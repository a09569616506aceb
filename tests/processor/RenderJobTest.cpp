/*
 * Covers the normal path of a command-line render, from the text of the arguments to the frames in
 * the finished file. The RenderArgs tests split a line with argsOf and look only at what
 * parseRenderArgs returns: an error text for wrong input, or the filled-in options. The RenderJob
 * tests pass such options to runRender, then open the WAV again and compare its length with the
 * time that was asked for. Parsing checks that named inputs exist, so the tests create real
 * folders and samples first.
 */
#include "processor/host/RenderJob.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

namespace
{
// Splits at spaces but keeps a double-quoted part in one piece. addTokens leaves the quotes on the
// token, which is why unquoted has to strip them afterwards. An empty line gives an empty array.
juce::StringArray argsOf(const juce::String& line)
{
    juce::StringArray a;
    a.addTokens(line, " ", "\"");
    a.removeEmptyStrings();
    a.trim();
    for (auto& s : a)
        s = s.unquoted();
    return a;
}
} // namespace

TEST(RenderArgs, WrongArgumentsGiveOneLineReasons)
{
    sampletest::TempFolder dir;
    dir.file("kit").createDirectory();
    // An existing folder, so the cases with pad 17 and pad 0 can fail only on the number and not
    // on the path.
    const auto kit = dir.file("kit").getFullPathName();
    const std::pair<juce::String, const char*> cases[] = {
        {"", "--out FILE is required"},
        {"--pad 1=" + kit, "--out FILE is required"},
        {"--out a.wav --pad 17=" + kit, "N from 1 to 16"},
        {"--out a.wav --pad 0=" + kit, "N from 1 to 16"},
        {"--out a.wav --pad 3=/no/such/place", "no such file or folder"},
        {"--out a.wav --midi /no/such.mid", "no such MIDI file"},
        {"--out a.wav --hit 0.5:20", "--hit wants"},
        {"--out a.wav --hit x:2", "--hit wants"},
        {"--out a.wav --hit 1:2:1.5", "--hit wants"},
        {"--out a.wav --param swing", "--param wants"},
        {"--out a.wav --param swing=lots", "--param wants"},
        {"--out a.wav --rate 10", "--rate wants"},
        {"--out a.wav --block 0", "--block wants"},
        {"--out a.wav --bits 12", "--bits wants"},
        {"--out a.wav --kit 12", "--kit wants"},
        {"--out a.wav --seconds -1", "--seconds wants"},
        {"--out a.wav --bars 0", "--bars wants"},
        {"--out a.wav --bars 1.5", "--bars wants"},
        {"--out a.wav --bars 2 --seconds 3", "not both"},
        {"--out a.wav --host-start -2", "--host-start wants"},
        {"--out a.wav --pattern I", "--pattern wants"},
        {"--out a.wav --pattern 9", "--pattern wants"},
        {"--out a.wav --pattern-line 16||", "--pattern-line wants"},
        {"--out a.wav --pattern-line J=16||", "--pattern-line wants"},
        {"--out a.wav --pattern-line B=0.0.7f", "--pattern-line wants"},
        {"--out a.wav --frobnicate 3", "unknown option"},
        {"--out a.wav stray", "unexpected argument"},
        {"--out", "needs a value"},
    };
    for (const auto& [line, reason] : cases)
    {
        const auto parsed = zarvo::parseRenderArgs(argsOf(line));
        EXPECT_FALSE(parsed.options.has_value()) << line;
        EXPECT_TRUE(parsed.error.contains(reason)) << line << " -> " << parsed.error;
        EXPECT_FALSE(parsed.error.containsChar('\n')) << line;
    }
    // Kept out of the table because help is reported by a flag of its own and not as an error.
    EXPECT_TRUE(zarvo::parseRenderArgs(argsOf("--out a.wav --help")).help);
}

TEST(RenderArgs, EveryOptionIsTaken)
{
    sampletest::TempFolder dir;
    dir.file("kit").createDirectory();
    // Pads, kits and patterns count from 1 on the command line and from 0 in the options: --pad 2
    // becomes pad 1, --hit 1:16 becomes pad 15, --kit 3 becomes program 2, and both --pattern c
    // and --pattern 3 would mean index 2.
    const auto line =
        "--out a.wav --pad 2=" + dir.file("kit").getFullPathName() +
        " --layer2 2=" + dir.file("kit").getFullPathName() +
        " --all-takes --param p2_tune=-3.5 --hit 0.25:2:0.5 --hit 1:16 --play --host-bpm 97 "
        "--seconds 3 --rate 44100 --block 64 --bits 16 --kit 3 --host-start 6.5 --host-stopped --pattern c "
        "--pattern-line 2=24|3,|0.0.7f";
    const auto parsed = zarvo::parseRenderArgs(argsOf(line));
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const auto& o = *parsed.options;
    ASSERT_EQ(o.pads.size(), 2u);
    EXPECT_EQ(o.pads[0].pad, 1);
    // --layer2 adds its entry to the same list as --pad and differs only in the layer index, so
    // the order on the line is the order in the list.
    EXPECT_EQ(o.pads[1].layer, 1);
    EXPECT_TRUE(o.allTakes);
    ASSERT_EQ(o.params.size(), 1u);
    EXPECT_EQ(o.params[0].first, "p2_tune");
    EXPECT_FLOAT_EQ(o.params[0].second, -3.5f);
    ASSERT_EQ(o.hits.size(), 2u);
    EXPECT_EQ(o.hits[1].pad, 15);
    EXPECT_FLOAT_EQ(o.hits[0].velocity, 0.5f);
    EXPECT_TRUE(o.play);
    EXPECT_DOUBLE_EQ(o.hostBpm, 97.0);
    EXPECT_DOUBLE_EQ(o.seconds, 3.0);
    EXPECT_DOUBLE_EQ(o.sampleRate, 44100.0);
    EXPECT_EQ(o.blockSize, 64);
    EXPECT_EQ(o.bitsPerSample, 16);
    EXPECT_EQ(o.program, 2);
    EXPECT_DOUBLE_EQ(o.hostStart, 6.5);
    EXPECT_TRUE(o.hostStopped);
    EXPECT_EQ(o.pattern, 2);
    ASSERT_EQ(o.patternLines.size(), 1u);
    EXPECT_EQ(o.patternLines[0].first, 1);
    // Only the part before the first equals sign is taken off. The bars, the comma and the empty
    // field must come through exactly as typed.
    EXPECT_EQ(o.patternLines[0].second, "24|3,|0.0.7f");
}

TEST(RenderJob, HitsOnAFolderOfSamplesRenderToANonSilentFile)
{
    sampletest::TempFolder dir;
    auto kit = dir.file("kit");
    kit.createDirectory();
    // Three files whose sines run at one, two and three times the same frequency, so the folder
    // holds several distinct samples for a single pad.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(sampletest::writeFloatWav(
            kit.getChildFile("Tone " + juce::String(i + 1) + ".wav"),
            {sampletest::channelOf(4800, [&](int n)
                                   { return 0.5f * std::sin(0.05f * static_cast<float>(n * (i + 1))); })},
            48000.0));
    auto parsed = zarvo::parseRenderArgs(argsOf("--out " + dir.file("out.wav").getFullPathName() +
                                                " --pad 1=" + kit.getFullPathName() +
                                                " --hit 0.1:1 --hit 0.6:1:0.5 --seconds 1"));
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const auto report = zarvo::runRender(*parsed.options);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_GT(report.peak, 0.05f);
    EXPECT_GT(report.rms, 0.0f);
    // The count is of pads, not files: three samples in one folder still make one loaded pad.
    EXPECT_EQ(report.padsLoaded, 1);

    juce::WavAudioFormat wav;
    // release hands the stream to createReaderFor, and the reader then owns it. The true argument
    // has the stream deleted if no reader can be made, so it is not leaked either way.
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(dir.file("out.wav").createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    // One second without a --rate option gives 48000 frames, which also fixes the default rate.
    // The output is stereo although the samples are mono.
    EXPECT_EQ(reader->lengthInSamples, 48000);
    EXPECT_EQ(reader->numChannels, 2u);

    // An unknown parameter is an error, not a silent skip.
    parsed.options->params.emplace_back("noSuchThing", 1.0f);
    // Renders the same options again with one pair added, so that pair is the only possible cause
    // of the failure. It is put straight into the options and does not pass through the parser.
    const auto bad = zarvo::runRender(*parsed.options);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.contains("noSuchThing"));
}

TEST(RenderJob, BarsLastExactlyThatLongAtTheRendersTempo)
{
    sampletest::TempFolder dir;
    const auto click = dir.file("click.wav");
    ASSERT_TRUE(
        sampletest::writeFloatWav(click, {sampletest::channelOf(480, [](int) { return 0.5f; })}, 48000.0));
    const auto out = dir.file("bars.wav");
    // Occupies the output path with text that is no WAV, so a reader can be opened below only if
    // the render replaced it.
    ASSERT_TRUE(out.replaceWithText("an older render"));

    struct Case
    {
        const char* what;
        juce::StringArray extra;
        double seconds;
    };
    // Bars are four beats long: 3 * 4 * 60 / 120 = 6 seconds, and 2 * 4 * 60 / 90 = 5.333 seconds.
    // The second case gives no host tempo, so the length has to follow the parameter, which must
    // be applied before the length is worked out.
    const Case cases[] = {
        {"host tempo", {"--host-bpm", "120", "--bars", "3"}, 6.0},
        {"free tempo set by parameter",
         {"--param", "freeBpm=90", "--play", "--bars", "2"},
         2 * 4 * 60.0 / 90.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::StringArray args{
            "--out", out.getFullPathName(), "--pad", "1=" + click.getFullPathName(), "--rate", "44100"};
        args.addArray(c.extra);
        const auto parsed = zarvo::parseRenderArgs(args);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        const auto report = zarvo::runRender(*parsed.options);
        ASSERT_TRUE(report.ok) << report.error;
        EXPECT_DOUBLE_EQ(report.seconds, c.seconds);

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(out.createInputStream().release(), true));
        ASSERT_NE(reader, nullptr) << "the older file is replaced by the render";
        // The two cases expect 264600 and 235200 frames. 5.333 seconds has no exact binary form,
        // so the product is rounded and not truncated, which could lose a frame.
        EXPECT_EQ(reader->lengthInSamples, std::llround(c.seconds * 44100.0));
    }
}
