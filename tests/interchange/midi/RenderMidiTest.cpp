/*
 * Renders audio offline with a pattern taken from a MIDI file and checks the MIDI file written
 * alongside it. The first test expects the groove repeated for two bars plus one hit given by
 * time, and the second covers parsing the options and the failures caused by a bad or missing
 * pattern file.
 */
#include "processor/host/RenderJob.h"
#include "tests/interchange/midi/MidiFixtures.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

using midi_fixtures::FileNote;

namespace
{
// Uses EXPECT throughout because it returns a value, so after an unreadable file it goes on and
// the caller's size check fails as well.
std::vector<FileNote> notesIn(const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    juce::MidiFile midi;
    int type = 0;
    EXPECT_TRUE(midi_fixtures::readBack(bytes, midi, type));
    EXPECT_EQ(midi.getTimeFormat(), 960);
    return midi_fixtures::noteOns(midi);
}
// A short sine that sounds when struck.
bool writeTone(const juce::File& file)
{
    // 2400 samples at 48 kHz are 50 ms, with a peak of 0.4.
    return sampletest::writeFloatWav(
        file,
        {sampletest::channelOf(2400, [](int n) { return 0.4f * std::sin(0.03f * static_cast<float>(n)); })},
        48000.0);
}
} // namespace

TEST(RenderMidi, ThePatternFromAMidiFileIsPlayedAndWhatPlayedIsWrittenBack)
{
    sampletest::TempFolder dir;
    const auto tone = dir.file("tone.wav");
    ASSERT_TRUE(writeTone(tone));

    // A one-bar groove: kick on the beats, pad 5 on the off-beats, 960 ppq.
    std::vector<FileNote> groove;
    for (int beat = 0; beat < 4; ++beat)
    {
        groove.push_back({beat * 960, 36, 100, 10});
        groove.push_back({beat * 960 + 480, 40, 70, 10});
    }
    const auto grooveFile = dir.file("groove.mid");
    const auto bytes = midi_fixtures::bytesOf(midi_fixtures::drumFile(groove, 960, 60, 3840));
    ASSERT_TRUE(grooveFile.replaceWithData(bytes.getData(), bytes.getSize()));

    zarvo::RenderOptions o;
    o.output = dir.file("out.wav");
    o.exportMidi = dir.file("played.mid");
    o.patternMidi = grooveFile;
    // Indices 0 and 4 match the groove's notes 36 and 40, as note 36 is the first pad.
    o.pads = {{0, 0, tone}, {4, 0, tone}};
    o.params = {{"freeBpm", 100.0f}};
    // No sample is loaded on index 2, yet the hit is still expected in the exported file as note
    // 38.
    o.hits = {{0.3, 2, 0.5f}}; // pad 3 from the command line, as MIDI input
    o.bars = 2;
    o.play = true;
    const auto report = zarvo::runRender(o);
    ASSERT_TRUE(report.ok) << report.error;

    const auto played = notesIn(o.exportMidi);
    std::vector<FileNote> expected;
    // A bar of four beats is 3840 ticks, so the second bar's notes are the groove's moved by that
    // much.
    for (int bar = 0; bar < 2; ++bar)
        for (const auto& n : groove)
            expected.push_back({n.tick + bar * 3840, n.note, n.velocity, 10});
    // 0.3 s at 100 BPM is half a beat, tick 480, and 0.5 * 127 rounds to 64. The groove has note
    // 40 on that same tick, so the sort by note number puts this hit first.
    expected.push_back({juce::roundToInt(0.3 * 100.0 / 60.0 * 960.0), 38, 64, 10});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const FileNote& a, const FileNote& b)
                     { return a.tick != b.tick ? a.tick < b.tick : a.note < b.note; });
    // Guards the loop below, which indexes both lists by the size of one.
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(played[i].tick, expected[i].tick, 1);
        EXPECT_EQ(played[i].note, expected[i].note);
        EXPECT_EQ(played[i].velocity, expected[i].velocity);
    }
}

TEST(RenderMidi, OptionsAreParsedAndABadPatternFileFailsTheRender)
{
    sampletest::TempFolder dir;
    const auto tone = dir.file("tone.wav");
    ASSERT_TRUE(writeTone(tone));
    // The file exists, so the arguments parse; its content is what makes the render fail later.
    const auto text = dir.file("not.mid");
    ASSERT_TRUE(text.replaceWithText("nessuna nota qui"));
    const auto parsed = zarvo::parseRenderArgs(
        {"--out", dir.file("o.wav").getFullPathName(), "--pad", "1=" + tone.getFullPathName(), "--play",
         "--pattern-midi", text.getFullPathName(), "--export-midi", dir.file("p.mid").getFullPathName()});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->patternMidi, text);
    EXPECT_EQ(parsed.options->exportMidi, dir.file("p.mid"));
    const auto report = zarvo::runRender(*parsed.options);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("--pattern-midi")) << report.error;
    // A failed render must not leave an exported MIDI file behind.
    EXPECT_FALSE(dir.file("p.mid").exists());

    // A path that doesn't exist is refused while parsing, before any render starts.
    const auto missing =
        zarvo::parseRenderArgs({"--out", "o.wav", "--pattern-midi", dir.file("none.mid").getFullPathName()});
    EXPECT_FALSE(missing.options.has_value());
    EXPECT_TRUE(zarvo::renderUsage().contains("--export-midi"));
}
